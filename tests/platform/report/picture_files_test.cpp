/*
 * Checks which file a report takes a picture from when it can lie beside the definition or in the
 * program folder. The tests write plain coloured PNGs into one or both, and drawn() loads the
 * definition again, runs it and returns the bytes of the picture placed, so the colour tells which
 * file was used.
 */
#include "platform/report/report.h"
#include "platform/sys/folders.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"
#include "table_provider.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// Equal colours must give equal bytes, since the tests compare whole files.
QByteArray png(QRgb colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A definition kept in one folder and the program folder elsewhere.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(root.path()).mkpath(u"programa"_s);
        QDir(root.path()).mkpath(u"copia"_s);
        writeBytes(definition(), R"(<report version="1" name="Logo"><data tables="T">SELECT n FROM T</data>
            <band kind="report-header" height="600"><image x="0" y="0" w="600" h="600" file="logo.png"/></band></report>)");
    }

    QString program() const { return root.filePath(u"programa"_s); }
    QString definition() const { return root.filePath(u"copia/Logo.rpt"_s); }

    // Empty when no picture was placed.
    QByteArray drawn()
    {
        Report r = Report::load(definition());
        report_test::TableProvider data(DataTable{{u"n"_s}, {}, {}});
        const Document doc = r.run(data);
        for (const PageItem& item : doc.pages.front().items)
            if (item.kind == PageItem::Kind::Image)
                return item.image;
        return {};
    }

    QTemporaryDir root;
    // Must come after root: program() reads it while the members are built in this order.
    sys::ScopedFolders folders{{program(), {}, {}}};
};

TEST_F(PictureFiles, MissingBesideTheDefinitionComesFromTheProgramFolder)
{
    EXPECT_TRUE(drawn().isEmpty());
    // The definition says logo.png; the lookup has to find the file in spite of the case.
    writeBytes(program() + u"/LOGO.PNG"_s, png(qRgb(255, 0, 0)));
    EXPECT_EQ(drawn(), png(qRgb(255, 0, 0)));
}

TEST_F(PictureFiles, BesideTheDefinitionComesFirst)
{
    writeBytes(program() + u"/logo.png"_s, png(qRgb(255, 0, 0)));
    writeBytes(root.filePath(u"copia/logo.png"_s), png(qRgb(0, 0, 255)));
    EXPECT_EQ(drawn(), png(qRgb(0, 0, 255)));
}

} // namespace
} // namespace report
