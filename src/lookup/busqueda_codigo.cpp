/*
 * Runs a search box with a result list, or a calendar in the list's place, and reports the chosen
 * code. A change of the text goes through TxtBusqueda_Change to Busqueda, which queries the bound
 * table and fills the list, or moves the calendar. Keys, focus and clicks on the images come
 * through eventFilter. The paths that end a search meet in ObtieneCodigo, which sets codigo and
 * then signals the host. A table must be bound and Buscar filled before a search can list rows.
 */
#include "lookup/busqueda_codigo.h"

#include "lookup/code_search_query.h"

#include "forms/text_box_keys.h"

#include "db/db_dll.h"

#include "platform/ado/command.h"
#include "platform/ado/connection_string.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/prompter.h"

#include "core/step_runner.h"
#include "core/text.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace {

using sys::twipsToPixelsX;
using sys::twipsToPixelsY;

const QString ControlSource = QStringLiteral("BusquedaCodigo");
constexpr int TextMaxLength = 50;

// The three small images: an accept mark, a plus sign and a cross.
QPixmap picture(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kind == 0 ? QColor(0, 128, 0) : kind == 1 ? QColor(0, 0, 160) : QColor(192, 0, 0), 2.5));
    if (kind == 0) {
        p.drawLine(QPointF(3, 8), QPointF(7, 12));
        p.drawLine(QPointF(7, 12), QPointF(13, 3));
    } else if (kind == 1) {
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
    } else {
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return pixmap;
}

QLabel* image(QWidget* parent, const char* name, int kind)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(picture(kind));
    label->setScaledContents(true);
    return label;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(sys::twipsToPixels(left, top, width, height));
}

// This and the three functions after it read the geometry back in twips, so UserControl_Resize can
// calculate in the unit that place takes.
int twipsLeft(const QWidget* w)
{
    return sys::pixelsToTwipsX(w->x());
}
int twipsTop(const QWidget* w)
{
    return sys::pixelsToTwipsY(w->y());
}
int twipsWidth(const QWidget* w)
{
    return sys::pixelsToTwipsX(w->width());
}
int twipsHeight(const QWidget* w)
{
    return sys::pixelsToTwipsY(w->height());
}

// The keys that move the list's selection.
bool movesInList(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Home || key == Qt::Key_End;
}

// A column's value as text, Null as empty; a value that cannot be read is empty too.
QString FieldVal(const ado::Recordset& rs, const QString& name)
{
    // Caught for each column, so an unreadable value just leaves a blank in its line; passed on,
    // the error would end the list in Busqueda at that row.
    try {
        return rs.Fields(name).Value().toText();
    } catch (const core::VbError&) {
        return {};
    }
}

} // namespace

