/*
 * Shows the rows of a SQL statement in a dialog list with a search box for each column. configure
 * stores the settings; load or the first setVisible(true) then runs Form_Load, which opens the
 * recordset, lets Encolumnar build the columns and Leer read the rows, and settles the widths
 * last. anchos_ holds the column widths in twips, and fitting, layout and saving work from it.
 * rows_ lends the open recordset to the reading methods during a load. Form_Unload ends the cycle,
 * and CmdNueva_Click starts a new load from SqlOriginal.
 */
#include "lookup/frm_cons3.h"

#include "lookup/frm_cons3_commands.h"
#include "lookup/frm_cons3_layout.h"
#include "lookup/frm_cons3_twips.h"
#include "lookup/frm_cons3_widths.h"
#include "lookup/list_rows.h"

#include "forms/form_theme.h"
#include "forms/text_box_keys.h"
#include "forms/widget_colors.h"

#include "session/config_store.h"
#include "session/pass_over.h"

#include "db/db_dll.h"
#include "db/report_error.h"

#include "platform/ado/recordset.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/clock.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/prompter.h"

#include "core/ole_color.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/virtual_key.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTreeView>

#include <algorithm>

using namespace lookup::twips;

namespace {

constexpr long ErrItemNotFound = 3265;
// Both are virtual key codes, so they are compared with the result of core::virtualKeyCode and not
// with Qt::Key values.
constexpr int KeyEnter = 13;
constexpr int KeyF12 = 123;

const core::OleColor TitleStripColour = core::rgb(255, 192, 128);

QFont smallCalibri()
{
    QFont font(QStringLiteral("Calibri"));
    // The size has a fraction, which setPointSize, taking an int, would lose.
    font.setPointSizeF(8.25);
    return font;
}

QPushButton* button(QWidget* parent, const char16_t* name, const char16_t* caption)
{
    auto* b = new QPushButton(QString::fromUtf16(caption), parent);
    b->setObjectName(QString::fromUtf16(name));
    // Enter on a focused button presses that button; elsewhere it presses "&Aceptar".
    b->setAutoDefault(true);
    return b;
}

// The error handler for both step lists of a load, the one in Form_Load and the one readRows runs
// for each row. Its answer goes back to core::runSteps.
int reportLoadError(const core::VbError& error)
{
    return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("FORM_LOAD"));
}

// The field of that name; a missing field (3265) is none. A field follows its recordset's moves.
std::optional<ado::Field> fieldIfAny(const ado::Recordset& rows, const QString& name)
{
    try {
        return rows.Fields(name);
    } catch (const core::VbError& error) {
        if (error.number() == ErrItemNotFound)
            return std::nullopt;
        // Only the missing field counts as "none"; any other error goes on to the caller.
        throw;
    }
}

core::Currency asCurrency(const core::Variant& value)
{
    // Null is refused before the conversion, so an article without a stock figure raises an error
    // instead of passing for a stock of zero.
    if (value.isNull())
        throw core::VbError(94, QStringLiteral("Uso no válido de Null"));
    return value.toCurrency();
}

} // namespace

// The constructor only builds the controls. No statement runs until load or setVisible, which
// leaves the caller time for configure.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    buildControls();
    move(px(60), py(300));
    resize(px(7245), py(5115));
}

Lib_FrmCons3::~Lib_FrmCons3()
{
    // Covers a window destroyed without having been closed, so that its widths are still saved
    // when GrabarCfg asks for it. After a close, unloaded_ is already true and nothing runs twice.
    if (loaded_ && !unloaded_)
        Form_Unload();
}

