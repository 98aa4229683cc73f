/*
 * Checks how Entorno reports the machine and user names and how it opens files, addresses and
 * programs. Fakes stand in for the system, so nothing is really opened or started; they record
 * what they were handed for the tests to compare. The fixture creates one real file in a temporary
 * folder, and calls go through a helper that fills in the arguments the tests do not vary.
 */
#include "platform/suite/entorno.h"

#include "platform/sys/process_launcher.h"
#include "support/fake_environment.h"
#include "support/recording_launcher.h"
#include "support/recording_url_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const KorvaVinto2::Entorno entorno;

TEST(Entorno, NamesComeAsTheSystemGivesThem)
{
    FakeEnvironment environment(QStringLiteral("Caja-Norte"), QStringLiteral("mgarcía"));
    EXPECT_EQ(entorno.NombrePC(), QStringLiteral("Caja-Norte"));
    EXPECT_EQ(entorno.NombreUsuario(), QStringLiteral("mgarcía"));
}

class EjecutaArchivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening for writing creates the empty file, which has to exist because a path that is
        // not found is refused. A failed assertion here keeps the test body from running.
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    bool run(const QString& file, const QString& parameters = {}, const QString& folder = {})
    {
        return entorno.EjecutaArchivo(nullptr, {}, file, parameters, folder, 6);
    }

    QTemporaryDir dir_;
    // Must stay declared after dir_, since members are initialised in declaration order and this
    // one reads the folder's path.
    const QString path_ = QDir(dir_.path()).filePath(QStringLiteral("Mi Informe.pdf"));
    RecordingUrlOpener opener_;
};

TEST_F(EjecutaArchivo, OpensAQuotedPathWithBlanks)
{
    EXPECT_TRUE(run(u'"' + path_ + u'"'));
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(path_));
}

TEST_F(EjecutaArchivo, FindsAFileInAnyCaseInTheGivenFolder)
{
    // Name and folder both differ from the disk, in case and in separators, yet the URL must carry
    // the spelling found on disk.
    EXPECT_TRUE(run(QStringLiteral("MI INFORME.PDF"), {}, dir_.path().replace(u'/', u'\\')));
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(path_));
}

TEST_F(EjecutaArchivo, HandsAddressesToTheDesktop)
{
    EXPECT_TRUE(run(QStringLiteral("https://example.com/Clientes/x.pdf?a=1")));
    EXPECT_TRUE(run(QStringLiteral("mailto:caja@example.com")));
    ASSERT_EQ(opener_.opened.size(), 2u);
    EXPECT_EQ(opener_.opened[0].host(), QStringLiteral("example.com"));
    EXPECT_EQ(opener_.opened[1].scheme(), QStringLiteral("mailto"));
}

TEST_F(EjecutaArchivo, NothingOpensForAMissingFileOrAFailure)
{
    EXPECT_FALSE(run(QDir(dir_.path()).filePath(QStringLiteral("otro.pdf"))));
    EXPECT_FALSE(run(QStringLiteral("   ")));
    EXPECT_TRUE(opener_.opened.empty());
    // With the opener failing, an existing file still gives false, so the result reflects the
    // opening and not just the lookup.
    opener_.succeed = false;
    EXPECT_FALSE(run(path_));
}

TEST_F(EjecutaArchivo, ParametersStartTheFileAsAProgramWithAnArgumentList)
{
    RecordingLauncher launcher;
    EXPECT_TRUE(run(path_, QStringLiteral("-a \"two words\" x;rm"), dir_.path()));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, path_);
    // The quotes group two words into one argument and are dropped, while the semicolon stays
    // plain text because no shell reads the line.
    EXPECT_EQ(launcher.started[0].arguments,
              (QStringList{QStringLiteral("-a"), QStringLiteral("two words"), QStringLiteral("x;rm")}));
    EXPECT_EQ(launcher.started[0].folder, dir_.path());
    EXPECT_TRUE(opener_.opened.empty());
}

} // namespace