BusquedaCodigo::BusquedaCodigo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BusquedaCodigo"));
    TxtBusqueda = new QLineEdit(this);
    TxtBusqueda->setObjectName(QStringLiteral("TxtBusqueda"));
    QFont font(QStringLiteral("Arial Rounded MT Bold"));
    font.setFamilies({QStringLiteral("Arial Rounded MT Bold"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8.25);
    TxtBusqueda->setFont(font);
    forms::keepMaskCaretOnClick(*TxtBusqueda);
    LstBusqueda = new QListWidget(this);
    LstBusqueda->setObjectName(QStringLiteral("LstBusqueda"));
    IMGOK = image(this, "IMGOK", 0);
    imgMas = image(this, "imgMas", 1);
    ImgX = image(this, "ImgX", 2);
    Calendar = new QFrame(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFrameShape(QFrame::NoFrame);
    Calendar->hide();
    // Needs the Calendar frame, the parent of what it creates. It also gives CmbMes and CmbAnio
    // their first values, and eventFilter compares against both.
    crearCalendario();
    imgMas->hide();

    place(TxtBusqueda, 0, 0, 3045, 285);
    place(LstBusqueda, 30, 280, 3885, 1590);
    place(IMGOK, 3160, 10, 200, 200);
    place(imgMas, 3435, 0, 195, 195);
    place(ImgX, 3660, 10, 195, 195);
    place(Calendar, 0, 240, 2775, 3255);
    resize(twipsToPixelsX(3930), twipsToPixelsY(3780));

    for (QObject* o : {static_cast<QObject*>(TxtBusqueda), static_cast<QObject*>(LstBusqueda),
                       static_cast<QObject*>(IMGOK), static_cast<QObject*>(imgMas), static_cast<QObject*>(ImgX)})
        o->installEventFilter(this);
    // textChanged fires for setText as well as for typing, but not when the new text equals the
    // old. Other methods start a search simply by setting the text.
    connect(TxtBusqueda, &QLineEdit::textChanged, this, [this] { TxtBusqueda_Change(); });
    connect(LstBusqueda, &QListWidget::itemClicked, this, [this] { LstBusqueda_Click(); });
    connect(LstBusqueda, &QListWidget::itemDoubleClicked, this, [this] { ObtieneCodigo(false); });
    AplicarEstiloPlano();
}

BusquedaCodigo::~BusquedaCodigo() = default;

// The parameter values belong to the previous table text, so they go with it; otherwise they would
// be passed along with a table they were not made for.
void BusquedaCodigo::setTabla(const QString& value)
{
    tabla_ = value;
    tablaParameters_.clear();
}

// isHidden tells whether the frame itself was hidden, so the answer holds even before the control
// is on screen, when isVisible would be false.
bool BusquedaCodigo::calendarShows() const
{
    return !Calendar->isHidden();
}

// The Tag is the name the host passed to BusquedaDisponible, before that method rewrites it. With
// nothing bound yet it reads as empty text and gives false.
bool BusquedaCodigo::dateBinding() const
{
    return core::equalsNoCase(TxtBusqueda->property("Tag").toString(), u"Fecha");
}

// Works in steps whose errors go to the message box. The connection is opened before its default
// database is set, and the two switches come last because sp_Cfg queries through this same
// connection.
void BusquedaCodigo::AbrirConexion()
{
    if (core::trim(connString_).isEmpty()) {
        conectado_ = false;
        return;
    }
    // The steps cut the database name out of a copy of the connection text:
    // "Server=srv;Database=Ventas;Uid=u" becomes "Database=Ventas;Uid=u", then "Database=Ventas;",
    // then "Database=Ventas", and at last "Ventas".
    QString name = connString_;
    // The runtime's own errors (a cut that finds no "database") carry no source: the control's name stands in.
    const auto report = [this](const core::VbError& e) {
        return TratamientoErrores(e.source().isEmpty() ? core::VbError(e.number(), e.description(), ControlSource) : e);
    };
    core::runSteps(report,
                   {
                       [&] { name = core::mid(name, core::inStr(name, u"database", 1, Qt::CaseInsensitive)); },
                       [&] { name = core::left(name, core::inStr(name, u";")); },
                       [&] { name.remove(u';'); },
                       [&] { name = core::mid(name, core::inStr(name, u"=") + 1); },
                       [&] {
                           if (conexion_.State() == ado::adStateOpen)
                               conexion_.Close();
                           conexion_.setConnectionString(connString_);
                           conexion_.Open();
                       },
                       [&] { conectado_ = true; },
                       [&] { conexion_.setDefaultDatabase(name); },
                       [&] { conexion_.setCommandTimeout(60); },
                       [&] {
                           QString aux;
                           // "SI" in any letter case turns the switch on; a missing row, which
                           // sp_Cfg returns as one blank, or a failed call turns it off.
                           DeshabilitarBCArticulos =
                               core::equalsNoCase(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux), u"SI");
                       },
                       [&] {
                           QString aux;
                           DeshabilitarBCTodos =
                               core::equalsNoCase(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigo"), aux), u"SI");
                       },
                   });
}

// A missing row gives a single blank and an empty ValorAux; a run that does not pass gives an
// empty string.
QString BusquedaCodigo::sp_Cfg(const QString& Campo, QString& ValorAux)
{
    static const QStringList auxKeys{QStringLiteral("Mensaje_Respuesta"), QStringLiteral("Mensaje_Recibido"),
                                     QStringLiteral("Mensaje_Bienvenida"), QStringLiteral("Mensaje_FueraHorario"),
                                     QStringLiteral("Mensaje_ContactosIgnorados")};
    QString result;
    std::optional<ado::Recordset> rs;
    const auto report = [this](const core::VbError& e) {
        return TratamientoErrores(e, std::nullopt, QStringLiteral("sp_Cfg")) == core::AnswerIgnore ? core::AnswerIgnore
                                                                                                   : 0;
    };
    const bool passed =
        core::runSteps(report,
                       {
                           [&] {
                               QApplication::processEvents();
                               ado::Command cmd(conexion_);
                               cmd.CommandText = QStringLiteral("sp1_getCfg");
                               cmd.CommandType = ado::adCmdStoredProc;
                               cmd.Parameters.push_back(ado::Command::CreateParameter(
                                   QStringLiteral("@Campo"), ado::adChar, ado::adParamInput, 50, core::Variant(Campo)));
                               rs = cmd.Execute();
                           },
                           [&] {
                               if (!rs || rs->Eof()) {
                                   result = QStringLiteral(" ");
                                   ValorAux.clear();
                               } else {
                                   result = rs->Fields(QStringLiteral("Valor")).Value().toText();
                                   ValorAux = rs->Fields(QStringLiteral("ValorAux")).Value().toText();
                               }
                           },
                           [&] {
                               // For these keys an empty Valor gives way to ValorAux:
                               // Mensaje_Bienvenida with Valor "" and ValorAux "Hola" returns
                               // "Hola". The blank that stands for a missing row is not empty, so
                               // it stays.
                               for (const QString& key : auxKeys)
                                   if (core::equalsNoCase(Campo, key) && result.isEmpty() && !ValorAux.isEmpty())
                                       result = ValorAux;
                           },
                       });
    return passed ? result : QString();
}

// Takes one of three ways, in this order: a calendar on show is moved to the typed date, text
// copied from the list is left alone, and otherwise the list is refilled. The list search reads
// Buscar, not the box.
void BusquedaCodigo::Busqueda()
{
    if (calendarShows()) {
        if (!core::trim(TxtBusqueda->text()).isEmpty()) {
            TextoIngresado = TxtBusqueda->text();
            Buscar = TxtBusqueda->text();
        } else {
            TextoIngresado = Buscar;
        }
        CargarCalendario();
        TxtBusqueda->setFocus();
        return;
    }
    // The text came from a line of this list, so the list must stay. The flag is used up here, and
    // the next change searches again.
    if (desdeLista_) {
        desdeLista_ = false;
        return;
    }
    LstBusqueda->clear();
    TextoIngresado = TxtBusqueda->text();
    if (core::equalsNoCase(tabla_, u"FECHA"))
        return;
    if (!Buscar.isEmpty() && !tabla_.isEmpty()) {
        const std::optional<lookup::CodeSearchQuery> query = lookup::codeSearchQuery(
            {Buscar, campoDescripcion_, campoCodigo_, tabla_, tablaParameters_, condicionAdicional_, idLista});
        // A failing statement (no connection, a missing table or column) lists nothing, silently.
        try {
            if (query) {
                // The session user's restricted views, as every look-up of the program reads.
                ado::Recordset rs = conexion_.Execute(ModGlobal::gDB().SS_TSinonimos(query->sql), query->parameters);
                for (; !rs.Eof(); rs.MoveNext()) {
                    LstBusqueda->show();
                    // Description and code are joined into one text here and split again by
                    // descriptionOfLine and codeOfLine, so the three must agree on the line's
                    // form.
                    LstBusqueda->addItem(
                        lookup::resultLine(FieldVal(rs, campoDescripcion_), FieldVal(rs, campoCodigo_)));
                }
            }
        } catch (const core::VbError&) {
        }
    } else {
        LstBusqueda->clear();
    }
    // The search text is used up: calling Busqueda again without new text just empties the list.
    // CodigoNoConfirmado still holds what was typed.
    Buscar.clear();
}

// DesdeTxt takes the trimmed text of the box. Otherwise a calendar on show supplies its date
// through the box and is closed, or the current line supplies its code. With no current line
// codigo keeps its earlier value, and the signal is still sent.
void BusquedaCodigo::ObtieneCodigo(bool DesdeTxt)
{
    if (DesdeTxt) {
        codigo = core::trim(TxtBusqueda->text());
    } else if (calendarShows()) {
        codigo = core::trim(TxtBusqueda->text());
        Calendar->hide();
    } else if (QListWidgetItem* item = LstBusqueda->currentItem()) {
        codigo = lookup::codeOfLine(item->text());
    }
    emit CodigoSeleccionado();
}

// The title is the error's source, then " - sp_Cfg" if that routine was named, then the fixed
// notice. Without Botones the box offers Abort, Retry and Ignore.
int BusquedaCodigo::TratamientoErrores(const core::VbError& CodErr, std::optional<int> Botones,
                                       const std::optional<QString>& Rutina)
{
    if (CodErr.number() == 0)
        return 0;
    // The connection text's password never reaches the box, whatever wrote the description.
    const QString description =
        ado::redactPasswords(CodErr.description(), ado::passwordsOf(ado::ConnectionString::parse(connString_)));
    const QString message = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.number())
        + QStringLiteral(") ") + core::trim(description);
    const QString title = CodErr.source() + (Rutina ? QStringLiteral(" - ") + *Rutina : QString())
        + QStringLiteral(" Aviso al operador!!! ");
    return ui::prompter().msgBox(message, Botones.value_or(ui::vbAbortRetryIgnore + ui::vbCritical), title);
}

void BusquedaCodigo::TxtBusqueda_Change()
{
    Buscar = TxtBusqueda->text();
    CodigoNoConfirmado = Buscar;
    Busqueda();
}

void BusquedaCodigo::TxtBusqueda_KeyDown(int key)
{
    if (key != Qt::Key_Down || calendarShows())
        return;
    LstBusqueda->setFocus();
    if (LstBusqueda->count() > 0) {
        LstBusqueda->setCurrentRow(0);
        // setCurrentRow does not send itemClicked, so the handler is called directly to copy the
        // description.
        LstBusqueda_Click();
    }
}

void BusquedaCodigo::TxtBusqueda_KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EnterEnTexto();
    } else if (key == Qt::Key_Escape) {
        TxtBusqueda->setText(QString());
        ObtieneCodigo(true);
    }
}

