/*
 * Runs session::prepareProcess() against temporary data and program folders and checks the
 * process-wide hooks it leaves behind. A test writes the ini first, then prepares the process,
 * then uses the result: the main connection, the printing object, the server clock, the login
 * window or the web links. The hooks outlive a single test, so SetUp clears the ADO settings and
 * TearDown takes out the clock reader, the window factory and the link opener.
 */
#include "db_fixture.h"

#include "session/frm_acceso.h"
#include "session/process_wiring.h"
#include "session/suite_objects.h"

#include "db/login_window.h"
#include "db/server_time.h"
#include "platform/ado/connection.h"
#include "platform/ado/provider_map.h"
#include "platform/sys/folders.h"
#include "platform/sys/url_opener.h"

#include "support/file_bytes.h"
#include "support/recording_launcher.h"
#include "support/recording_url_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The demo database in the data folder, an empty program folder, and the process wired as the program does it.
class ProcessWiring : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(programDir.isValid());
        // Provider settings left by an earlier test would hide whether this one's ini was read.
        ado::setSettings({});
    }

    void TearDown() override
    {
        // These are process-wide, so without the reset the next test would start with this one's
        // wiring.
        db::setServerTimeReader({});
        db::setLoginWindowFactory({});
        sys::setProcessUrlOpener(nullptr);
        DbTest::TearDown();
    }

    static void writeIni(const QString& folder, const char* name)
    {
        // Maps the provider name sqloledb to SQLite, which lets the suite's usual opening reach
        // the demo database. The callers vary the case of the file name.
        writeBytes(QDir(folder).filePath(QString::fromLatin1(name)), "[ado]\r\nsqloledb=SQLite\r\n");
    }

    // Sorted by name, so two listings of an unchanged folder compare equal.
    QStringList dataFiles() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir programDir;
    // Must stay below programDir: members are built in declaration order and this one takes that
    // folder's path.
    sys::ScopedFolders folders{{programDir.path(), dir.path(), {}}};
};

TEST_F(ProcessWiring, ProvidersOfTheIniInTheDataOrProgramFolderInAnyCase)
{
    for (const QString& folder : {dir.path(), programDir.path()}) {
        SCOPED_TRACE(folder.toStdString());
        writeIni(folder, "OSMIREL.ini");
        session::prepareProcess();
        // A new object makes the second round open its own connection instead of using the first
        // round's.
        ModGlobal::gDB() = DB_Dll();
        openMain();
        EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS")).toDouble(), 0);
        ModGlobal::gDB().gCnn->Close();
        // Without this the ini in the data folder would still be found in the second round, which
        // is meant to prove the program folder.
        QFile::remove(QDir(folder).filePath(QStringLiteral("OSMIREL.ini")));
    }
}

TEST_F(ProcessWiring, WithoutTheIniTheOpeningFailsAndWritesNothing)
{
    // Taken before the attempt, so that a database file created by a failed opening would show up
    // as a difference.
    const QStringList before = dataFiles();
    session::prepareProcess();
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = DatabaseName;
    db.gUsuario = DatabaseName;
    db.gUserPassWord = DatabaseName;
    // The expected message has to be queued before the opening, which raises it.
    prompter.expectMsgBox(QString(), QStringLiteral("Provider cannot be found")).answer(ui::vbOK);

    db.OpenServerADODB(false, 3, {}, true, true);

    EXPECT_NE(db.gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(ProcessWiring, PrintingObjectReadsThroughThePresentMainConnection)
{
    writeIni(dir.path(), "Osmirel.INI");
    session::prepareProcess();
    DLL_Print& print = ModGlobal::gImpresion();
    // Repeated calls give the same object, so the settings made on it below reach the report.
    EXPECT_EQ(&ModGlobal::gImpresion(), &print);

    // The database chosen again replaces gDB()'s connection object: reports follow it.
    for (int round = 0; round < 2; ++round) {
        ModGlobal::gDB() = DB_Dll();
        openMain();
        // Each round prints to its own file, caja0.pdf and then caja1.pdf, so the second check
        // cannot pass on the first round's output.
        const QString file = dir.filePath(QStringLiteral("caja%1.pdf").arg(round));
        DLL_Print& p = ModGlobal::gImpresion();
        p.setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "/reports"));
        p.setDestino(DLL_Print::DestinoArchivo());
        p.AsignaPropiedad(QStringLiteral("PrintFileName"), file);
        p.AsignaPropiedad(QStringLiteral("PrintFileType"), 31);
        p.ImprimeReporte(QStringLiteral("rp_muestracaja"), {QString()}, QString(), QString());
        EXPECT_GT(QFile(file).size(), 0);
    }
}

TEST_F(ProcessWiring, ServerClockAndLoginWindow)
{
    writeIni(dir.path(), "Osmirel.INI");
    session::prepareProcess();
    openMain();
    // The database's local day as one number, year first: 4 May 2026 is 20260504. The date read
    // through the hook is packed in the same way below.
    const double serverDay =
        scalar(QStringLiteral("SELECT CAST(strftime('%Y%m%d', 'now', 'localtime') AS INTEGER)")).toDouble();

    const QDate day = db::serverTime().date();
    EXPECT_EQ(day.year() * 10000 + day.month() * 100 + day.day(), serverDay);
    const std::unique_ptr<QDialog> login = db::createLoginWindow();
    // The factory returns a plain QDialog pointer; the cast shows which window was really built.
    EXPECT_NE(dynamic_cast<session::frmAcceso*>(login.get()), nullptr);
}

TEST_F(ProcessWiring, WebLinksOpenInTheBrowserOfTheIni)
{
    const QString browser = QDir(programDir.path()).filePath(QStringLiteral("navegador"));
    QFile program(browser);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    QFile ini(QDir(programDir.path()).filePath(QStringLiteral("Osmirel.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Navegador]\r\nComando=" + browser.toUtf8() + "\r\n");
    // Closing flushes the text to disk before prepareProcess() reads it.
    ini.close();
    RecordingLauncher launcher;
    session::prepareProcess();

    EXPECT_TRUE(sys::openUrl(QStringLiteral("https://example.test/a?b=c%20d")));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, browser);
    // The link goes over as a single argument with its %20 still encoded.
    EXPECT_EQ(launcher.started[0].arguments, QStringList(QStringLiteral("https://example.test/a?b=c%20d")));

    // An opener installed over the process's own still gets the links.
    RecordingUrlOpener opener;
    EXPECT_TRUE(sys::openUrl(QStringLiteral("http://example.test/")));
    EXPECT_EQ(opener.opened.size(), 1u);
    // Still one start: the second link went to the opener and did not reach the launcher as well.
    EXPECT_EQ(launcher.started.size(), 1u);
}

} // namespace
