/*
 * Gives each test a private installation in temporary folders and drives the program's windows in
 * it. The setup copies the program folder, resets the session globals, redirects the folders,
 * loads the settings and makes the demo files; a test may then change settings or data before it
 * starts the program. Answers to modal windows are queued in the prompter, so they must be
 * registered before the action that opens the window. The SQL helpers open their own connection to
 * the database file rather than using the program's.
 */
#include "program_fixture.h"

#include "brenvat_app.h"

#include "cashreport/frm_quillon.h"
#include "db/db_dll.h"
#include "output/voucher_printing.h"
#include "sending/voucher_print_data.h"
#include "session/command_line.h"
#include "session/suite_objects.h"
#include "state/session_state.h"
#include "toolbar/tbar_rep.h"

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/report/report_export.h"
#include "platform/suite/dll_print.h"
#include "platform/sys/program_end.h"

#include "core/ini_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

void InstalledProgram::SetUp()
{
    ASSERT_TRUE(data.isValid() && program.isValid() && temp.isValid());
    copyProgramFolder();
    // Each test starts as a new process would: no connection or login of an earlier start carries over.
    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gUsuarioLogeado.clear();
    ModGlobal::gPassword.clear();
    // The redirection must stand before the demo files are made, since prepareDemoFiles is told
    // only where to copy from.
    folders = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{program.path(), data.path(), temp.path()});
    loadSettings();
    written = brenvat::prepareDemoFiles(QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
}

void InstalledProgram::TearDown()
{
    // The window goes first, while the folders and settings it was started with still exist.
    window.reset();
    // Objects released with deleteLater wait for an event loop, so their deletion is forced here,
    // before the fixture's members go.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The build's program folder as it is installed: settings, report definitions, pictures, lookup widths and
// icons (and none of the files a run of the demo may have left there).
void InstalledProgram::copyProgramFolder()
{
    const QDir build(QStringLiteral(BRENVAT_APP_DIR));
    // Name filters ignore case by default, so both PNG patterns match the same files; each is
    // still listed once, and no copy meets an existing target.
    const QStringList files =
        build.entryList({u"*.conf"_s, u"*.rpt"_s, u"*.PNG"_s, u"*.png"_s, u"*.jpg"_s, u"*.TRV"_s}, QDir::Files);
    for (const QString& name : files)
        ASSERT_TRUE(QFile::copy(build.filePath(name), program.filePath(name))) << name.toStdString();
    for (const QString& folder : {u"img_menu"_s, u"imagenes"_s}) {
        // QFile::copy does not create missing folders.
        ASSERT_TRUE(QDir(program.path()).mkpath(folder));
        const QDir from(build.filePath(folder));
        for (const QString& name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), program.filePath(folder + u'/' + name)));
    }
}

// `installed` is built on the settings object, so it is dropped before that object is replaced and
// made again afterwards.
void InstalledProgram::loadSettings()
{
    installed.reset();
    settings = std::make_unique<suite::InstallSettings>(program.filePath(suite::InstallSettings::fileName()));
    installed = std::make_unique<suite::ScopedInstallSettings>(*settings);
}

// Only the copy in the temporary program folder is written; the build's own file stays as it was.
void InstalledProgram::setSetting(const QString& section, const QString& key, const QString& value)
{
    core::writeIniValue(program.filePath(suite::InstallSettings::fileName()), section, key, value);
    loadSettings();
}

// The command line holds only while the program starts. If the start throws, as after too many
// failed logins, `window` keeps its former value, which is null in a fresh test.
void InstalledProgram::start(const QString& commandLine)
{
    const session::ScopedCommandLine line(commandLine);
    window = brenvat::start();
}

QString InstalledProgram::demoCommandLine()
{
    return u" ; @server=LOCAL; @dbname=brenvat-demo.db; @usuario=ANA; @Password=ana; korva@ ; @UsuarioLogeado = ;"_s;
}