void Lib_FrmCons3::buildControls()
{
    CmdNuevo = button(this, u"CmdNuevo", u"N&uevo");
    placeTwips(*CmdNuevo, 0, 0, 1095, 375);
    CmdNuevo->setFont(smallCalibri());
    CmdNuevo->setFlat(true);

    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    forms::setWidgetColor(*Label1, QPalette::Window, TitleStripColour);
    Label1->setFont(smallCalibri());
    placeTwips(*Label1, 1080, 0, 6135, 375);

    // Created after Label1, so Qt stacks it above the title strip it overlaps: 1680 to 3135 lies
    // within the label's 1080 to 7215.
    CmdTodos = button(this, u"CmdTodos", u"&Marcar");
    placeTwips(*CmdTodos, 1680, 0, 1455, 375);
    CmdTodos->setFont(smallCalibri());
    CmdTodos->setFlat(true);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    placeTwips(*picFields, 0, 360, 7200, 4215);

    // Box 0 exists from the start because Encolumnar, Form_Load and showEvent use CmbSearch[0]
    // without a test. picFields must already exist, since it becomes the box's parent.
    CmbSearch.append(newSearchBox(0));

    ListView1 = new QTreeView(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    list_ = new lookup::ListRows(ListView1);
    ListView1->setModel(list_);
    ListView1->setRootIsDecorated(false);
    // Lets the view take one row's height for all rows instead of measuring each, which matters in
    // long lists.
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A stretched last column would take a width of its own choosing and no longer match its entry
    // in anchos_.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSortIndicator(0, Qt::AscendingOrder);
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1_ColumnClick(column); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    placeTwips(*ListView1, 0, 360, 7335, 3495);
    // settingWidths_ is true while the code itself sets a width. Without that test, each
    // programmed change would write its pixel-rounded width back over the exact twips in anchos_.
    connect(ListView1->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // A column the user dragged keeps its new width (saved with the others when asked to).
        if (!settingWidths_ && column < static_cast<int>(anchos_.size()))
            anchos_[column] = sys::pixelsToTwipsX(size);
    });

    // A child of the window and not of picFields, because scrolling moves picFields and would
    // carry the bar along. Its steps and values are in twips.
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setSingleStep(480);
    HScroll1->setPageStep(480);
    placeTwips(*HScroll1, 0, 4200, 7215, 255);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    placeTwips(*Frame1, 15, 4560, 7080, 375);

    CmdAceptar = button(Frame1, u"CmdAceptar", u"&Aceptar");
    CmdAceptar->setDefault(true);
    placeTwips(*CmdAceptar, 323, 0, 1695, 375);
    CmdCancelar = button(Frame1, u"CmdCancelar", u"&Cancelar");
    CmdCancelar->setProperty("Cancel", true);
    placeTwips(*CmdCancelar, 2760, 0, 1695, 375);
    CmdNueva = button(Frame1, u"CmdNueva", u"&Nueva Busqueda");
    placeTwips(*CmdNueva, 5160, 0, 1695, 375);

    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });

    // The search boxes are not in this list: newSearchBox watches each one as it makes it,
    // including those Encolumnar adds later.
    for (QWidget* control :
         {static_cast<QWidget*>(CmdNuevo), static_cast<QWidget*>(CmdTodos), static_cast<QWidget*>(ListView1),
          static_cast<QWidget*>(CmdAceptar), static_cast<QWidget*>(CmdCancelar), static_cast<QWidget*>(CmdNueva)})
        watchKeys(*control);
}

// `index` must be the position the box is about to take in CmbSearch, because the change handler
// captures it by value and reports that number for the box's whole life.
QComboBox* Lib_FrmCons3::newSearchBox(int index)
{
    auto* box = new QComboBox(picFields);
    box->setObjectName(QStringLiteral("CmbSearch"));
    box->setProperty("index", index);
    box->setEditable(true);
    // Used as a text box: nothing is ever added to its drop-down list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    placeTwips(*box, 0, 0, 1815, 315);
    watchKeys(*box);
    connect(box, &QComboBox::editTextChanged, this, [this, index] { CmbSearch_Change(index); });
    return box;
}

