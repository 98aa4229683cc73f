/*
 * Shows the login form, with boxes for a connection beside a list of the registered ones. Picking
 * an entry runs AsignarDatosBase, which has DatosBase copy the record into chosen_ and then fills
 * the boxes from it. Connecting hands user and password to ModGlobal and sets Aceptar; registering
 * tries the connection, stores it and refills the list. Form_Load sets loading_ while it fills the
 * list, so the first record's password waits in unreadPassword_ until the form has been painted or
 * another record is looked up.
 */
#include "session/frm_acceso.h"

#include "session/bases_file.h"
#include "session/desktop_shortcut.h"
#include "session/file_copy.h"
#include "session/pass_over.h"
#include "session/program_runner.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "db/login_window.h"
#include "db/report_error.h"
#include "state/session_state.h"

#include "core/paths.h"
#include "core/program_name.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "platform/ado/login_connection_string.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>
#include <utility>

namespace session {

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor HeadingBack(35, 95, 185);
const QColor TitleText(35, 35, 35);
const QColor LinkText(0, 0, 255);
const QColor HintText(2, 0, 0);

// Errors of a registration that are passed over: the next step runs.
constexpr std::array<long, 5> PassedOverErrors{3704, -2147023840, 1056, 440, 20480};

// The registration program may wait for its user; past this it is ended.
constexpr int CommandTimeLimitMs = 10 * 60 * 1000;

// Positions and sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel,
// so a box of 3135 by 285 takes 209 by 19 pixels.
void place(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(sys::twipsToPixels(left, top, width, height));
}

QFont namedFont(const QString& family, double points, bool bold = false)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

QFont sansSerif(bool bold = false)
{
    return namedFont(QStringLiteral("MS Sans Serif"), 8.25, bold);
}

// Changes one role in a copy of the control's palette, so the colours set earlier for other roles
// stay.
void colour(QWidget& control, QPalette::ColorRole role, const QColor& value)
{
    QPalette palette = control.palette();
    palette.setColor(role, value);
    control.setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(name);
    place(*result, left, top, width, height);
    result->setFont(sansSerif());
    return result;
}

// A heading strip: bold, centred, its own background.
QLabel* heading(QWidget* parent, const QString& name, const QString& text, const QColor& back, int left, int top,
                int width, int height)
{
    QLabel* result = label(parent, name, text, left, top, width, height);
    result->setFont(sansSerif(true));
    result->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default; without this the Window colour set
    // next would not show.
    result->setAutoFillBackground(true);
    colour(*result, QPalette::Window, back);
    colour(*result, QPalette::WindowText, White);
    return result;
}

// Gives each box the same size; a box that needs another, such as TxtPuerto, is placed again by
// its caller.
QLineEdit* textBox(QWidget* parent, const QString& name, const QString& tip, int left, int top)
{
    auto* result = new QLineEdit(parent);
    result->setObjectName(name);
    result->setFrame(false);
    result->setToolTip(tip);
    place(*result, left, top, 3135, 285);
    return result;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in a box could press one of them. Here
    // Enter belongs to eventFilter, which moves the focus instead.
    result->setAutoDefault(false);
    place(*result, left, top, width, height);
    return result;
}

bool isEnter(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString upperTrim(const QString& text)
{
    return core::trim(text).toUpper();
}

} // namespace

// The order matters: Form_Load fills the list and the boxes that build creates, and relies on the
// signals build has connected.
frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    build();
    Form_Load();
}