// This only queues the answer; the handler runs when the login window opens. It therefore captures
// copies, since the caller's arguments may be gone by then. Each login attempt needs a call of its
// own.
void InstalledProgram::expectLogin(const QString& user, const QString& password,
                                   const std::function<void(QDialog&)>& onShow)
{
    prompter.expectModal(u"frmAcceso").drive([=](QDialog& login) {
        if (onShow)
            onShow(login);
        auto& list = *login.findChild<QListWidget*>(u"lstBases"_s);
        // A failed assertion leaves only the handler, before the first entry is used.
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.item(0)->text(), u"BRENVAT-DEMO.DB / LOCAL"_s);
        // Item views take mouse input on their viewport, and visualItemRect is in its coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
        // Picking the entry must have filled both boxes; nothing is typed into them here.
        EXPECT_EQ(box(login, u"TxtDbName"_s).text(), brenvat::DemoDatabaseName);
        EXPECT_EQ(box(login, u"TxtServidor"_s).text(), brenvat::DemoServer);
        // Each box clicked into and its whole text typed over, whatever an earlier round left in it.
        for (const auto& [name, text] : {std::pair{u"TxtUserId"_s, user}, std::pair{u"TxtUserPassword"_s, password}}) {
            QLineEdit& edit = box(login, name);
            QTest::mouseClick(&edit, Qt::LeftButton);
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&edit, text);
            EXPECT_EQ(edit.text(), text);
        }
        QTest::mouseClick(login.findChild<QPushButton*>(u"bcAceptar"_s), Qt::LeftButton);
    });
}

// The result is dereferenced at once, so the name must exist under `parent`.
QLineEdit& InstalledProgram::box(QWidget& parent, const QString& name)
{
    return *parent.findChild<QLineEdit*>(name);
}

// The item's handler is called directly instead of through a mouse event, so an exception such as
// ProgramEnded reaches the caller.
void InstalledProgram::click(const QString& key)
{
    window->TBarRep1->ItemClick(window->TBarRep1->FindItem(key));
}

void InstalledProgram::closeProgram()
{
    // The ledger rows are keyed by user and access number, for example PC1|7. Both are read before
    // the click, so the later checks do not depend on what closing does to the globals.
    const QString key = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
    const qint32 session = ModGlobal::gIdControlAcceso;
    // Without rows beforehand, the count of 0 after closing would prove nothing.
    EXPECT_NE(query(u"SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = '%1'"_s.arg(key)), u"0"_s);
    EXPECT_THROW(click(u"CERRAR"_s), sys::ProgramEnded);
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM AUX_MAYORES WHERE USUARIO = '%1'"_s.arg(key)), u"0"_s);
    // A missing row would give an empty text too, so this also shows that the access record
    // exists.
    EXPECT_FALSE(query(u"SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = %1"_s.arg(session)).isEmpty());
}

void InstalledProgram::typeDate(int index, const QString& text)
{
    // The tests use box 0 for the first day and box 1 for the last.
    QLineEdit* edit = window->txtfields[size_t(index)];
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void InstalledProgram::printVoucher(const QString& tc, const QString& id, const QString& file, std::int16_t destino)
{
    // The service is a callable that can be unset, so the test stops here rather than calling an
    // empty one.
    ASSERT_TRUE(sending::voucherPrintData());
    // The id is cut by position into 4, 8 and 1 characters: 000100000101B gives 0001, 00000101 and
    // B.
    QString type = tc, suc = id.left(4), nro = id.mid(4, 8), letra = id.mid(12, 1), complemento = u"0"_s;
    std::int16_t filas = 3;
    QString none[7];
    bool keep = false;
    sending::voucherPrintData()(type, suc, nro, letra, complemento, filas, none[0], none[1], none[2], none[3], none[4],
                                none[5], none[6], keep);

    // ImprimirComprobante is not passed the file name or type, so both are set on the shared print
    // object before the call.
    DLL_Print& print = ModGlobal::gImpresion();
    print.AsignaPropiedad(u"PrintFileName"_s, file);
    print.AsignaPropiedad(u"PrintFileType"_s, std::int32_t(report::ExportPdf));
    QStringList campos{QString()}, extra{QString()};
    QString seleccion, fecha, formulario;
    bool sinFiltro = false, soloAsientos = false, unaCopia = true;
    ModGlobal::ImprimirComprobante(tc, id, u"0"_s, tc, campos, seleccion, extra, destino, sinFiltro, fecha, formulario,
                                   soloAsientos, unaCopia);
}

QString InstalledProgram::databaseFile() const
{
    return data.filePath(brenvat::DemoDatabaseName);
}

// No row gives an empty text, whereas a COUNT always returns a row, so callers compare it with
// "0".
QString InstalledProgram::query(const QString& sql) const
{
    ado::Connection reader;
    reader.Open(u"Provider=SQLite;Data Source="_s + databaseFile());
    ado::Recordset rows = reader.Execute(sql);
    return rows.Eof() ? QString() : rows(0).Value().toText();
}

// The connection is local to the call, so none is left over for the program to share.
void InstalledProgram::execute(const QString& sql) const
{
    ado::Connection writer;
    writer.Open(u"Provider=SQLite;Data Source="_s + databaseFile());
    writer.Execute(sql);
}