// Offers to create a row when the plus sign is on, the list is empty and the trimmed text has five
// or more characters. So "ab12" is reported at once, while "abc12" with no match brings up the
// question.
void BusquedaCodigo::EnterEnTexto()
{
    if (imgMas->isHidden() || LstBusqueda->count() > 0 || core::trim(TxtBusqueda->text()).size() <= 4) {
        ObtieneCodigo(true);
        return;
    }
    QString name = tabla_;
    // The longer prefixes go first: "v_ta_Zonas" becomes "Zonas", but taking off "ta_" first would
    // leave "v_Zonas", which no later prefix matches.
    for (const char16_t* prefix : {u"v_ta_", u"v_ma_", u"ta_", u"ma_"})
        name = core::replaceNoCase(name, prefix, u"");
    const int answer =
        ui::prompter().msgBox(name + QStringLiteral("\r\n") + QStringLiteral("Desea dar de alta un registro nuevo?"),
                              ui::vbYesNo, QStringLiteral("Aviso al operador"));
    if (answer == ui::vbYes)
        imgMas_Click();
    else
        ObtieneCodigo(true);
}

// The host's start position counts while the calendar shows and the text is long enough: 3 is kept
// for ten characters, but with two characters the caret stands at the end.
void BusquedaCodigo::TxtBusqueda_GotFocus()
{
    const int length = static_cast<int>(TxtBusqueda->text().size());
    if (calendarShows() && selStartInicial_ <= length)
        TxtBusqueda->setCursorPosition(selStartInicial_);
    else
        TxtBusqueda->setCursorPosition(length);
}