void frmAcceso::build()
{
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setFixedSize(sys::twipsToPixelsX(8685), sys::twipsToPixelsY(4695));

    heading(this, QStringLiteral("Label1(2)"), QStringLiteral("Control de Acceso"), Black, 0, 0, 8775, 375);
    QLabel* title = label(this, QStringLiteral("Label7"), suite::installSettings().value(u"Proveedor", u"Nombre"), 0,
                          360, 8775, 735);
    title->setFont(namedFont(QStringLiteral("Tahoma"), 24, true));
    title->setAlignment(Qt::AlignCenter);
    colour(*title, QPalette::WindowText, TitleText);
    Label8 =
        label(this, QStringLiteral("Label8"), suite::installSettings().value(u"Proveedor", u"Web"), 0, 900, 8775, 255);
    QFont underlined = sansSerif();
    underlined.setUnderline(true);
    Label8->setFont(underlined);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setCursor(Qt::UpArrowCursor);
    colour(*Label8, QPalette::WindowText, LinkText);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
    Label8->installEventFilter(this);
    heading(this, QStringLiteral("Label1(0)"), QStringLiteral("AUTENTICACION"), HeadingBack, 240, 1200, 4575, 255);
    heading(this, QStringLiteral("Label1(1)"), QStringLiteral("Conexiones registradas"), HeadingBack, 5040, 1200, 3375,
            255);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("framAcceso"));
    frame->setFrameShape(QFrame::NoFrame);
    place(*frame, 120, 1440, 4695, 2340);
    label(frame, QStringLiteral("Label2"), QStringLiteral("Usuario"), 240, 240, 975, 255);
    label(frame, QStringLiteral("Label3"), QStringLiteral("Contraseña"), 240, 600, 975, 255);
    label(frame, QStringLiteral("Label4"), QStringLiteral("Base de datos"), 240, 960, 1215, 255);
    label(frame, QStringLiteral("Label5"), QStringLiteral("Servidor"), 240, 1320, 975, 255);
    label(frame, QStringLiteral("Label6"), QStringLiteral("Plataforma"), 240, 1920, 975, 255);
    TxtUserId = textBox(frame, QStringLiteral("TxtUserId"), QStringLiteral("Ingrese el nombre de usuario"), 1440, 240);
    // A single blank counts as empty for MensajeInicial, which replaces it with the hint.
    TxtUserId->setText(QStringLiteral(" "));
    TxtUserPassword =
        textBox(frame, QStringLiteral("TxtUserPassword"), QStringLiteral("Ingrese la contraseña"), 1440, 600);
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName =
        textBox(frame, QStringLiteral("TxtDbName"), QStringLiteral("ingrese el nombre de la base de datos"), 1440, 960);
    TxtServidor = textBox(frame, QStringLiteral("TxtServidor"),
                          QStringLiteral("ingrese el nombre del servidor e instancia"), 1440, 1320);
    CboPlataformaDB = new QComboBox(frame);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems(db::loginPlatforms());
    place(*CboPlataformaDB, 1425, 1890, 2190, 315);
    TxtPuerto = textBox(frame, QStringLiteral("TxtPuerto"), QStringLiteral("Ingrese el Puerto "), 3840, 1920);
    place(*TxtPuerto, 3840, 1920, 735, 285);
    TxtPuerto->setText(QStringLiteral("1433"));

    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setFont(namedFont(QStringLiteral("Segoe UI"), 9));
    place(*lstBases, 5040, 1440, 3375, 1830);
    lstBases->installEventFilter(this);

    QPushButton* registrar =
        button(this, QStringLiteral("CmdRegistrar"), QStringLiteral("Registrar"), 5040, 3480, 1095, 255);
    QPushButton* acceso =
        button(this, QStringLiteral("CmdLineaComando"), QStringLiteral("Crear Acceso Directo"), 6360, 3480, 1950, 255);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setProperty("TypeName", QStringLiteral("Line"));
    line->setFrameShape(QFrame::HLine);
    place(*line, 240, 3960, 8160, 15);
    bcAceptar = button(this, QStringLiteral("bcAceptar"), QStringLiteral("Conectar"), 2527, 4200, 1590, 375);
    bcAceptar->setFont(sansSerif(true));
    QPushButton* cancelar =
        button(this, QStringLiteral("bcCancelar"), QStringLiteral("Cancelar"), 4567, 4200, 1590, 372);
    cancelar->setFont(sansSerif(true));
    cancelar->setProperty("Cancel", true);

    // TxtPuerto is left out, so Enter in it is not part of the chain from box to box.
    for (QLineEdit* box : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor})
        box->installEventFilter(this);
    for (QPushButton* pressed : {registrar, acceso, bcAceptar, cancelar})
        pressed->installEventFilter(this);
    // Emptying one of these boxes brings its hint back at once. TxtUserId is not connected: it can
    // stay blank, and gets its hint when it receives the focus.
    for (QLineEdit* box : {TxtUserPassword, TxtDbName, TxtServidor})
        connect(box, &QLineEdit::textChanged, this, [this, box] { MensajeInicial(*box); });
    connect(bcAceptar, &QPushButton::clicked, this, [this] { bcAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { bcCancelar_Click(); });
    connect(registrar, &QPushButton::clicked, this, [this] { CmdRegistrar_Click(); });
    connect(acceso, &QPushButton::clicked, this, [this] { CmdLineaComando_Click(); });
    // Also fires when llenarlist selects the first row, which is how the boxes are filled at
    // start-up and after a registration.
    connect(lstBases, &QListWidget::currentRowChanged, this, [this] { AsignarDatosBase(); });
    // A click on the entry already selected picks it again: the start-up's fill may have blanked its boxes.
    connect(lstBases, &QListWidget::itemClicked, this, [this] { AsignarDatosBase(); });
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] {
        AsignarDatosBase();
        bcAceptar_Click();
    });
}

