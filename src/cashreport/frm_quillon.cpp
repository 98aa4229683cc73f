/*
 * Builds the cash report window's controls by hand, at positions given in twips, and connects
 * their signals to the window's handlers. One constructor sets up just the bare window; the other
 * delegates to it, then builds and connects, in that order, because connecting needs the control
 * pointers filled in. Small helpers create, name and place the controls, and a final layout step
 * shares the height between the report options and the tabbed box under them. An event filter on
 * each tab page keeps its list fitted to the box whenever the page is resized.
 */
#include "cashreport/frm_quillon.h"

#include "cashreport/check_list_box.h"

#include "toolbar/tbar_rep.h"

#include "forms/control_array.h"
#include "session/status_bar.h"

#include "platform/sys/screen_metrics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The tab strip of the tabbed box: the places of a tab's controls count from the box's top edge.
constexpr int TabStripTwips = 300;

// The tabbed box and the lists on its pages, in the box.
constexpr int TabBoxHeightTwips = 1860;
constexpr int ListTopTwips = 570;
// The list ends at 570 + 1185 = 1755 of the box's 1860 twips, which leaves a margin of 105 below
// it.
constexpr int ListHeightTwips = 1185;

// The options of "Opciones de Reporte": the first row's top, the rows' pitch and the frame's margin below the last.
constexpr int FirstOptionTwips = 240;
constexpr int OptionPitchTwips = 240;
// Taller than the pitch, so neighbouring rows overlap by 15 twips.
constexpr int OptionHeightTwips = 255;
constexpr int OptionsFrameMarginTwips = 120;
// The frame's height with all nine options showing: the last row starts at 240 + 8 * 240 = 2160,
// and 2160 + 255 + 120 = 2535. A change to the number of options or to the pitch has to be carried
// over here, or arrangeOptions shifts the tabbed box.
constexpr int OptionsFrameHeightTwips = 2535;

// Coordinates are twips relative to the control's parent, converted to pixels here.
void place(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(sys::twipsToPixels(left, top, width, height));
}

// Returns the pointer it was given with its concrete type, so a control can be created, named and
// assigned in one expression.
template <class Control>
Control* named(Control* control, const char16_t* name)
{
    control->setObjectName(QString::fromUtf16(name));
    return control;
}

// Leaves the box without a position; arrangeOptions gives it its row.
QCheckBox* option(QGroupBox* frame, const char16_t* name, const char16_t* caption)
{
    return named(new QCheckBox(QString::fromUtf16(caption), frame), name);
}

// The look of the two list titles: centred, small italic serif on a lilac ground.
QLabel* listTitle(QWidget* page, const char16_t* name, const char16_t* caption, int top)
{
    auto* label = named(new QLabel(QString::fromUtf16(caption), page), name);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(8.25);
    font.setItalic(true);
    label->setFont(font);
    // A label doesn't paint its own background by default; without this the lilac set in the
    // palette would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 255));
    label->setPalette(palette);
    // The caller's top counts from the box's edge, so 360 becomes 60 on the page.
    place(*label, 15, top - TabStripTwips, 8040, 255);
    return label;
}

// The page's list keeps the margin the design leaves under it at the tabbed box's bottom edge. The page begins
// below the tab strip as the style draws it, which may be taller than the design's, so the list ends where that
// margin begins rather than at its design height.
class ListAboveTabBoxBottom : public QObject {
public:
    // The list is the filter's parent and so owns it, while the watched object is the page, whose
    // size changes when the tabbed box lays it out.
    ListAboveTabBoxBottom(CheckListBox& list, QTabWidget& box) : QObject(&list), list_(list), box_(box)
    {
        list.parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == list_.parentWidget()) {
            const int margin = sys::twipsToPixelsY(TabBoxHeightTwips - ListTopTwips - ListHeightTwips);
            // Measured from the box's real bottom edge and then mapped into the page, so the
            // height of the tab strip drops out. mapFrom needs the box among the page's ancestors,
            // which holds once addTab has taken the page in.
            const int bottom = list_.parentWidget()->mapFrom(&box_, QPoint(0, box_.height() - margin)).y();
            // Just the height changes; the clamp keeps it from going negative when the page starts
            // too low in the box.
            list_.resize(list_.width(), std::max(0, bottom - list_.y()));
        }
        // The page still has to handle its own resize, so the event is passed on.
        return false;
    }