void BusquedaCodigo::LstBusqueda_Click()
{
    QListWidgetItem* item = LstBusqueda->currentItem();
    if (!item)
        return;
    // Must be set before setText, which runs TxtBusqueda_Change and Busqueda before it returns.
    // Without the flag that search would clear the list the user is choosing from.
    desdeLista_ = true;
    TxtBusqueda->setText(lookup::descriptionOfLine(item->text()));
}

void BusquedaCodigo::LstBusqueda_KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ObtieneCodigo(false);
}

// Backspace in the list shortens the text in the box, and the change starts a new search: "abcd"
// becomes "abc".
void BusquedaCodigo::LstBusqueda_KeyUp(int key)
{
    // As long as the trimmed text less one, counted from the text's own start: leading blanks stay.
    const qsizetype length = core::trim(TxtBusqueda->text()).size();
    if (key == Qt::Key_Backspace && length > 0)
        TxtBusqueda->setText(TxtBusqueda->text().left(length - 1));
}

// A selected line with text wins over the typed text. Without one the mark works as Enter in the
// box, so it may also lead to the question about a new row.
void BusquedaCodigo::IMGOK_Click()
{
    QListWidgetItem* item = LstBusqueda->currentItem();
    if (item && !core::trim(item->text()).isEmpty())
        ObtieneCodigo(false);
    else
        TxtBusqueda_KeyPress(Qt::Key_Return);
}

void BusquedaCodigo::ImgX_Click()
{
    TxtBusqueda->setText(QString());
    ObtieneCodigo(true);
}

void BusquedaCodigo::UserControl_KeyDown(int key)
{
    if (key != Qt::Key_Escape)
        return;
    TxtBusqueda->setText(QString());
    // If the box was empty already, setText fires nothing and a Buscar set by the host would stay,
    // so it is cleared here as well.
    Buscar.clear();
    ObtieneCodigo(true);
}