void Lib_FrmCons3::watchKeys(QWidget& control)
{
    // The children are watched as well, since in an editable combo box the inner line edit holds
    // the focus and gets the keys. newSearchBox therefore calls setEditable before this; a child
    // created later would go unwatched.
    control.installEventFilter(this);
    for (QWidget* child : control.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool Lib_FrmCons3::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Not const: Form_KeyDown takes the code by reference and sets it to 0 when it has used
        // the key.
        int code = core::virtualKeyCode(key->key());
        const int shift = forms::shiftState(*key);
        // F12 is offered to the form before any control sees it. If the form leaves the code as it
        // was, the key goes on through the tests below.
        if (code == KeyF12) {
            Form_KeyDown(code, shift);
            if (code == 0)
                return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == ListView1)
            return ListView1_KeyDown(code, shift, key->text());
        if (const int box = searchBoxOf(watched); box >= 0) {
            // Returning true ends the event here; passed on, the same Enter could reach the dialog
            // and press its default button as well.
            if (code == KeyEnter) {
                CmdAceptar_Click();
                return true;
            }
            return CmbSearch_KeyDown(box, code);
        }
        break;
    }
    // Focus changes are only observed: both cases break to the base class, so the control still
    // gets the event and draws its cursor.
    case QEvent::FocusIn:
        if (const int box = searchBoxOf(watched); box >= 0)
            CmbSearch_GotFocus(box);
        break;
    case QEvent::FocusOut:
        if (const int box = searchBoxOf(watched); box >= 0)
            CmbSearch_LostFocus(box);
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Only copies values; nothing is read or shown. It has to come before the load, because Form_Load
// derives EsArticulos, TablaConsulta and the columns from sql.
void Lib_FrmCons3::configure(const lookup::ListWindowSettings& settings)
{
    StkNivel1 = settings.StkNivel1;
    StkNivel2 = settings.StkNivel2;
    StkNivel3 = settings.StkNivel3;
    StkNivel4 = settings.StkNivel4;
    MuestraStock = settings.MuestraStock;
    CfgUsaConsultaLIKE = settings.CfgUsaConsultaLIKE;
    OrdenarPorLwv = settings.OrdenarPorLwv;
    FiltroInicial = settings.FiltroInicial;
    CampoBusqueda = settings.CampoBusqueda;
    sql = settings.sql;
    gConnString = settings.gConnString;
    CampoDevuelto = settings.CampoDevuelto;
    CheckBoxes = settings.CheckBoxes;
    UsaCantidades = settings.UsaCantidades;
    ValoresDefault = settings.ValoresDefault;
    CmpsDevueltos = settings.CmpsDevueltos;
}

// Loads without showing, so a caller can look at the rows first. A later setVisible then finds
// loaded_ true and does not query again.
void Lib_FrmCons3::load()
{
    if (!loaded_)
        Form_Load();
}

void Lib_FrmCons3::clearChecks()
{
    if (!list_->checkable())
        return;
    for (int i = 0; i < list_->rows(); ++i)
        list_->setMarked(i, false);
}

void Lib_FrmCons3::setVisible(bool visible)
{
    // The load runs before the base class shows anything, so the window appears with its rows and
    // final widths.
    if (visible && !loaded_)
        Form_Load();
    QDialog::setVisible(visible);
}

void Lib_FrmCons3::Form_Load()
{
    // Set before the first step, so a load that stops half way still counts as loaded: it is not
    // repeated on show, and closing still unloads it.
    loaded_ = true;
    unloaded_ = false;
    const KorvaVinto2::Utilidades util;
    const auto applyTheme = [this] { ModGlobal::AplicarEstiloFormulario(*this, true, -1); };
    // UsarUDBC picks the connection for this load. Form_Unload sets it back to false, so it has to
    // be set again for a later load.
    DB_Dll& db = UsarUDBC ? ModGlobal::gDBConsultas() : ModGlobal::gDB();
    ado::Recordset rows;
    bool blank = false;

    // The steps are separate functions, so what they share travels in the captured `rows` and
    // `blank`. Each one tests `blank` for itself, because a return leaves only its own step.
    const bool completed = core::runSteps(reportLoadError,
                                          {
                                              [&] { EsArticulos = lookup::esArticulos(sql); },
                                              [&] {
                                                  // New lists rather than cleared ones: whoever still
                                                  // holds the earlier pointers keeps the earlier
                                                  // values.
                                                  valores_ = std::make_shared<QList<core::Variant>>();
                                                  cantidades_ = std::make_shared<QList<core::Variant>>();
                                              },
                                              [&] {
                                                  list_->clear();
                                                  QFont font = ListView1->font();
                                                  font.setBold(true);
                                                  font.setPointSize(10);
                                                  ListView1->setFont(font);
                                              },
                                              [&] {
                                                  blank = core::trim(sql).isEmpty();
                                                  // Without a statement the window is only prepared
                                                  // and themed; the later steps do nothing.
                                                  if (blank) {
                                                      util.PreparaFormulario(this, 0);
                                                      applyTheme();
                                                  }
                                              },
                                              [&] {
                                                  if (!blank)
                                                      sql += u' ';
                                              },
                                              [&] {
                                                  if (!blank)
                                                      TablaConsulta = lookup::tablaConsulta(sql);
                                              },
                                              [&] {
                                                  // Kept only the first time, with the blank just
                                                  // added. A reload from it therefore ends in two
                                                  // blanks however often it is repeated, as the stored
                                                  // text does not change.
                                                  if (!blank && SqlOriginal.isEmpty())
                                                      SqlOriginal = sql;
                                              },
                                              [&] {
                                                  if (!blank)
                                                      db.AbrirRecordset(sql, rows, nullptr, 0, 1, -1, true);
                                              },
                                              [&] {
                                                  if (!blank) {
                                                      ListView1->setProperty("CheckBoxes", CheckBoxes);
                                                      list_->setCheckable(CheckBoxes);
                                                  }
                                              },
                                              [&] {
                                                  if (blank)
                                                      return;
                                                  // rows_ borrows the local recordset. It is cleared
                                                  // before the recordset is closed and once more after
                                                  // the steps, so no pointer to a local stays behind.
                                                  rows_ = &rows;
                                                  Encolumnar();
                                              },
                                              [&] {
                                                  if (blank)
                                                      return;
                                                  rows_ = &rows;
                                                  Leer(1, 0);
                                              },
                                              [&] {
                                                  // Sorting waits until the rows are in: readRows
                                                  // fills cells by the index appendRow gave it, and a
                                                  // sort in between could move the row.
                                                  if (!blank)
                                                      setListSorted(OrdenarPorLwv);
                                              },
                                              [&] {
                                                  // Setting the text raises editTextChanged, so the
                                                  // first filter takes the same path through
                                                  // CmbSearch_Change as typed text.
                                                  if (!blank && !core::trim(FiltroInicial).isEmpty())
                                                      CmbSearch[0]->setEditText(FiltroInicial);
                                              },
                                              [&] {
                                                  rows_ = nullptr;
                                                  if (!blank)
                                                      db.CierraRecordset(rows);
                                              },
                                              [&] {
                                                  // The three width steps depend on their order:
                                                  // widths are fitted to the contents, saved widths
                                                  // then replace them, and CalcularAncho lays out
                                                  // boxes and window from the final anchos_.
                                                  if (!blank)
                                                      fitColumnsToContents();
                                              },
                                              [&] {
                                                  if (!blank)
                                                      CargarAnchosColumnas();
                                              },
                                              [&] {
                                                  if (!blank)
                                                      CalcularAncho();
                                              },
                                              [&] {
                                                  if (!blank)
                                                      util.PreparaFormulario(this, 0);
                                              },
                                              [&] {
                                                  if (!blank)
                                                      applyTheme();
                                              },
                                          });
    rows_ = nullptr;
    // The theme is the last step, so a load that stopped early has not reached it; it is applied
    // here instead.
    if (!completed)
        ModGlobal::runPassingOver({applyTheme});
}

void Lib_FrmCons3::Encolumnar()
{
    const ado::Recordset& rows = *rows_;
    const bool article = lookup::articleView(sql);
    const QFontMetrics metrics(font());
    QStringList titles;
    // Titles and widths start empty on each load, so a reload does not add its columns to those of
    // the load before.
    anchos_.clear();
    list_->setTitles({});
    try {
        const long count = rows.Fields().Count();
        int tab = CmbSearch[0]->property("TabIndex").toInt();
        for (long i = 0; i < count; ++i) {
            const ado::Field field = rows.Fields(i);
            if (i > 0) {
                // Boxes from an earlier load are used again; only positions beyond the present
                // count get a new one. With one box and four fields, three are created.
                if (i >= CmbSearch.size())
                    CmbSearch.append(newSearchBox(static_cast<int>(i)));
                CmbSearch[i]->setProperty("TabIndex", tab + 1);
                QWidget::setTabOrder(CmbSearch[i - 1], CmbSearch[i]);
                ++tab;
            }
            // DataField keeps the field's real name, which the title below may not: a price column
            // takes its title from the configuration.
            CmbSearch[i]->setProperty("DataField", field.Name());
            CmbSearch[i]->setVisible(true);
            const int letters = lookup::columnLetters(field.Type(), field.DefinedSize(), article, ValoresDefault);
            QString title = field.Name();
            if (article) {
                if (const auto key = lookup::priceTitleKey(field.Name()))
                    title = ModGlobal::Cfg(*key);
            }
            titles.append(title);
            // The width is that of a row of "X" in the window's font. Ten letters of 7 pixels are
            // 70 pixels, which at 96 dots per inch and 15 twips to the pixel makes 1050 twips.
            anchos_.push_back(sys::pixelsToTwipsX(metrics.horizontalAdvance(QString(letters, u'X'))));
        }
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(error.description(), ui::vbOKOnly);
    }
    // Placed after the catch, so an error half way still shows the columns described so far. The
    // titles come before the widths because a width can only be set on a column that exists.
    list_->setTitles(titles);
    for (int i = 0; i < static_cast<int>(anchos_.size()); ++i)
        applyColumnWidth(i);
}

core::Variant Lib_FrmCons3::stockColour(const std::optional<ado::Field>& puntoPedido,
                                        const std::optional<ado::Field>& stock) const
{
    // With either field missing the result is an empty variant, which readRows takes as "no
    // colour".
    if (!puntoPedido || !stock)
        return {};
    switch (lookup::stockLevel(asCurrency(puntoPedido->Value()), asCurrency(stock->Value()))) {
    case 1: return StkNivel1;
    case 2: return StkNivel2;
    case 3: return StkNivel3;
    default: return StkNivel4;
    }
}

void Lib_FrmCons3::Leer(long, int)
{
    ado::Recordset& rows = *rows_;
    // A freshly opened recordset stands at Bof only when it has no rows, so there is nothing to
    // read or select.
    if (rows.Bof())
        return;
    // The fields every row reads by name, found once.
    std::optional<ado::Field> puntoPedido, stock, returned;
    // Each lookup is a step of its own and is made only when needed: the stock fields for an
    // article list, the returned field for check boxes.
    ModGlobal::runPassingOver({
        [&] {
            if (EsArticulos)
                puntoPedido = fieldIfAny(rows, QStringLiteral("PUNTOPEDIDO"));
        },
        [&] {
            if (EsArticulos)
                stock = fieldIfAny(rows, QStringLiteral("Stock"));
        },
        [&] {
            if (CheckBoxes)
                returned = fieldIfAny(rows, CampoDevuelto);
        },
    });
    readRows(rows, puntoPedido, stock, returned);
    // A reload may find a row already current; the first row is chosen only when there is none,
    // and an empty list keeps none.
    if (list_->rows() > 0 && currentRow() < 0)
        setCurrentRow(0);
}

void Lib_FrmCons3::readRows(ado::Recordset& rows, const std::optional<ado::Field>& puntoPedido,
                            const std::optional<ado::Field>& stock, const std::optional<ado::Field>& returned)
{
    const KorvaVinto2::Utilidades util;
    const bool colouring = core::equalsNoCase(MuestraStock, u"SI") && EsArticulos;
    // A local guard: it lives until the function returns, so it spans the whole reading, including
    // a stop after an error.
    const lookup::ListRows::Filling filling(*list_);
    list_->reserve(list_->rows() + static_cast<int>(rows.RecordCount()));
    int row = -1;
    core::Variant colour;

    // Built once and run again for each row, which is why `row` and `colour` live outside the
    // steps. MoveNext comes last, so the recordset leaves a row only after its cells are written.
    const std::vector<core::Step> steps{
        [&] { colour = EsArticulos ? stockColour(puntoPedido, stock) : core::Variant(); },
        [&] { row = list_->appendRow(); },
        [&] { list_->setText(row, 0, core::trim(util.ValorCampo(rows.Fields(0).Value()).toText())); },
        [&] {
            if (!CheckBoxes || !returned)
                return;
            const core::Variant value = returned->Value();
            // A null key leaves the row unmarked; its text is not even compared with
            // ValoresDefault.
            list_->setMarked(row, !value.isNull() && lookup::preMarked(ValoresDefault, value.toText()));
        },
        [&] {
            const long fieldCount = rows.Fields().Count();
            // Starts at 1 because column 0 is already written, trimmed and without FormatoCodigo.
            for (long i = 1; i < fieldCount; ++i)
                list_->setText(row, static_cast<int>(i),
                               util.FormatoCodigo(util.ValorCampo(rows.Fields(i).Value()).toText()));
            // A result with a single field is not coloured, nor is a row whose level has no colour
            // configured.
            if (fieldCount < 2 || !colouring || core::trim(colour.toText()).isEmpty())
                return;
            ModGlobal::runPassingOver(
                {[&] { list_->setColour(row, forms::toQColor(static_cast<core::OleColor>(colour.toInt64()))); }});
        },
        [&] { rows.MoveNext(); },
    };
    // A step that fails is reported; leaving stops the reading, keeping the rows read so far.
    while (!rows.Eof()) {
        if (!core::runSteps(reportLoadError, steps))
            break;
    }
}

void Lib_FrmCons3::applyColumnWidth(int column)
{
    // setColumnWidth raises sectionResized before it returns, so the flag needs to be up only
    // around the call.
    settingWidths_ = true;
    ListView1->setColumnWidth(column, px(anchos_[column]));
    settingWidths_ = false;
}

void Lib_FrmCons3::setColumnWidths(const std::vector<double>& widths)
{
    anchos_ = widths;
    for (int i = 0; i < static_cast<int>(anchos_.size()) && i < list_->columnCount(); ++i)
        applyColumnWidth(i);
}

// Measures each column by letting the view resize it, then lets lookup::fittedColumnWidths settle
// the widths from the present ones, the measured ones and the screen.
void Lib_FrmCons3::fitColumnsToContents()
{
    // Measuring lays out the text of many rows of every column; a list that fits keeps its letter widths anyway.
    if (lookup::fitsOnScreen(anchos_, screenWidth()))
        return;
    constexpr int Margin = 12;
    std::vector<double> needed;
    for (int i = 0; i < static_cast<int>(anchos_.size()) && i < list_->columnCount(); ++i) {
        settingWidths_ = true;
        ListView1->resizeColumnToContents(i);
        settingWidths_ = false;
        // The margin is added in pixels before the conversion: a column of 100 pixels counts as
        // 112, or 1680 twips at 96 dots per inch.
        needed.push_back(sys::pixelsToTwipsX(ListView1->columnWidth(i) + Margin));
    }
    anchos_ = lookup::fittedColumnWidths(anchos_, needed, screenWidth());
    // Needed for each column, even one whose entry did not change, because the measuring above
    // left the view at its content widths.
    for (int i = 0; i < static_cast<int>(anchos_.size()) && i < list_->columnCount(); ++i)
        applyColumnWidth(i);
}

void Lib_FrmCons3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Keys go to the list from the start, so that Space ticks its current row and typed letters search; no
    // button holds the focus to be pressed by them.
    if (list_->rows() == 0) {
        CmbSearch[0]->setFocus();
        return;
    }
    if (currentRow() < 0)
        setCurrentRow(0);
    ListView1->setFocus();
}