// Returning true ends the event here; false, or the base class at the end, lets the control handle
// it as usual. The filter is installed on the list, Label8, four of the boxes and the four
// buttons.
bool frmAcceso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
        Label8_Click();
        return true;
    }
    // The filter runs before the list does, so an arrow key first reassigns the row being left;
    // the list then moves and currentRowChanged assigns the new one. Enter in the list also ends
    // here and does not connect.
    if (watched == lstBases && event->type() == QEvent::KeyPress) {
        AsignarDatosBase();
        return false;
    }
    if (watched == TxtUserId && event->type() == QEvent::FocusIn)
        MensajeInicial(*TxtUserId);
    // A click into a box that shows its hint keeps the hint selected, so typing replaces it: the caret is not
    // put where the mouse was.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The test for an empty hint keeps the password box out: its hint is empty, so an empty
        // box would match and lose its clicks.
        if (box && !hintOf(*box).isEmpty() && box->text() == hintOf(*box)) {
            MensajeInicial(*box);
            return true;
        }
    }
    if (isEnter(*event)) {
        // Enter walks from user to password, database, server and then the Conectar button, which
        // takes a second Enter to be pressed.
        const std::array<std::pair<QWidget*, QWidget*>, 4> next{{{TxtUserId, TxtUserPassword},
                                                                 {TxtUserPassword, TxtDbName},
                                                                 {TxtDbName, TxtServidor},
                                                                 {TxtServidor, bcAceptar}}};
        for (const auto& [from, to] : next) {
            if (watched == from) {
                to->setFocus();
                return true;
            }
        }
        // A button with the focus is pressed by Enter as by Space.
        if (auto* pressed = qobject_cast<QPushButton*>(watched)) {
            pressed->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAcceso::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the whole screen, taskbar included. With a form of 579 by 313 pixels on a
        // 1920 by 1080 screen at the origin, the halves are cut to 289 and 156, giving the
        // position 671, 384.
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    // llenarlist selects the first row, which reaches DatosBase through AsignarDatosBase. With the
    // flag set, the stored password is put aside instead of decrypted. It must be cleared
    // afterwards, or later picks would put theirs aside too.
    loading_ = true;
    llenarlist();
    loading_ = false;
    // Runs after the fill, so boxes that got a value from the first record keep it. With an empty
    // list no text has changed yet, and this is what shows the first hints.
    for (QLineEdit* box : {TxtUserId, TxtUserPassword, TxtDbName, TxtDbName, TxtServidor})
        MensajeInicial(*box);
    ui::styleForm(*this);
}

// Puts the hint into a box that is blank or already shows it, and selects it so that typing
// replaces it. Text that is neither is left alone. A blank TxtUserId becomes "Ingrese el usuario"
// with its 18 characters selected.
void frmAcceso::MensajeInicial(QLineEdit& ObjTxt)
{
    // The setText below raises textChanged, which calls this method again for the connected boxes;
    // the flag makes that inner call return at once.
    if (hinting_)
        return;
    const QString hint = hintOf(ObjTxt);
    if (ObjTxt.text() != hint && !core::trim(ObjTxt.text()).isEmpty())
        return;
    hinting_ = true;
    // For the password box the hint is empty, so text made only of blanks is cleared here.
    if (ObjTxt.text() != hint)
        ObjTxt.setText(hint);
    colour(ObjTxt, QPalette::Text, HintText);
    ObjTxt.setSelection(0, core::trim(hint).size());
    ObjTxt.update();
    hinting_ = false;
}

// Compares addresses, so it works only for this form's own boxes. The password box has no hint, as
// its echo mode would show one as masked characters; callers must expect the empty string.
QString frmAcceso::hintOf(const QLineEdit& box) const
{
    if (&box == TxtUserId)
        return QStringLiteral("Ingrese el usuario");
    if (&box == TxtDbName)
        return QStringLiteral("ingrese el nombre de la base de datos");
    if (&box == TxtServidor)
        return QStringLiteral("ingrese el nombre del servidor e instancia");
    return {};
}

void frmAcceso::bcAceptar_Click()
{
    // Both must be read before RegistrarBases: a registration refills the list, and selecting its
    // first row empties the user and password boxes.
    ModGlobal::gUsuarioLogeado = TxtUserId->text();
    ModGlobal::gPassword = TxtUserPassword->text();
    Aceptar = true;
    // The outcome of a registration is not looked at: the form is accepted even when it failed or
    // was stopped.
    RegistrarBases();
    accept();
}

void frmAcceso::bcCancelar_Click()
{
    Aceptar = false;
    // Names the base class on purpose: the form's own reject() calls this method, and an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// QDialog calls this for Escape, so leaving by the keyboard also sets Aceptar to false.
void frmAcceso::reject()
{
    bcCancelar_Click();
}

// With no bases file to read yet, the connection in the boxes is registered as the first one.
void frmAcceso::RegistrarBases()
{
    if (!basesFileToRead())
        CmdRegistrar_Click();
}

// Works in two runs of steps. The first refuses a name already registered, settles the port, trims
// the boxes and tries the connection; the second starts the registration program, closes the
// connection and refills the list. A refusal sets stop, which skips the rest of both runs, while
// an error ends only the first.
void frmAcceso::CmdRegistrar_Click()
{
    // Drops the port: "srv01:1500" with database "ventas" gives the name "VENTAS / SRV01". The
    // same database on another port of that server therefore counts as the same connection.
    const QString serverName = upperTrim(TxtServidor->text()).section(u':', 0, 0);
    const QString nombre = upperTrim(TxtDbName->text()) + QStringLiteral(" / ") + serverName;
    DB_Dll& db = ModGlobal::gDB();
    QString server;
    bool stop = false;
    const auto onError = [](const core::VbError& error) {
        if (std::find(PassedOverErrors.begin(), PassedOverErrors.end(), error.number()) != PassedOverErrors.end())
            return core::AnswerIgnore;
        // Numbers from zero up get a leading blank where the minus sign would stand: 53 shows as "
        // 53".
        const QString number =
            error.number() >= 0 ? u' ' + QString::number(error.number()) : QString::number(error.number());
        ui::prompter().msgBox(QStringLiteral("SQL Server start failed.  ") + u'\r' + QStringLiteral("SQL-DMO error:  ")
                                  + number + u' ' + error.description(),
                              ui::vbOKOnly);
        return 0;
    };
    // Wraps a step so that stop is tested when the step's turn comes, not when the list of steps
    // is built.
    const auto unlessStopped = [&stop](core::Step step) -> core::Step {
        return [&stop, step = std::move(step)] {
            if (!stop)
                step();
        };
    };
    // Reads server and the database box when called, so it may run only after the step that trims
    // the boxes and fills server.
    const auto registerBoxes = [&] {
        const QString database = core::trim(TxtDbName->text());
        LBM_Common::RegistraConexionEnBases(nombre, database, database, database, server, {}, false);
    };
    core::runSteps(onError,
                   {
                       [&] {
                           // DatosBase leaves chosen_ as it was when no record matches. Without
                           // this, the server of the last picked entry would make every new name
                           // look registered.
                           chosen_.server.clear();
                           DatosBase(nombre);
                           if (!core::trim(chosen_.server).isEmpty()) {
                               ui::prompter().msgBox(QStringLiteral("La conexion que intenta registrar ya existe "),
                                                     ui::vbInformation, QStringLiteral("Atencion"));
                               stop = true;
                           }
                       },
                       unlessStopped([&] {
                           const core::Currency port = ModGlobal::gUtil().ValorMoneda(TxtPuerto->text());
                           // An amount of zero falls back to "1433". The port is kept in
                           // rememberedPort_, from which AsignarDatosBase refills the box when a
                           // picked server names no port.
                           rememberedPort_ = port == core::Currency() ? QStringLiteral("1433") : port.toString();
                       }),
                       unlessStopped([&] {
                           for (QLineEdit* box : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
                               box->setText(core::trim(box->text()));
                           // Taken after the trim and in the case typed, with any port still
                           // attached, unlike the server part of nombre.
                           server = TxtServidor->text();
                       }),
                       unlessStopped([&] {
                           const QString database = TxtDbName->text().toUpper();
                           // The first attempt uses the upper-case database name as user and
                           // password as well. When it connects, the connection is registered
                           // without trying the user and password of the boxes.
                           if (ExisteBaseDeDatos(server, database, database, database, QStringLiteral("SQLOLEDB"))) {
                               registerBoxes();
                               return;
                           }
                           if (db.gOpenFlag)
                               db.gCnn->Close();
                           // OpenServerADODB is passed neither server nor login, so these four
                           // fields have to be set before the call.
                           db.gServidor = server;
                           db.gUsuario = TxtUserId->text();
                           db.gUserPassWord = TxtUserPassword->text();
                           db.gDBName = TxtDbName->text();
                           db.OpenServerADODB(false, 3, {}, true, true);
                           // The result is read from gOpenFlag, so a refused login needs this test
                           // even when no error was raised.
                           if (!db.gOpenFlag) {
                               ui::prompter().msgBox(
                                   QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + TxtServidor->text()
                                       + QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                                   ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
                               stop = true;
                               return;
                           }
                           registerBoxes();
                       }),
                   });
    if (stop)
        return;
    // After a failure the closing steps still run; a failure among them is shown and the next one runs.
    const auto onClosingError = [&onError](const core::VbError& error) {
        // Called for its message only; its answer would end the run on an error outside
        // PassedOverErrors, so it is replaced by AnswerIgnore.
        onError(error);
        return core::AnswerIgnore;
    };
    // The list is refilled last, once the new record is stored. That selects the first row, so the
    // boxes then show that entry and not necessarily the one just registered.
    core::runSteps(onClosingError,
                   {
                       [&] { registerProgram(server); },
                       [&] { db.gCnn->Close(); },
                       [&] { llenarlist(); },
                   });
}

// Starts the program named in the install settings, without waiting for it. A blank name, or one
// not found in the program folder, skips this silently.
void frmAcceso::registerProgram(const QString& server)
{
    const QString name = core::trim(suite::installSettings().value(u"Programas", u"RegistroODBC"));
    if (name.isEmpty())
        return;
    // The name is matched without regard to case, so a setting written in another case still finds
    // the file on a case-sensitive file system.
    const std::optional<QString> program = core::findPathNoCase(core::joinPath(sys::programFolder(), name));
    if (!program || !ModGlobal::ExisteArchivo(*program))
        return;
    // Passes one single argument: server "SRV01" and database "VENTAS" give
    // "Server=SRV01;DB=VENTAS;".
    sys::launcher().startDetached(
        *program, {QStringLiteral("Server=") + server + QStringLiteral(";DB=") + ModGlobal::gDB().gDBName + u';'});
}

// Refills the list from the registered connections, leaving out those with a blank name, and
// selects the first. Outside Form_Load that selection decrypts the record's password at once.
void frmAcceso::llenarlist()
{
    // Declared outside the steps because one reads the records and the next adds them. If reading
    // fails and the run goes on, it is empty and so is the list.
    std::vector<ConexionRegistrada> records;
    const auto onError = [](const core::VbError& error) {
        return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("FormLoad"));
    };
    core::runSteps(onError,
                   {
                       [&] { lstBases->clear(); },
                       [&] { records = conexionesRegistradas(); },
                       [&] {
                           for (const ConexionRegistrada& record : records) {
                               if (!core::trim(record.Nombre).isEmpty())
                                   lstBases->addItem(record.Nombre);
                           }
                       },
                       [&] {
                           if (lstBases->count() > 0)
                               lstBases->setCurrentRow(0);
                       },
                   });
}

// Copies the first record whose trimmed name equals the trimmed `Nombre`, case included, into
// chosen_; later records of the same name are not reached. The records are fetched anew on each
// call. With no match chosen_ keeps its contents, so a caller that needs to tell must clear it
// first.
void frmAcceso::DatosBase(const QString& Nombre)
{
    // Settles a password still waiting before the new lookup. Left for later, it would overwrite
    // the password of the record chosen here.
    readUnreadPassword();
    const QString wanted = core::trim(Nombre);
    try {
        for (const ConexionRegistrada& record : conexionesRegistradas()) {
            if (core::trim(record.Nombre) != wanted)
                continue;
            chosen_.server = record.Servidor;
            chosen_.database = record.Dbname;
            chosen_.user = record.Usuario;
            if (loading_)
                unreadPassword_ = record.Password;
            else
                chosen_.password = ModGlobal::gUtil().Desencripta(record.Password);
            return;
        }
    } catch (const core::VbError& error) {
        ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("DatosBase"));
    }
}

void frmAcceso::readUnreadPassword()
{
    // Emptied before decrypting, so a password that cannot be decrypted is reported once and not
    // again at every repaint.
    const std::optional<QString> stored = std::exchange(unreadPassword_, std::nullopt);
    if (!stored)
        return;
    try {
        chosen_.password = ModGlobal::gUtil().Desencripta(*stored);
    } catch (const core::VbError& error) {
        ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("DatosBase"));
    }
}

void frmAcceso::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The zero timer lets this paint finish first, so the form can appear before the decryption
    // and any error message. Several paints may queue several calls; those after the first find
    // nothing waiting.
    if (unreadPassword_)
        QTimer::singleShot(0, this, [this] { readUnreadPassword(); });
}