private:
    CheckListBox& list_;
    QTabWidget& box_;
};

CheckListBox* checkList(QWidget* page, QTabWidget& box, const char16_t* name)
{
    auto* list = named(new CheckListBox(page), name);
    place(*list, 15, ListTopTwips - TabStripTwips, 8040, ListHeightTwips);
    // Not a leak: the list deletes it as its child.
    new ListAboveTabBoxBottom(*list, box);
    return list;
}

QPushButton* smallButton(QWidget* page, const char16_t* name, const char16_t* caption, const char16_t* tip, int left)
{
    auto* button = named(new QPushButton(QString::fromUtf16(caption), page), name);
    button->setToolTip(QString::fromUtf16(tip));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press this one.
    button->setAutoDefault(false);
    place(*button, left, 315 - TabStripTwips, 465, 255);
    return button;
}

} // namespace

// Every control pointer stays null after this constructor, so nothing may touch the controls until
// buildControls has run.
FrmQuillon::FrmQuillon(ControlsAfterLogin)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmQuillon"));
    setWindowTitle(QStringLiteral("Reportes de Caja"));
    setFixedSize(sys::twipsToPixelsX(8235), sys::twipsToPixelsY(6810));
}

FrmQuillon::FrmQuillon(QWidget* parent) : FrmQuillon(ControlsAfterLogin{})
{
    // The delegated constructor passed no parent. The flags are handed over again because
    // setParent(parent) alone would clear them and embed the dialog in its parent instead of
    // leaving it a window.
    setParent(parent, windowFlags());
    buildControls();
    connectControls();
}

void FrmQuillon::connectControls()
{
    connect(TBarRep1, &TBarRep::click, this, &FrmQuillon::TBarRep1_click);
    // Also fires when code changes the current index, for instance when the first item goes into
    // the empty combo, not just on the user's choice.
    connect(cboUnegocio, &QComboBox::currentIndexChanged, this, [this] { cboUnegocio_Click(); });
    connect(cmdTodo, &QPushButton::clicked, this, &FrmQuillon::cmdTodo_Click);
    connect(cmdNada, &QPushButton::clicked, this, &FrmQuillon::cmdNada_Click);
    // A box's click runs whenever its value changes, by the user or by code (templates, configured reports).
    connect(chkFiltroCpte, &QCheckBox::stateChanged, this, &FrmQuillon::chkFiltroCpte_Click);
    connect(ChkSinTrf, &QCheckBox::stateChanged, this, &FrmQuillon::ChkSinTrf_Click);
    connectDateFieldsAndTemplates();
}

