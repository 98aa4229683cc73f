/*
 * Drives the login window through its child widgets, found by object name, and checks what reaches
 * the session state, the connections file, the started programs and the message boxes. The boxes
 * are scripted, so a test queues the expected one with its answer before the click that raises it.
 * The fixtures build on one another: a database session with empty folders, then two stored
 * connections, or a redirected home folder for the desktop shortcut. Two table-driven suites stand
 * beside them, one for the place of the widgets and one for the quoting of the shortcut's command
 * line.
 */
#include "bases_fixture.h"
#include "db_fixture.h"

#include "session/bases_file.h"
#include "session/desktop_shortcut.h"
#include "session/frm_acceso.h"
#include "session/suite_objects.h"

#include "db/login_window.h"
#include "platform/ado/connection.h"
#include "platform/ado/provider_map.h"
#include "platform/sys/screen_metrics.h"
#include "state/session_state.h"
#include "support/recording_launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row of the geometry table. The rectangle is x, y, width and height in twips, counted from
// the corner of the widget's own parent, because geometry() is relative to the parent.
struct ControlCase {
    const char* name;
    const char* className;
    QRect twips;
};

// The test library finds this by argument lookup and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrmAccesoControls : public testing::TestWithParam<ControlCase>, protected BasesFolders {};

TEST_P(FrmAccesoControls, StandAtTheirPlace)
{
    // Set before the window is built, so the pixel figures below do not depend on the screen the
    // test runs on.
    sys::ScopedTwipsPerPixel twips(15, 15);
    session::frmAcceso window;
    EXPECT_EQ(window.size(), QSize(579, 313));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* control = window.findChild<QWidget*>(QString::fromUtf8(GetParam().name));
    // Stops here when the name is unknown, since the following lines use the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), GetParam().className);
    const QRect& t = GetParam().twips;
    // The four figures are rounded one by one: for bcCancelar, x 4567 / 15 = 304.47 gives 304 and
    // height 372 / 15 = 24.8 gives 25.
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    EXPECT_EQ(control->geometry(), QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height())));
}

INSTANTIATE_TEST_SUITE_P(Window, FrmAccesoControls,
                         testing::Values(ControlCase{"Label1(2)", "QLabel", {0, 0, 8775, 375}},
                                         ControlCase{"Label7", "QLabel", {0, 360, 8775, 735}},
                                         ControlCase{"Label8", "QLabel", {0, 900, 8775, 255}},
                                         ControlCase{"Label1(0)", "QLabel", {240, 1200, 4575, 255}},
                                         ControlCase{"Label1(1)", "QLabel", {5040, 1200, 3375, 255}},
                                         ControlCase{"framAcceso", "QFrame", {120, 1440, 4695, 2340}},
                                         ControlCase{"Label2", "QLabel", {240, 240, 975, 255}},
                                         ControlCase{"Label4", "QLabel", {240, 960, 1215, 255}},
                                         ControlCase{"Label6", "QLabel", {240, 1920, 975, 255}},
                                         ControlCase{"TxtUserId", "QLineEdit", {1440, 240, 3135, 285}},
                                         ControlCase{"TxtUserPassword", "QLineEdit", {1440, 600, 3135, 285}},
                                         ControlCase{"TxtDbName", "QLineEdit", {1440, 960, 3135, 285}},
                                         ControlCase{"TxtServidor", "QLineEdit", {1440, 1320, 3135, 285}},
                                         ControlCase{"CboPlataformaDB", "QComboBox", {1425, 1890, 2190, 315}},
                                         ControlCase{"TxtPuerto", "QLineEdit", {3840, 1920, 735, 285}},
                                         ControlCase{"lstBases", "QListWidget", {5040, 1440, 3375, 1830}},
                                         ControlCase{"CmdRegistrar", "QPushButton", {5040, 3480, 1095, 255}},
                                         ControlCase{"CmdLineaComando", "QPushButton", {6360, 3480, 1950, 255}},
                                         ControlCase{"bcAceptar", "QPushButton", {2527, 4200, 1590, 375}},
                                         ControlCase{"bcCancelar", "QPushButton", {4567, 4200, 1590, 372}}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so
                             // Label1(2) becomes Label1_2.
                             QString name = QString::fromUtf8(info.param.name);
                             name.replace(u'(', u'_').remove(u')');
                             return name.toStdString();
                         });