// Fills the boxes from the selected entry. The record's user and password stay in chosen_, while
// their boxes are emptied.
void frmAcceso::AsignarDatosBase()
{
    const QListWidgetItem* selected = lstBases->currentItem();
    DatosBase(selected ? core::trim(selected->text()) : QString());
    if (chosen_.server.contains(u':')) {
        // The port must be taken before the next line cuts it off: "srv01:1500" leaves "1500" here
        // and "SRV01" as the server. A server without a colon keeps its case and the port
        // remembered so far.
        rememberedPort_ = chosen_.server.section(u':', 1);
        chosen_.server = upperTrim(chosen_.server.section(u':', 0, 0));
    }
    TxtServidor->setText(chosen_.server);
    TxtUserId->setText({});
    TxtUserPassword->setText({});
    TxtDbName->setText(chosen_.database);
    TxtPuerto->setText(rememberedPort_);
}

// True when a connection with these values opens. It borrows the suite's main connection: one that
// was open is closed first and is not opened again afterwards.
bool frmAcceso::ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                                  const QString& Password, const QString& Proveedor)
{
    bool result = true;
    DB_Dll& db = ModGlobal::gDB();
    core::runSteps(
        [&result](const core::VbError&) {
            // An error only turns the result to false and the run goes on, so a failed Open
            // reaches the last step, where the test of result skips the Close.
            result = false;
            return core::AnswerIgnore;
        },
        {
            [&] {
                if (db.gOpenFlag)
                    db.gCnn->Close();
            },
            [&] { db.gCnn->Open(ado::serverConnectionString(Proveedor, Servidor, Dbname, Usuario, Password)); },
            [&] {
                if (result)
                    db.gCnn->Close();
            },
        });
    return result;
}