void FrmQuillon::buildControls()
{
    TBarRep1 = named(new TBarRep(this), u"TBarRep1");
    // Uses the window's object name as the key, so the name must be set before the controls are
    // built.
    TBarRep1->loadDesign(objectName());
    place(*TBarRep1, -120, 0, 8295, 855);

    Frame1 = named(new QGroupBox(this), u"Frame1");
    place(*Frame1, 0, 960, 8160, 900);
    const char16_t* dateCaptions[] = {u"Fecha desde", u"Fecha Hasta"};
    const char16_t* dateFields[] = {u"fecha_desde", u"fecha_hasta"};
    for (int i = 0; i < 2; ++i) {
        const int top = i == 0 ? 255 : 480;
        Label2[i] = named(new QLabel(QString::fromUtf16(dateCaptions[i]), Frame1), u"Label2");
        Label2[i]->setProperty("index", i);
        place(*Label2[i], 120, top, 1095, 255);
        txtfields[i] = named(new QLineEdit(Frame1), u"txtfields");
        txtfields[i]->setProperty("index", i);
        txtfields[i]->setProperty("DataField", QString::fromUtf16(dateFields[i]));
        forms::setTag(*txtfields[i], QStringLiteral("FECHA"));
        forms::setMaxLength(*txtfields[i], 10);
        place(*txtfields[i], 1320, top, 1095, 285);
    }
    Label8 = named(new QLabel(QStringLiteral("Unidad de Negocio...: "), Frame1), u"Label8");
    place(*Label8, 3675, 255, 1710, 270);
    cboUnegocio = named(new QComboBox(Frame1), u"cboUnegocio");
    place(*cboUnegocio, 5370, 165, 2640, 315);
    Label9 = named(new QLabel(QStringLiteral("Caja...........................:"), Frame1), u"Label9");
    place(*Label9, 3675, 585, 1650, 240);
    cboCaja = named(new QComboBox(Frame1), u"cboCaja");
    place(*cboCaja, 5370, 510, 2640, 315);

    FrmPlantilla = named(new QFrame(this), u"FrmPlantilla");
    FrmPlantilla->setFrameShape(QFrame::NoFrame);
    place(*FrmPlantilla, 4920, 120, 3135, 615);
    TbarPlantilla = named(new QToolBar(FrmPlantilla), u"TbarPlantilla");
    place(*TbarPlantilla, 600, 0, 1935, 660);
    // The drop-down button sits on the toolbar's top edge, above the template combo.
    auto* boton = named(new QToolButton(TbarPlantilla), u"Plantilla");
    boton->setText(QStringLiteral("  Aplicar Plantilla   "));
    boton->setToolTip(QStringLiteral("Selector de Plantillas"));
    boton->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu doesn't take ownership, so the button is made the menu's parent to have it deleted
    // along with it.
    auto* menu = new QMenu(boton);
    for (const char16_t* key : {u"Aplicar", u"Grabar", u"Eliminar"})
        menu->addAction(QString::fromUtf16(key))->setObjectName(QString::fromUtf16(key));
    boton->setMenu(menu);
    // The button is a plain child of the toolbar, not added through addWidget, so the bar's own
    // layout leaves this position alone.
    place(*boton, 0, 0, 1935, 240);
    CboPlantilla = named(new QComboBox(FrmPlantilla), u"CboPlantilla");
    // Must come before setEditText, which has no effect on a combo that isn't editable.
    CboPlantilla->setEditable(true);
    CboPlantilla->setEditText(QStringLiteral("General"));
    place(*CboPlantilla, 0, 240, 3135, 315);
    // The frame stands over the report toolbar: only its two controls hide the items under it.
    FrmPlantilla->setMask(QRegion(CboPlantilla->geometry())
                          + QRegion(boton->geometry().translated(TbarPlantilla->pos())));
    FrmPlantilla->raise();

    Frame2 = named(new QGroupBox(QStringLiteral("Opciones de Reporte"), this), u"Frame2");
    chkresumido = option(Frame2, u"chkresumido", u"REPORTE RESUMIDO (Totaliza por medio de pago)");
    ChkSaldoInicial = option(Frame2, u"ChkSaldoInicial",
                             u"CON SALDO INICIAL (Recomendado, si no selecciona esta opcion, el saldo sera del "
                             u"periodo solicitado)");
    ChkTotales = option(Frame2, u"ChkTotales", u"CON TOTALES DIARIOS (Muestra un subtotal por dia - medio de pago)");
    ChkSoloCobranzas =
        option(Frame2, u"ChkSoloCobranzas", u"SOLO COBRANZAS  (muestra solamente las cobranzas CB y CBCT)");
    chkDetallevtas = option(Frame2, u"chkDetallevtas",
                            u"&CON DETALLE DE VENTA (Agrega una hoja con un resumen de los articulos vendidos)");
    chkFiltroCpte = option(Frame2, u"chkFiltroCpte",
                           u"&FILTRAR COMPROBANTES      (Permite filtrar los comprobantes a incluir en el reporte)");
    ChkSinProforma =
        option(Frame2, u"ChkSinProforma", u"&NO INCLUIR PROFORMAS  (no tiene en cuenta los comprobantes proformas)");
    ChkSoloProformas = option(Frame2, u"ChkSoloProformas", u"&SOLO PROFORMAS  (solo los comprobantes proformas)");
    ChkSinTrf =
        option(Frame2, u"ChkSinTrf", u"&NO INCLUIR TRANSFERENCIAS (No muestra las transferencias a otras cajas)");

    SSTab1 = named(new QTabWidget(this), u"SSTab1");
    // Created without a parent; addTab hands the page to the tabbed box.
    auto* medios = new QWidget;
    Label1 = listTitle(medios, u"Label1", u"Medios de Pago a Incluir", 360);
    LstCpte = checkList(medios, *SSTab1, u"LstCpte");
    SSTab1->addTab(medios, QStringLiteral("Medios de Pago"));
    auto* comprobantes = new QWidget;
    Label3 = listTitle(comprobantes, u"Label3", u"Comprobantes a Incluir", 330);
    lstCptes = checkList(comprobantes, *SSTab1, u"lstCptes");
    // Both buttons lie over the right end of the title's strip. They are created after Label3, so
    // they stack above it and stay clickable.
    cmdTodo = smallButton(comprobantes, u"cmdTodo", u"+", u"Seleccionar Todo", 6870);
    cmdNada = smallButton(comprobantes, u"cmdNada", u"-", u"Deseleccionar Todo", 7350);
    SSTab1->addTab(comprobantes, QStringLiteral("Comprobantes"));

    sbStatusBar = named(new StatusBarPanels(this), u"sbStatusBar");
    sbStatusBar->setSizeGripEnabled(false);
    place(*sbStatusBar, 0, 6435, 8235, 375);
    // Comes last because it gives Frame2 and SSTab1 their geometry, which isn't set above, and
    // needs all the options to exist.
    arrangeOptions();
}