// The demo database behind the session, empty folders and a recording launcher.
class FrmAccesoTest : public DbTest, protected BasesFolders {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Another database name stands in the session beforehand, so finding DatabaseName there
        // later proves that the login put it there.
        ModGlobal::gDB().gDBName = u"previa"_s;
    }

    // Builds the window without showing it. Tests that depend on focus or painting call show()
    // themselves, and the connections file must be written before this call for its entries to be
    // listed.
    std::unique_ptr<session::frmAcceso> load()
    {
        auto window = std::make_unique<session::frmAcceso>();
        return window;
    }
    // The name must be that of a line edit in the window, because the pointer found is
    // dereferenced directly.
    static QLineEdit& box(QWidget& window, const char16_t* name)
    {
        return *window.findChild<QLineEdit*>(QString::fromUtf16(name));
    }
    // Press and release are delivered before this returns, and so is whatever the button does. A
    // message box it raises must therefore be queued beforehand.
    static void click(QWidget& window, const char16_t* name)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromUtf16(name)), Qt::LeftButton);
    }
    // User and password are the same for each caller; the port and platform boxes keep what they
    // show.
    void fill(QWidget& window, const QString& db, const QString& server)
    {
        box(window, u"TxtDbName").setText(db);
        box(window, u"TxtServidor").setText(server);
        box(window, u"TxtUserId").setText(u"ADMIN"_s);
        box(window, u"TxtUserPassword").setText(u"clave"_s);
    }
    // The presence of this file decides whether a registration starts a program:
    // FirstConectarRegistersTheBoxes sees one start, NoRegistrationProgramNothingStarted sees
    // none.
    void installProgram() { writeProgramFile("#!/bin/sh\n", u"regodbc"_s); }
    // The boxes' connection refused while registering: the connection error answered No, then the notice.
    void expectRefusedRegistration(const QString& server)
    {
        prompter.expectMsgBox(u" Error de Conexion a Base de Datos", u"Desea Intentarlo").answer(ui::vbNo);
        prompter
            .expectMsgBox(u"AVISO AL OPERADOR"_s,
                          u"NO SE PUDO CONECTAR AL SERVIDOR "_s + server
                              + u" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"_s)
            .buttons(ui::vbInformation);
    }
    // Builds the line expected in the connections file, with the database name in both the second
    // and third column. The password column is taken from the first stored connection, so callers
    // must make sure that one exists.
    static QString registeredLine(const QString& nombre, const QString& db, const QString& server)
    {
        return session::lineaConexion({nombre, db, db, session::conexionesRegistradas().at(0).Password, server});
    }

    // The fixture is built anew for each test, so the list of started programs begins empty.
    RecordingLauncher launcher;
};