// Returning true keeps the event from the watched widget. Key presses are handled in a fixed
// order: the control's own Escape, then the search box, the day buttons, the list and the
// calendar's boxes.
bool BusquedaCodigo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        UserControl_KeyDown(key);
        if (watched == TxtBusqueda) {
            TxtBusqueda_KeyDown(key);
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                TxtBusqueda_KeyPress(key);
                // Consumed, because a line edit lets Enter travel on to its parents, where a
                // dialog could take it for its default button.
                return true;
            }
            if (key == Qt::Key_Down)
                return true;
            // Every other typed character goes through the date mask, which keeps it or swallows it.
            return forms::runKeyPress(*TxtBusqueda, *static_cast<QKeyEvent*>(event),
                                      [this](std::int16_t& ascii) { ClsDatosOk(*TxtBusqueda, ascii); });
        }
        if (const int day = OptDia_index(watched); day >= 0) {
            OptDia_KeyPress(day, key);
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (watched == LstBusqueda) {
            LstBusqueda_KeyPress(key);
            if (movesInList(key)) {
                // A line reached from the keyboard is chosen as a click chooses it.
                const int before = LstBusqueda->currentRow();
                // The list must move its current row before the two can be compared, so the key is
                // delivered here. A direct call to event bypasses event filters and cannot come
                // back to this one; the cast is needed because QListWidget makes event protected.
                static_cast<QObject*>(LstBusqueda)->event(event);
                if (LstBusqueda->currentRow() != before)
                    LstBusqueda_Click();
                return true;
            }
            return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        }
        // The month and year boxes: Escape has done its work above and goes no further.
        if (key == Qt::Key_Escape && inCalendarBoxes(watched))
            return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (const int day = OptDia_index(watched); day >= 0) {
            OptDia_DblClick(day);
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == LstBusqueda) {
        LstBusqueda_KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::FocusIn && watched == TxtBusqueda) {
        TxtBusqueda_GotFocus();
    } else if (event->type() == QEvent::MouseButtonPress && watched == TxtBusqueda) {
        // The caret stays where it is: any selection is dropped.
        TxtBusqueda->setCursorPosition(TxtBusqueda->cursorPosition());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == IMGOK)
            IMGOK_Click();
        else if (watched == ImgX)
            ImgX_Click();
        else if (watched == imgMas)
            imgMas_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void BusquedaCodigo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AplicarEstiloPlano();
    UserControl_Resize();
}

void BusquedaCodigo::AplicarEstiloPlano()
{
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::white);
    setPalette(own);
    setAutoFillBackground(true);
    TxtBusqueda->setFrame(false);
    QPalette box = TxtBusqueda->palette();
    box.setColor(QPalette::Base, Qt::white);
    box.setColor(QPalette::Text, Qt::black);
    TxtBusqueda->setPalette(box);
}

// A date binding sizes the control to fit the box and the calendar, while other bindings show the
// list. The row is then laid out from left to right: text box, accept mark, plus sign, cross.
void BusquedaCodigo::UserControl_Resize()
{
    if (dateBinding()) {
        const QSize wanted(Calendar->width(), TxtBusqueda->height() + Calendar->height());
        if (size() != wanted) {
            resize(wanted); // comes back here once with the new size
            return;
        }
        LstBusqueda->hide();
    } else {
        Calendar->hide();
        LstBusqueda->show();
    }
    const int width = sys::pixelsToTwipsX(this->width());
    const int height = sys::pixelsToTwipsY(this->height());
    // The box takes what the three images and 100 twips of gaps leave. Pixel rounding aside, a
    // width of 3930 gives 3930 - (195 + 195 + 200 + 100) = 3240; the accept mark then starts at
    // 3250, the plus sign at 3460 and the cross at 3665.
    const int boxWidth = width - (twipsWidth(ImgX) + twipsWidth(imgMas) + twipsWidth(IMGOK) + 100);
    place(TxtBusqueda, twipsLeft(TxtBusqueda), twipsTop(TxtBusqueda), boxWidth, twipsHeight(TxtBusqueda));
    const int okLeft = twipsLeft(TxtBusqueda) + boxWidth + 10;
    place(IMGOK, okLeft, twipsTop(IMGOK), twipsWidth(IMGOK), twipsHeight(IMGOK));
    const int plusLeft = okLeft + twipsWidth(IMGOK) + 10;
    place(imgMas, plusLeft, twipsTop(imgMas), twipsWidth(imgMas), twipsHeight(imgMas));
    place(ImgX, plusLeft + twipsWidth(imgMas) + 10, twipsTop(ImgX), twipsWidth(ImgX), twipsHeight(ImgX));
    place(LstBusqueda, 20, twipsTop(TxtBusqueda) + twipsHeight(TxtBusqueda) + 20, width - 40, height);
}