// Has to run again after an option is hidden or shown. With two hidden, the frame shrinks from
// 2535 to 2055 twips, and the 480 freed move the tabbed box from 4560 up to 4080 and stretch it
// from 1860 to 2340. Its bottom edge stays at 6420, just above the status bar at 6435.
void FrmQuillon::arrangeOptions()
{
    // A hidden option gives its row to the options below it, and the tabbed box, moving up as far, takes the room.
    int top = FirstOptionTwips;
    // The order of this list is the order of the rows on screen.
    for (QCheckBox* box : {chkresumido, ChkSaldoInicial, ChkTotales, ChkSoloCobranzas, chkDetallevtas, chkFiltroCpte,
                           ChkSinProforma, ChkSoloProformas, ChkSinTrf}) {
        // isHidden tells whether the option itself was hidden; isVisible would be false for all of
        // them until the window is shown.
        if (box->isHidden())
            continue;
        place(*box, 120, top, 7935, OptionHeightTwips);
        top += OptionPitchTwips;
    }
    // The loop leaves top one pitch past the last row, hence the step back before adding that
    // row's height and the margin.
    const int frameHeight = top - OptionPitchTwips + OptionHeightTwips + OptionsFrameMarginTwips;
    const int freed = OptionsFrameHeightTwips - frameHeight;
    place(*Frame2, 0, 1920, 8175, frameHeight);
    // The resize reaches the pages too, where ListAboveTabBoxBottom passes the extra height on to
    // the lists.
    place(*SSTab1, 0, 4560 - freed, 8175, TabBoxHeightTwips + freed);
}