// Spreads one computed layout over the controls: box i takes the place and width of column i, so a
// change in anchos_ reaches the boxes only when this runs again.
void Lib_FrmCons3::CalcularAncho()
{
    const lookup::ListLayout layout = lookup::calcularAncho(anchos_, screenWidth());
    for (std::size_t i = 0; i < layout.boxes.size() && i < static_cast<std::size_t>(CmbSearch.size()); ++i) {
        setLeft(*CmbSearch[static_cast<int>(i)], layout.boxes[i].left);
        setWidth(*CmbSearch[static_cast<int>(i)], layout.boxes[i].width);
    }
    setWidth(*ListView1, layout.listWidth);
    setWidth(*picFields, static_cast<double>(layout.pictureWidth));
    setWidth(*HScroll1, layout.scrollWidth);
    // The maximum is in twips like anchos_, since HScroll1_Change converts the bar's value to
    // pixels.
    HScroll1->setMaximum(static_cast<int>(layout.scrollMaximum));
    // Changing the window's width leads to a resizeEvent, at the latest when the window is shown,
    // and Form_Resize then sets the widths of picFields, ListView1 and HScroll1 from the window's.
    setOuterWidth(*this, layout.windowWidth);
}

// The answer counts from 1, and 0 means no such title, so selectedCell takes 1 off before reading.
// Titles are compared trimmed and without regard to case, and the first match wins.
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const
{
    const QString wanted = core::trim(Columna);
    const QStringList& titles = list_->titles();
    for (int i = 0; i < titles.size(); ++i) {
        if (core::equalsNoCase(core::trim(titles[i]), wanted))
            return i + 1;
    }
    return 0;
}