TEST_F(FrmAccesoTest, FirstConectarRegistersTheBoxes)
{
    installProgram();
    auto window = load();
    EXPECT_EQ(window->findChild<QListWidget*>(u"lstBases"_s)->count(), 0);
    fill(*window, DatabaseName, u"SRV01"_s);
    click(*window, u"bcAceptar");

    EXPECT_TRUE(window->Aceptar);
    EXPECT_EQ(ModGlobal::gUsuarioLogeado, u"ADMIN"_s);
    EXPECT_EQ(ModGlobal::gPassword, u"clave"_s);
    // Has to stop the test on failure, because registeredLine reads the first stored connection.
    ASSERT_EQ(session::conexionesRegistradas().size(), 1u);
    // The entry's name is made from the boxes: demo.db is put in upper case and joined to the
    // server as DEMO.DB / SRV01, while the database columns keep the typed case.
    EXPECT_EQ(dataBytes(), registeredLine(u"DEMO.DB / SRV01"_s, DatabaseName, u"SRV01"_s).toLatin1());
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(QFileInfo(launcher.started[0].program).fileName(), u"regodbc"_s);
    // The whole connection text travels as a single argument, semicolons included.
    EXPECT_EQ(launcher.started[0].arguments, QStringList{u"Server=SRV01;DB=demo.db;"_s});
    // Accepting the window stores the login but opens nothing; that is left to the caller, as
    // ConnectionOpenerShowsIt shows.
    EXPECT_NE(ModGlobal::gDB().gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(window->findChild<QListWidget*>(u"lstBases"_s)->count(), 1);
}

TEST_F(FrmAccesoTest, NoRegistrationProgramNothingStarted)
{
    auto window = load();
    fill(*window, DatabaseName, u"SRV01"_s);
    click(*window, u"bcAceptar");
    // The connection is stored even though there is no program to start for it.
    EXPECT_EQ(session::conexionesRegistradas().size(), 1u);
    EXPECT_TRUE(launcher.started.empty());
}

// Puts two stored connections in place before the window is built. They differ on purpose: the
// first has a port, the second has none, a lower-case server and blanks around its name.
class FrmAccesoListTest : public FrmAccesoTest {
protected:
    void SetUp() override
    {
        FrmAccesoTest::SetUp();
        // The password column must come from Encripta, because selecting an entry deciphers it;
        // other text there raises the error box seen in
        // ABadStoredPasswordIsReportedOnceTheWindowHasPainted.
        const QByteArray conta = ModGlobal::gUtil().Encripta(u"conta"_s).toLatin1();
        const QByteArray demo = ModGlobal::gUtil().Encripta(u"demo"_s).toLatin1();
        writeProgramFile("CONTA / SRV01,conta,conta," + conta + ",SRV01:1500\r\n DEMO / srv02 ,demo,demo," + demo
                         + ",srv02\r\n");
    }
    QListWidget& list(QWidget& window) { return *window.findChild<QListWidget*>(u"lstBases"_s); }
};

TEST_F(FrmAccesoListTest, SelectingAnEntryFillsTheBoxes)
{
    auto window = load();
    ASSERT_EQ(list(*window).count(), 2);
    // The first entry is selected on load.
    EXPECT_EQ(box(*window, u"TxtServidor").text(), u"SRV01"_s);
    // The stored server SRV01:1500 is split at the colon, the part before it going to the server
    // box and 1500 to the port box.
    EXPECT_EQ(box(*window, u"TxtDbName").text(), u"conta"_s);
    EXPECT_EQ(box(*window, u"TxtPuerto").text(), u"1500"_s);
    // Both boxes are filled first, so that finding them empty after the selection shows that the
    // selection cleared them.
    box(*window, u"TxtUserId").setText(u"ADMIN"_s);
    box(*window, u"TxtUserPassword").setText(u"x"_s);

    list(*window).setCurrentRow(1);
    EXPECT_EQ(box(*window, u"TxtServidor").text(), u"srv02"_s) << "a server without a port keeps its case";
    EXPECT_EQ(box(*window, u"TxtDbName").text(), u"demo"_s);
    EXPECT_EQ(box(*window, u"TxtPuerto").text(), u"1500"_s) << "the remembered port stays";
    EXPECT_EQ(box(*window, u"TxtUserId").text(), u""_s);
    EXPECT_EQ(box(*window, u"TxtUserPassword").text(), u""_s);
}

// The first entry's stored password is deciphered once the window has painted, so a bad one is reported then, with
// the entry's boxes already filled; picking the entry again reports it at once.
TEST_F(FrmAccesoTest, ABadStoredPasswordIsReportedOnceTheWindowHasPainted)
{
    writeProgramFile("CONTA / SRV01,conta,conta,no-es-un-cifrado,SRV01\r\n");
    auto window = load();
    EXPECT_EQ(box(*window, u"TxtServidor").text(), u"SRV01"_s);
    EXPECT_EQ(box(*window, u"TxtDbName").text(), u"conta"_s);

    // An expected box serves for one report, so this is queued again before the second one.
    const auto expectReport = [this] {
        prompter
            .expectMsgBox(u"Cipher - DatosBase Aviso al operador!!! - 2 ",
                          u"Ha ocurrido el Siguiente Error (-2147220503) The enciphered text is not valid")
            .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
            .answer(ui::vbIgnore);
    };
    expectReport();
    window->show();
    // Handles events until the report has been answered, for at most 100 rounds. If it never
    // comes, the check after the loop fails instead of the test hanging.
    for (int round = 0; round < 100 && !prompter.allAnswered(); ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(box(*window, u"TxtServidor").text(), u"SRV01"_s);

    expectReport();
    auto& entries = *window->findChild<QListWidget*>(u"lstBases"_s);
    // The click goes to the viewport, where an item view receives its mouse events. The single row
    // is already current, so the report comes from picking it and not from a change of row.
    QTest::mouseClick(entries.viewport(), Qt::LeftButton, {}, entries.visualItemRect(entries.item(0)).center());
    EXPECT_TRUE(prompter.allAnswered());
}

// The hint comes back when the emptied user box takes the focus; the click that gave it the focus keeps the
// hint selected, so the typed name replaces it wherever the mouse was.
TEST_F(FrmAccesoListTest, TypingAfterAClickIntoTheUserBoxReplacesItsHint)
{
    auto window = load();
    window->show();
    QApplication::setActiveWindow(window.get());
    // Focus changes reach a widget only in an active window, so the clicks have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QListWidget& bases = list(*window);
    // Selecting an entry empties the user box, which is the state in which its hint has to come
    // back.
    QTest::mouseClick(bases.viewport(), Qt::LeftButton, {}, bases.visualItemRect(bases.item(1)).center());
    QLineEdit& user = box(*window, u"TxtUserId");
    // Middle, left end and right end: places where a plain click would put the caret and drop the
    // selection.
    for (int x : {user.width() / 2, 3, user.width() - 3}) {
        SCOPED_TRACE(x);
        QTest::mouseClick(&user, Qt::LeftButton, {}, QPoint(x, user.height() / 2));
        EXPECT_EQ(user.text(), u"Ingrese el usuario"_s);
        EXPECT_EQ(user.selectedText(), user.text());
    }
    QTest::keyClicks(&user, u"ANA"_s);
    EXPECT_EQ(user.text(), u"ANA"_s);
    // A click into a box that holds a name of its own places the caret as usual.
    QTest::mouseClick(&user, Qt::LeftButton, {}, QPoint(user.width() - 3, user.height() / 2));
    // With the caret at the end L is added to ANA; had the text been selected, L alone would
    // remain.
    QTest::keyClicks(&user, u"L"_s);
    EXPECT_EQ(user.text(), u"ANAL"_s);
}

// The platform list names the back end that serves the server provider here.
TEST_F(FrmAccesoTest, PlatformNamesTheBackEndOfTheServerProvider)
{
    // The settings are shared by the whole process, so they are kept here and put back at the end.
    // Otherwise later tests would run with the other provider.
    const ado::Settings kept = ado::settings();
    // Each call builds its own window, so the second reading comes from one created after the
    // settings changed.
    const auto platforms = [this] {
        auto window = load();
        auto& combo = *window->findChild<QComboBox*>(u"CboPlataformaDB"_s);
        QStringList entries;
        for (int i = 0; i < combo.count(); ++i)
            entries << combo.itemText(i);
        return std::pair{combo.currentText(), entries};
    };
    EXPECT_EQ(platforms(), std::pair(u"SQLite"_s, QStringList{u"SQLite"_s, u"ORACLE"_s}));
    ado::Settings freetds = kept;
    // Changes the copy; nothing takes effect until setSettings.
    freetds.providers.set(u"SQLOLEDB"_s, u"FreeTDS"_s);
    ado::setSettings(freetds);
    EXPECT_EQ(platforms(), std::pair(u"SQL Server"_s, QStringList{u"SQL Server"_s, u"ORACLE"_s}));
    ado::setSettings(kept);
}

TEST_F(FrmAccesoListTest, ExistingNameIsNotRegisteredAgain)
{
    installProgram();
    auto window = load();
    const QByteArray before = programBytes();
    // These differ from the stored entry in blanks, case and port, 1600 against 1500, and still
    // count as the name CONTA / SRV01.
    fill(*window, u" conta "_s, u"srv01:1600"_s);
    prompter.expectMsgBox(u"Atencion", u"La conexion que intenta registrar ya existe ").buttons(ui::vbInformation);
    click(*window, u"CmdRegistrar");
    // Comparing the bytes also catches a file that was rewritten with the same entries.
    EXPECT_EQ(programBytes(), before);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(FrmAccesoTest, FailedTestAndRefusedLoginIsReported)
{
    // The program is installed, so an empty launcher list means that the refused connection
    // stopped it and not that there was nothing to start.
    installProgram();
    auto window = load();
    fill(*window, u"nodb"_s, u"SRV09"_s);
    expectRefusedRegistration(u"SRV09"_s);
    click(*window, u"CmdRegistrar");
    EXPECT_TRUE(dataBytes().isEmpty());
    EXPECT_TRUE(launcher.started.empty());
}

// The database check reaches the server with every typed value braced: a name cannot add items of its own
// (here the embedded back end's "Create", which would make the named file and pass the check).
TEST_F(FrmAccesoTest, TypedDatabaseNameAddsNoConnectionItems)
{
    installProgram();
    auto window = load();
    fill(*window, {}, u"SRV01"_s);
    QLineEdit& name = box(*window, u"TxtDbName");
    // Clearing the box brings its hint back, so the hint is selected for the typed text to replace
    // it.
    name.selectAll();
    QTest::keyClicks(&name, u"nuevo.db;Create=Yes;Encrypt=No"_s);
    expectRefusedRegistration(u"SRV01"_s);
    click(*window, u"CmdRegistrar");
    EXPECT_TRUE(prompter.allAnswered());
    // The filter looks for the name in any case and with any ending, so a file made from the whole
    // typed text would be found as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(u"nuevo"_s, Qt::CaseInsensitive), QStringList());
    EXPECT_TRUE(dataBytes().isEmpty());
}

TEST_F(FrmAccesoTest, HintsArePassedOn)
{
    auto window = load();
    EXPECT_EQ(box(*window, u"TxtServidor").text(), u"ingrese el nombre del servidor e instancia"_s);
    EXPECT_EQ(box(*window, u"TxtDbName").text(), u"ingrese el nombre de la base de datos"_s);
    EXPECT_EQ(box(*window, u"TxtUserPassword").text(), u""_s);
    EXPECT_EQ(box(*window, u"TxtServidor").palette().color(QPalette::Text), QColor(2, 0, 0));
    // The hint stands selected, so the first typed character replaces it.
    EXPECT_EQ(box(*window, u"TxtServidor").selectedText(), box(*window, u"TxtServidor").text());
    // Emptying the box from code restores the hint as well, so an untouched box reads as its hint
    // and not as an empty text.
    box(*window, u"TxtDbName").setText({});
    EXPECT_EQ(box(*window, u"TxtDbName").text(), u"ingrese el nombre de la base de datos"_s);
}

TEST_F(FrmAccesoTest, EnterMovesThroughTheBoxes)
{
    auto window = load();
    window->show();
    QApplication::setActiveWindow(window.get());
    box(*window, u"TxtUserId").setFocus();
    for (const char16_t* next : {u"TxtUserPassword", u"TxtDbName", u"TxtServidor"}) {
        // Return goes to whichever widget has the focus, so each step relies on the one before
        // having moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &box(*window, next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QPushButton*>(u"bcAceptar"_s));
    // The last Return moved the focus to the button without pressing it.
    EXPECT_FALSE(window->Aceptar);
}

// Redirects the home and configuration folders into the temporary folder, so the shortcut is
// written there and not on the desktop of whoever runs the tests.
class ShortcutTest : public FrmAccesoTest {
protected:
    void SetUp() override
    {
        FrmAccesoTest::SetUp();
        // The old values are read before they are overwritten, as TearDown needs them.
        home_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(u"config"_s).toUtf8());
        name_ = QGuiApplication::applicationDisplayName();
        // The shortcut takes its file name from this, which is why the tests ask for the path of
        // Caja Brenvat.
        QGuiApplication::setApplicationDisplayName(u"Caja Brenvat"_s);
    }
    // Environment and display name belong to the whole process, so they go back before the base
    // fixture is taken down.
    void TearDown() override
    {
        QGuiApplication::setApplicationDisplayName(name_);
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", config_);
        FrmAccesoTest::TearDown();
    }

private:
    QByteArray home_;
    QByteArray config_;
    QString name_;
};

TEST_F(ShortcutTest, WrittenOnceWithTheBoxesTexts)
{
    auto window = load();
    // The server box is left alone, so its hint is what ends up after @server= in the command
    // below.
    box(*window, u"TxtDbName").setText(u"conta"_s);
    box(*window, u"TxtUserId").setText(u"ana"_s);
    prompter.expectMsgBox(u"Acceso Directo", u"Acceso directo creado correctamente en el escritorio.")
        .buttons(ui::vbInformation);
    click(*window, u"CmdLineaComando");

    const QString path = session::accesoDirectoPath(u"Caja Brenvat"_s);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.filePath(u"Desktop"_s)).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString argument = u" ; @server=ingrese el nombre del servidor e instancia; @dbname=conta; @usuario=ana; "
                             u"@Password=; @ParametroAdicional=; korva@ ; @UsuarioLogeado = ; @Caja=;"_s;
    // The line break on both sides makes this match the whole Exec line, so anything added to it
    // would fail.
    EXPECT_TRUE(
        QString::fromUtf8(file.readAll())
            .contains(u"\nExec="_s + session::desktopExec(QCoreApplication::applicationFilePath(), argument) + u'\n'));

    // The file from the first click is still there, so the second click reports it instead of
    // writing again.
    prompter.expectMsgBox(u"Acceso Directo", u"El acceso directo ya existe.").buttons(ui::vbInformation);
    click(*window, u"CmdLineaComando");
}

// The argument is given raw, the expected text as it must stand in the shortcut file.
struct ExecCase {
    const char* name;
    const char16_t* argument;
    const char16_t* expected;
};

class DesktopExec : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExec, QuotesOneArgument)
{
    EXPECT_EQ(session::desktopExec(u"/opt/b r/brenvat"_s, QString::fromUtf16(GetParam().argument)),
              QString::fromUtf16(GetParam().expected));
}

// Two layers of escaping meet here. Quoting puts a backslash before a quote, backtick, dollar or
// backslash, and the file format then doubles each backslash, so one backslash in the argument
// ends as four and a quote gets two in front. A percent sign is doubled because a single one
// starts a field code.
INSTANTIATE_TEST_SUITE_P(Shortcut, DesktopExec,
                         testing::Values(ExecCase{"Plain", u" ; @server=S; @dbname=d;",
                                                  u"\"/opt/b r/brenvat\" \" ; @server=S; @dbname=d;\""},
                                         ExecCase{"Reserved", u"a\"b`c$d\\e",
                                                  u"\"/opt/b r/brenvat\" \"a\\\\\"b\\\\`c\\\\$d\\\\\\\\e\""},
                                         ExecCase{"Percent", u"50%", u"\"/opt/b r/brenvat\" \"50%%\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmAccesoTest, EscapeCancelsAndDoubleClickConnects)
{
    auto window = load();
    window->show();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->Aceptar);
    EXPECT_EQ(window->result(), QDialog::Rejected);

    const QByteArray cipher = ModGlobal::gUtil().Encripta(u"demo.db"_s).toLatin1();
    // Written after the first window and before the second, whose list is filled from it.
    writeProgramFile("DEMO.DB / SRV01,demo.db,demo.db," + cipher + ",SRV01\r\n");
    auto second = load();
    second->show();
    auto& list = *second->findChild<QListWidget*>(u"lstBases"_s);
    ASSERT_EQ(list.count(), 1);
    const QRect rect = list.visualItemRect(list.item(0));
    // A real double click starts with a single one, which here picks the entry and fills the
    // boxes.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(second->Aceptar);
    EXPECT_EQ(second->result(), QDialog::Accepted);
}

TEST_F(FrmAccesoTest, ConnectionOpenerShowsIt)
{
    // Makes the window available to the connection code, which otherwise has none to show.
    session::registerLoginWindow();
    // The steps run later, while OpenServerADODB is showing the window, so they must be queued
    // before that call.
    prompter.expectModal(u"frmAcceso").drive([](QDialog& window) {
        box(window, u"TxtDbName").setText(DatabaseName);
        box(window, u"TxtServidor").setText(u"SRV01"_s);
        box(window, u"TxtUserId").setText(u"ADMIN"_s);
        box(window, u"TxtUserPassword").setText(u"clave"_s);
        click(window, u"bcAceptar");
    });
    DB_Dll& db = ModGlobal::gDB();
    db.OpenServerADODB(true, 3, {}, true, true);
    // Takes the process-wide registration back before the checks, so no later test meets this
    // window.
    db::setLoginWindowFactory({});
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(db.gDBName, DatabaseName);
    EXPECT_EQ(db.gServidor, u"SRV01"_s);
}

} // namespace
