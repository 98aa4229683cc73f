/*
 * Gives each test a start-up environment of its own and puts the process-wide state back
 * afterwards. SetUp clears the session's globals, points the program and data folders at temporary
 * ones, writes the ini and the installation settings and then wires the process. The expect
 * helpers only queue answers in the prompter, so a test calls them before the code that shows the
 * prompts. query() and errorLog() read files in the data folder, which works even when the
 * start-up has ended the program.
 */
#include "startup_fixture.h"

#include "session/lookup_settings.h"
#include "session/process_wiring.h"
#include "session/startup.h"
#include "session/suite_objects.h"

#include "db/login_window.h"
#include "platform/ado/connection.h"
#include "platform/sys/program_end.h"
#include "state/session_state.h"

#include "support/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

const QString StartupTest::DemoLine =
    QStringLiteral(" ; @server=SRV01; @dbname=demo.db; @usuario=ANA; @Password=ana; @ParametroAdicional=; korva@ ; "
                   "@UsuarioLogeado = ; @Caja=2;");

namespace {

// Runs before and after each test, so that values assigned by one start-up do not reach the next.
// The logged-in user and the password are not part of it; SetUp clears those two itself.
void resetStartupGlobals()
{
    using namespace ModGlobal;
    gPcUsuario.clear();
    gParametroAdicional.clear();
    gMenu.clear();
    gCaja.clear();
    gEsAdministrador = false;
    gIdControlAcceso = 0;
    gCadenaODBC.clear();
    gTimeOut = 0;
    gFlatToolbars = 0;
    gArchivoAyuda.clear();
    session::lookupSettings() = {};
    gImpresion().setPPathSistema({});
}

} // namespace

void StartupTest::SetUp()
{
    ConfigTest::SetUp();
    // A failed check leaves SetUp here, before the path of a folder that was not created is handed
    // to ScopedFolders.
    ASSERT_TRUE(programDir.isValid());
    ModGlobal::gDB() = DB_Dll();
    resetStartupGlobals();
    ModGlobal::gUsuarioLogeado.clear();
    ModGlobal::gPassword.clear();
    // The application name belongs to the whole process, so the old one is kept for TearDown to
    // put back.
    applicationName_ = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Brenvat"));
    folders = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{programDir.path(), dir.path(), {}});
    addToIni(QStringLiteral("[ado]\r\nsqloledb=SQLite\r\n"));
    installSettings({});
    session::prepareProcess();
    db::setLoginWindowFactory({});
}

void StartupTest::TearDown()
{
    db::setLoginWindowFactory({});
    QCoreApplication::setApplicationName(applicationName_);
    resetStartupGlobals();
    // installed_ was built on *settings_, so it has to go first.
    installed_.reset();
    settings_.reset();
    folders.reset();
    ConfigTest::TearDown();
}

void StartupTest::addToIni(const QString& text)
{
    QFile ini(dir.filePath(QStringLiteral("Osmirel.INI")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(text.toLatin1());
}

void StartupTest::installSettings(const QString& before)
{
    QFile shipped(QStringLiteral(BRENVAT_SOURCE_DIR "/resources/brenvat.conf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString path = programDir.filePath(suite::InstallSettings::fileName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line break keeps the last line of `before` from running into the first line of the
    // shipped file. With an empty `before` the file just starts with a blank line.
    file.write(before.toUtf8() + "\n" + shipped.readAll());
    file.close();
    // The old scope refers to the old settings object and is dropped before that object is
    // replaced. The file is already closed, so the new object reads its full content.
    installed_.reset();
    settings_ = std::make_unique<suite::InstallSettings>(path);
    installed_ = std::make_unique<suite::ScopedInstallSettings>(*settings_);
}

void StartupTest::createStatisticsDatabase()
{
    // The file name comes from the installed settings, so installSettings() must have named the
    // database before this call.
    const QString name = suite::installSettings().value(u"Estadisticas", u"BaseDeDatos");
    ado::Connection creator;
    creator.Open(QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(name)));
    creator.Execute(QStringLiteral("CREATE TABLE TA_CONFIGURACION (GRUPO varchar(30) NOT NULL, CLAVE varchar(60) "
                                   "NOT NULL, VALOR text, VALORAUX text, POLITICANEGOCIO bit NOT NULL DEFAULT 0, "
                                   "PRIMARY KEY (GRUPO, CLAVE))"));
    creator.Close();
}

void StartupTest::expectLogin(const QString& user, const QString& password, const QString& database)
{
    // Captured by value: the answer runs when the window is shown, after this function has
    // returned and its reference parameters may be gone.
    prompter.expectModal(u"frmAcceso").drive([=](QDialog& window) {
        window.findChild<QLineEdit*>(QStringLiteral("TxtUserId"))->setText(user);
        window.findChild<QLineEdit*>(QStringLiteral("TxtUserPassword"))->setText(password);
        // An empty `database` leaves the field as the window filled it.
        if (!database.isEmpty())
            window.findChild<QLineEdit*>(QStringLiteral("TxtDbName"))->setText(database);
        window.accept();
    });
}

void StartupTest::expectLoginCancelled()
{
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) { window.reject(); });
}

void StartupTest::expectFirstLoginMessage()
{
    prompter
        .expectMsgBox(u"Atencion!", u"El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente")
        .buttons(ui::vbCritical);
}

void StartupTest::expectProgramEnd(const QString& line)
{
    // The end of the program arrives as an exception, so the test goes on and can check what was
    // left behind.
    EXPECT_THROW(ModGlobal::VerificaConexion(false, line), sys::ProgramEnded);
}

QString StartupTest::errorLog() const
{
    return readLatin1(dir.filePath(QStringLiteral("ZRERR.LOG")));
}

core::Variant StartupTest::query(const QString& sql, const QString& database)
{
    // A connection of its own: ending the program closes the program's connections.
    ado::Connection reader;
    reader.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(database)));
    ado::Recordset rows = reader.Execute(sql);
    return rows.Eof() ? core::Variant::null() : rows(0).Value();
}