QString Lib_FrmCons3::selectedCell(const QString& title) const
{
    const int row = currentRow();
    const int k = IndiceColumna(title);
    // No current row and no such column both give an empty text, which a caller cannot tell from
    // an empty cell.
    if (row < 0 || k == 0)
        return {};
    return list_->text(row, k - 1).toString();
}

int Lib_FrmCons3::currentRow() const
{
    const QModelIndex current = ListView1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Lib_FrmCons3::setCurrentRow(int row)
{
    ListView1->setCurrentIndex(list_->index(row, 0));
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize()
{
    // The window's outer size, as the layout's figures count it.
    const int height = sys::pixelsToTwipsY(frameGeometry().height());
    const int width = sys::pixelsToTwipsX(frameGeometry().width());
    // The order matters, since later steps read sizes set by earlier ones. With an outer height of
    // 5115 and both Frame1 and its buttons 375 high, picFields gets 4260, ListView1 3285, Frame1 a
    // top of 4220 and HScroll1 one of 3885, before rounding to pixels.
    ModGlobal::runPassingOver({
        [&] { setHeight(*picFields, height - heightOf(*Frame1) - 480); },
        [&] { setHeight(*ListView1, heightOf(*picFields) - heightOf(*Frame1) - 600); },
        [&] {
            setWidth(*picFields, width - 120);
            setWidth(*ListView1, widthOf(*picFields) - 20);
        },
        [&] { setTop(*Frame1, height - heightOf(*Frame1) - 520); },
        [&] {
            setTop(*HScroll1, heightOf(*picFields) - heightOf(*HScroll1) - 120);
            setWidth(*HScroll1, width - 120);
        },
        [&] {
            setLeft(*Frame1, 0);
            setWidth(*Frame1, width);
        },
        [&] {
            setLeft(*CmdAceptar, leftOf(*Frame1) + 100);
            // Accept stays at the left, cancel in the middle and the new search at the right. In a
            // width of 7245, with buttons of 1695, cancel starts at 2775 and the new search at
            // 5400.
            setLeft(*CmdCancelar, (widthOf(*Frame1) - widthOf(*CmdCancelar)) / 2.0);
            setLeft(*CmdNueva, widthOf(*Frame1) - (widthOf(*CmdCancelar) + 150));
        },
        [&] {
            // The rest is for a window without the new-search button, where two buttons share the
            // strip.
            if (!CmdNueva->isHidden())
                return;
            // Two buttons of 1695 and 400 of spacing need 3790; in a narrower frame both are
            // halved and set at the two ends. Otherwise cancel moves to the place of the hidden
            // button.
            if (widthOf(*CmdAceptar) + widthOf(*CmdCancelar) + 400 > widthOf(*Frame1)) {
                setWidth(*CmdAceptar, widthOf(*CmdAceptar) / 2.0);
                setWidth(*CmdCancelar, widthOf(*CmdAceptar));
                setLeft(*CmdAceptar, leftOf(*Frame1) + 100);
                setLeft(*CmdCancelar, widthOf(*Frame1) - (widthOf(*CmdCancelar) + 150));
                setLeft(*CmdNueva, leftOf(*CmdCancelar));
            } else {
                setLeft(*CmdCancelar, leftOf(*CmdNueva));
            }
        },
        [&] {
            setWidth(*Label1, widthOf(*ListView1) - widthOf(*CmdNuevo));
            // "&Marcar" lies on the title strip: the title is centred in the part of the strip it leaves free.
            Label1->setContentsMargins(std::max(0, CmdTodos->geometry().right() + 1 - Label1->x()), 0, 0, 0);
        },
    });
}

void Lib_FrmCons3::HScroll1_Change()
{
    // Scrolling shifts the whole panel to the left, so boxes and columns stay aligned. A value of
    // 480 is 32 pixels at 96 dots per inch; the vertical place is kept.
    picFields->move(-px(HScroll1->value()), picFields->y());
}

void Lib_FrmCons3::closeEvent(QCloseEvent* event)
{
    // Accept and cancel only hide the window, whether or not Qt closes a dialog that is done.
    if (finishing_) {
        QDialog::closeEvent(event);
        return;
    }
    if (loaded_ && !unloaded_)
        Form_Unload();
    // What the unloaded window gives when read again: a fresh load's nothing and empty collections.
    valorDevuelto_ = QString();
    valores_ = std::make_shared<QList<core::Variant>>();
    cantidades_ = std::make_shared<QList<core::Variant>>();
    // QDialog::closeEvent rejects a visible dialog in its turn. closing_ is true only during that
    // call, so code reached through it can tell a close from a plain cancel.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

void Lib_FrmCons3::Form_Unload()
{
    // Set first, so a failure while saving does not make closeEvent or the destructor run the
    // unload again.
    unloaded_ = true;
    UsarUDBC = false;
    try {
        // A VbError is shown here and goes no further, because the destructor also calls this
        // method and an exception leaving a destructor ends the program.
        if (GrabarCfg)
            GrabarAnchosColumnas();
        list_->clear();
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(error.description(), ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
}

void Lib_FrmCons3::CargarAnchosColumnas()
{
    if (!lookup::columnWidthFileExists())
        return;
    // The new name stays in TablaConsulta, so GrabarAnchosColumnas later saves under the name the
    // widths are read from, and CmdNuevo_Click passes it on too.
    if (core::equalsNoCase(TablaConsulta, u"Stk_ma_articulos"))
        TablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
    // Starts from the present widths, which applySavedWidths then changes in the copy. anchos_ is
    // replaced only when the whole set goes through setColumnWidths.
    std::vector<double> widths = anchos_;
    lookup::applySavedWidths(TablaConsulta, widths);
    setColumnWidths(widths);
}

void Lib_FrmCons3::GrabarAnchosColumnas()
{
    lookup::saveWidths(TablaConsulta, anchos_);
}

void Lib_FrmCons3::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode != KeyF12 || !EsArticulos)
        return;
    // Tells eventFilter that the key is used up. It comes before the row test, so on an article
    // list F12 is swallowed even when no row is current.
    KeyCode = 0;
    // With no row there is no article to name.
    if (currentRow() < 0)
        return;
    // Both values are found by column title, so a statement that does not select one of these
    // columns gives an empty text for it.
    const QString code = selectedCell(QStringLiteral("idarticulo"));
    const QString description = selectedCell(QStringLiteral("Descripcion"));
    if (ui::prompter().msgBox(lookup::missingStockQuestion(code, description), ui::vbQuestion + ui::vbYesNo,
                              QStringLiteral("Atención!"))
        != ui::vbYes)
        return;
    // Reached only after a yes. A database error is reported and the window stays open with its
    // rows.
    try {
        lookup::insertMissingArticle(code, description, sys::clock().now());
    } catch (const core::VbError& error) {
        ModGlobal::ReportaError(error, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Form_KeyDown"));
    }
}

void Lib_FrmCons3::CmdNuevo_Click()
{
    ModGlobal::runPassingOver({[&] { lookup::startMaintenanceProgram(TablaConsulta); }});
}

void Lib_FrmCons3::CmdNueva_Click()
{
    ModGlobal::runPassingOver({
        [&] { sql = SqlOriginal; },
        [&] { Form_Load(); },
        [&] { CmbSearch[0]->setFocus(); },
    });
}

namespace lookup {

// Has to run before a list window is asked for through lookupWindowMakers. Each call of the stored
// maker creates a new window, which the receiver owns through the unique_ptr.
void registerListWindow()
{
    lookupWindowMakers().list = [] { return std::make_unique<Lib_FrmCons3>(); };
}

} // namespace lookup