bool frmAcceso::EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto)
{
    // Splits at blanks but keeps quoted parts whole: "C:/mis datos/reg.exe" /q gives that path as
    // the program and /q as its one argument.
    QStringList arguments = QProcess::splitCommand(Archivo);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const sys::ProcessResult ran =
        program.isEmpty() ? sys::ProcessResult{} : sys::launcher().run(program, arguments, CommandTimeLimitMs);
    // Only the start is judged. A program that ran and failed still gives true, and `ErrDevuelto`
    // is then left untouched.
    if (!ran.started) {
        ErrDevuelto = QStringLiteral("Error al ejecutar el comando");
        return false;
    }
    return true;
}

void frmAcceso::CmdLineaComando_Click()
{
    QString title = core::trim(QGuiApplication::applicationDisplayName());
    if (title.isEmpty())
        title = core::programName();
    // Server "SRV01", database "VENTAS" and user "ANA" give " ; @server=SRV01; @dbname=VENTAS;
    // @usuario=ANA; " and so on. The password is left blank, so the shortcut does not hold it.
    const QString arguments = QStringLiteral(" ; @server=") + TxtServidor->text() + QStringLiteral("; @dbname=")
        + TxtDbName->text() + QStringLiteral("; @usuario=") + TxtUserId->text()
        + QStringLiteral("; @Password=; @ParametroAdicional=; korva@ ; @UsuarioLogeado = ; @Caja=;");
    try {
        // False means a shortcut of that name is already there, which is told as information; a
        // failed write arrives as an exception and is shown as an error.
        if (!crearAccesoDirecto(title, QCoreApplication::applicationFilePath(), arguments)) {
            ui::prompter().msgBox(QStringLiteral("El acceso directo ya existe."), ui::vbInformation,
                                  QStringLiteral("Acceso Directo"));
            return;
        }
        ui::prompter().msgBox(QStringLiteral("Acceso directo creado correctamente en el escritorio."),
                              ui::vbInformation, QStringLiteral("Acceso Directo"));
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(QStringLiteral("Se ha producido un error: ") + error.description(), ui::vbCritical,
                              QStringLiteral("Error"));
    }
}

void frmAcceso::Label8_Click()
{
    ModGlobal::EjecutaPrograma(suite::installSettings().value(u"Proveedor", u"Web"), true);
}

// Hands the database layer a factory, so it can open this form without knowing its class. It has
// to run before the first login is asked for; each call of the factory makes a new form.
void registerLoginWindow()
{
    db::setLoginWindowFactory([] { return std::make_unique<frmAcceso>(); });
}

} // namespace session
