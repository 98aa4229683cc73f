/*
 * Checks the window's layout first as designed and then as a user sees it after loading. The
 * design tests build a bare FrmQuillon and compare each control's place, in twips at 15 to the
 * pixel, with a table. The later tests load the window for ANA or LUIS, show it and let pending
 * layouts finish before they measure, since hidden proforma options move the rows, the frame and
 * the tabbed box. The list tests then walk through the entries with the keys and check that none
 * is cut off or runs under the status bar.
 */
#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"

#include "forms/control_array.h"
#include "forms/control_kind.h"
#include "session/status_bar.h"
#include "toolbar/tbar_rep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A control's kind, caption and place in twips in its container (at 15 twips per pixel).
struct Placed {
    const char16_t* name;
    int index; // -1 outside a control array
    const char16_t* kind;
    const char16_t* container;
    const char16_t* caption; // nullptr: not checked
    int left, top, width, height;
};

// QAbstractButton covers check boxes and push buttons alike. Controls of other kinds give an empty
// text, so the table marks their caption as not checked.
QString captionOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    return {};
}

class WindowLayout : public QuillonTest, public ::testing::WithParamInterface<Placed> {};

TEST_P(WindowLayout, ControlStandsWhereTheWindowPutsIt)
{
    const Placed& p = GetParam();
    // Built without load(), so that the places are those of the design, before a user's options
    // are hidden and the rows close up.
    FrmQuillon w;
    QWidget* control = nullptr;
    // The members of a control array share one object name; txtfields finds two widgets and the
    // index picks the right one. A control outside an array has index -1.
    for (QWidget* child : w.findChildren<QWidget*>(QString::fromUtf16(p.name))) {
        if (forms::arrayIndex(*child) == p.index)
            control = child;
    }
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(forms::controlKind(*control), QString::fromUtf16(p.kind));
    // The tabs' pages stand for the tabbed box; a page's places count below the 300-twip tab strip.
    const QWidget* container = control->parentWidget();
    int strip = 0;
    // Qt puts a tab page into a stacked widget inside the QTabWidget, so the tabbed box is the
    // page's grandparent. For a control directly on the window there is no such ancestor and the
    // container stays as it is.
    const QWidget* outer = container->parentWidget() ? container->parentWidget()->parentWidget() : nullptr;
    if (qobject_cast<const QTabWidget*>(outer)) {
        container = outer;
        strip = 300;
    }
    EXPECT_EQ(container->objectName(), QString::fromUtf16(p.container));
    // A null caption skips the check, while the empty text of Frame1 is compared and demands a
    // frame without title.
    if (p.caption) {
        EXPECT_EQ(captionOf(*control), QString::fromUtf16(p.caption));
    }
    const QRect g = control->geometry();
    // Label1 stands 4 pixels down its page: 4 * 15 + 300 gives the 360 in the table. The products
    // can match because every place in the table is a multiple of 15; any other number could never
    // be met.
    EXPECT_EQ(QRect(g.x() * 15, g.y() * 15 + strip, g.width() * 15, g.height() * 15),
              QRect(p.left, p.top, p.width, p.height));
}

// The option rows are 255 high at a pitch of 240, so neighbours overlap by one pixel. Label1 and
// Label3, and likewise the two lists, share a place because they stand on different tabs.
INSTANTIATE_TEST_SUITE_P(
    Controls, WindowLayout,
    ::testing::Values(
        Placed{u"TBarRep1", -1, u"TBarRep", u"FrmQuillon", nullptr, -120, 0, 8295, 855},
        Placed{u"Frame1", -1, u"Frame", u"FrmQuillon", u"", 0, 960, 8160, 900},
        Placed{u"Label2", 0, u"Label", u"Frame1", u"Fecha desde", 120, 255, 1095, 255},
        Placed{u"Label2", 1, u"Label", u"Frame1", u"Fecha Hasta", 120, 480, 1095, 255},
        Placed{u"txtfields", 0, u"TextBox", u"Frame1", nullptr, 1320, 255, 1095, 285},
        Placed{u"txtfields", 1, u"TextBox", u"Frame1", nullptr, 1320, 480, 1095, 285},
        Placed{u"Label8", -1, u"Label", u"Frame1", u"Unidad de Negocio...: ", 3675, 255, 1710, 270},
        Placed{u"cboUnegocio", -1, u"ComboBox", u"Frame1", nullptr, 5370, 165, 2640, 315},
        Placed{u"Label9", -1, u"Label", u"Frame1", u"Caja...........................:", 3675, 585, 1650, 240},
        Placed{u"cboCaja", -1, u"ComboBox", u"Frame1", nullptr, 5370, 510, 2640, 315},
        Placed{u"FrmPlantilla", -1, u"Frame", u"FrmQuillon", nullptr, 4920, 120, 3135, 615},
        Placed{u"CboPlantilla", -1, u"ComboBox", u"FrmPlantilla", nullptr, 0, 240, 3135, 315},
        Placed{u"TbarPlantilla", -1, u"QToolBar", u"FrmPlantilla", nullptr, 600, 0, 1935, 660},
        Placed{u"Frame2", -1, u"Frame", u"FrmQuillon", u"Opciones de Reporte", 0, 1920, 8175, 2535},
        Placed{u"chkresumido", -1, u"CheckBox", u"Frame2", u"REPORTE RESUMIDO (Totaliza por medio de pago)", 120, 240,
               7935, 255},
        Placed{u"ChkSaldoInicial", -1, u"CheckBox", u"Frame2",
               u"CON SALDO INICIAL (Recomendado, si no selecciona esta opcion, el saldo sera del periodo solicitado)",
               120, 480, 7935, 255},
        Placed{u"ChkTotales", -1, u"CheckBox", u"Frame2",
               u"CON TOTALES DIARIOS (Muestra un subtotal por dia - medio de pago)", 120, 720, 7935, 255},
        Placed{u"ChkSoloCobranzas", -1, u"CheckBox", u"Frame2",
               u"SOLO COBRANZAS  (muestra solamente las cobranzas CB y CBCT)", 120, 960, 7935, 255},
        Placed{u"chkDetallevtas", -1, u"CheckBox", u"Frame2",
               u"&CON DETALLE DE VENTA (Agrega una hoja con un resumen de los articulos vendidos)", 120, 1200, 7935,
               255},
        Placed{u"chkFiltroCpte", -1, u"CheckBox", u"Frame2",
               u"&FILTRAR COMPROBANTES      (Permite filtrar los comprobantes a incluir en el reporte)", 120, 1440,
               7935, 255},
        Placed{u"ChkSinProforma", -1, u"CheckBox", u"Frame2",
               u"&NO INCLUIR PROFORMAS  (no tiene en cuenta los comprobantes proformas)", 120, 1680, 7935, 255},
        Placed{u"ChkSoloProformas", -1, u"CheckBox", u"Frame2", u"&SOLO PROFORMAS  (solo los comprobantes proformas)",
               120, 1920, 7935, 255},
        Placed{u"ChkSinTrf", -1, u"CheckBox", u"Frame2",
               u"&NO INCLUIR TRANSFERENCIAS (No muestra las transferencias a otras cajas)", 120, 2160, 7935, 255},
        Placed{u"SSTab1", -1, u"SSTab", u"FrmQuillon", nullptr, 0, 4560, 8175, 1860},
        Placed{u"Label1", -1, u"Label", u"SSTab1", u"Medios de Pago a Incluir", 15, 360, 8040, 255},
        Placed{u"LstCpte", -1, u"ListBox", u"SSTab1", nullptr, 15, 570, 8040, 1185},
        Placed{u"Label3", -1, u"Label", u"SSTab1", u"Comprobantes a Incluir", 15, 330, 8040, 255},
        Placed{u"lstCptes", -1, u"ListBox", u"SSTab1", nullptr, 15, 570, 8040, 1185},
        Placed{u"cmdTodo", -1, u"CommandButton", u"SSTab1", u"+", 6870, 315, 465, 255},
        Placed{u"cmdNada", -1, u"CommandButton", u"SSTab1", u"-", 7350, 315, 465, 255},
        Placed{u"sbStatusBar", -1, u"StatusBarPanels", u"FrmQuillon", nullptr, 0, 6435, 8235, 375}),
    [](const ::testing::TestParamInfo<Placed>& info) {
        const QString name = QString::fromUtf16(info.param.name);
        // An array member gets its index appended, as in txtfields0 and txtfields1, because test
        // names must be unique.
        return (info.param.index < 0 ? name : name + QString::number(info.param.index)).toStdString();
    });

TEST_F(QuillonTest, WindowShapeTabsAndTemplateButton)
{
    FrmQuillon w;
    EXPECT_EQ(w.windowTitle(), u"Reportes de Caja"_s);
    // In pixels 549 by 454. The height is where the status bar ends, 6435 + 375 = 6810 twips, and
    // equal minimum and maximum keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), QSize(8235 / 15, 6810 / 15));
    EXPECT_EQ(w.maximumSize(), w.minimumSize());
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(w.SSTab1->tabText(0), u"Medios de Pago"_s);
    EXPECT_EQ(w.SSTab1->tabText(1), u"Comprobantes"_s);
    // Both pages have their own label and list at nearly the same place, so the parent decides
    // which one belongs to which tab.
    EXPECT_EQ(w.Label1->parentWidget(), w.SSTab1->widget(0));
    EXPECT_EQ(w.lstCptes->parentWidget(), w.SSTab1->widget(1));
    EXPECT_EQ(w.cmdTodo->toolTip(), u"Seleccionar Todo"_s);
    EXPECT_EQ(w.cmdNada->toolTip(), u"Deseleccionar Todo"_s);
    EXPECT_EQ(w.Label3->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_TRUE(w.Label3->font().italic());

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(forms::tagOf(*w.txtfields[i]), u"FECHA"_s);
        // Ten characters hold a date such as 15/05/2024 exactly.
        EXPECT_EQ(forms::maxLength(*w.txtfields[i]), 10);
    }
    EXPECT_EQ(forms::dataField(*w.txtfields[0]), u"fecha_desde"_s);
    EXPECT_EQ(forms::dataField(*w.txtfields[1]), u"fecha_hasta"_s);

    EXPECT_TRUE(w.CboPlantilla->isEditable());
    EXPECT_EQ(w.CboPlantilla->currentText(), u"General"_s);
    auto* boton = w.TbarPlantilla->findChild<QToolButton*>(u"Plantilla"_s);
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), u"  Aplicar Plantilla   "_s);
    EXPECT_EQ(boton->toolTip(), u"Selector de Plantillas"_s);
    QStringList menu;
    for (const QAction* entry : boton->menu()->actions())
        menu << entry->objectName() + u'=' + entry->text();
    // Compared as an ordered list, so the sequence of the entries counts too. The object names are
    // what the template tests choose by.
    EXPECT_EQ(menu, (QStringList{u"Aplicar=Aplicar"_s, u"Grabar=Grabar"_s, u"Eliminar=Eliminar"_s}));

    // The stored design shows the lookup, the three outputs and closing.
    for (const QString& key : {u"CONSULTAR"_s, u"PANTALLA"_s, u"IMPRESORA"_s, u"COMPARTIR"_s, u"CERRAR"_s}) {
        EXPECT_TRUE(w.TBarRep1->ItemVisible(key)) << key.toStdString();
        EXPECT_TRUE(w.TBarRep1->ItemEnabled(key)) << key.toStdString();
    }
    // The toolbar can look up items that this window keeps hidden; saving is one of them.
    EXPECT_FALSE(w.TBarRep1->ItemVisible(u"GRABAR"_s));
}

// The window as the user first sees it: loaded for the user, shown, its pending layouts done.
void showAsTheUserSeesIt(FrmQuillon& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    // A failed ASSERT leaves just this helper, not the test that called it; the failure is
    // recorded and the test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Layout requests wait in the event queue. Delivering them now keeps later measurements from
    // reading places that are about to change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

int inTwips(int pixels)
{
    return pixels * 15;
}

// The report options below FILTRAR COMPROBANTES that a user sees: the proforma options only for one who may see
// proformas (the demo's LUIS, not ANA).
struct OptionRowsCase {
    const char16_t* usuario;
    std::vector<const char16_t*> belowFilter;
};

class OptionRows : public QuillonTest, public ::testing::WithParamInterface<OptionRowsCase> {};

TEST_P(OptionRows, FollowOneAnotherWithoutGapsAndTheTabbedBoxTakesTheRoomLeft)
{
    const OptionRowsCase& c = GetParam();
    FrmQuillon& w = load(QString::fromUtf16(c.usuario));
    showAsTheUserSeesIt(w);

    std::vector<QCheckBox*> shown;
    // isVisible() is right here because the window is on screen; it leaves out the options hidden
    // from this user.
    for (QCheckBox* option : w.Frame2->findChildren<QCheckBox*>())
        if (option->isVisible())
            shown.push_back(option);
    // findChildren() follows the object tree, not the screen, so the options are put in order from
    // top to bottom first.
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    const auto filter = std::find(shown.begin(), shown.end(), w.chkFiltroCpte);
    ASSERT_NE(filter, shown.end());
    QStringList below;
    for (auto option = filter + 1; option != shown.end(); ++option)
        below << (*option)->objectName();
    QStringList expected;
    for (const char16_t* name : c.belowFilter)
        expected << QString::fromUtf16(name);
    // Order matters here as well: for LUIS the two proforma options have to come before ChkSinTrf.
    EXPECT_EQ(below, expected);

    // Row after row at the design's pitch, each whole inside the frame.
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const QString name = shown[row]->objectName();
        // The first row is at 240, the second at 480. A hidden option that left its gap would push
        // the rows after it off this count.
        EXPECT_EQ(inTwips(shown[row]->y()), 240 + 240 * static_cast<int>(row)) << name.toStdString();
        EXPECT_TRUE(w.Frame2->rect().contains(shown[row]->geometry())) << name.toStdString();
    }
    // The frame ends the design's margin below its last row, the tabbed box follows at the design's distance and
    // still ends above the status bar.
    EXPECT_EQ(inTwips(w.Frame2->geometry().bottom() + 1),
              inTwips(w.Frame2->y() + shown.back()->geometry().bottom() + 1) + 120);
    // QRect::bottom() is the last pixel inside, hence the + 1 for the edge. With all nine options
    // the last row ends at 2160 + 255 = 2415, the frame is 2415 + 120 = 2535 high and ends at 1920
    // + 2535 = 4455, and 105 further down the tabbed box starts at 4560, as in the design table.
    EXPECT_EQ(inTwips(w.SSTab1->y()), inTwips(w.Frame2->geometry().bottom() + 1) + 105);
    // The lower edge stays at the design's 4560 + 1860 = 6420 whichever options are hidden, so a
    // box that moves up grows by the room gained instead of leaving a hole above the status bar.
    EXPECT_EQ(inTwips(w.SSTab1->geometry().bottom() + 1), 6420);
    EXPECT_LT(w.SSTab1->geometry().bottom(), w.sbStatusBar->y());
}

// LUIS has all options and so the design's own layout; ANA lacks two rows and makes the frame
// shrink by 480 twips.
INSTANTIATE_TEST_SUITE_P(Users, OptionRows,
                         ::testing::Values(OptionRowsCase{u"ANA", {u"ChkSinTrf"}},
                                           OptionRowsCase{u"LUIS",
                                                          {u"ChkSinProforma", u"ChkSoloProformas", u"ChkSinTrf"}}),
                         [](const auto& info) { return QString::fromUtf16(info.param.usuario).toStdString(); });

// What of the control the window shows: its rectangle cut by each of its containers, in window coordinates.
QRect shownInWindow(const QWidget& control, const QWidget& window)
{
    // Starts with the control's full rectangle and cuts it at each container on the way up,
    // stopping before the window itself. A control that lies wholly outside a container ends as an
    // empty rectangle.
    QRect shown(control.mapTo(&window, QPoint(0, 0)), control.size());
    for (const QWidget* w = control.parentWidget(); w && w != &window; w = w->parentWidget())
        shown &= QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    return shown;
}

// A list of ticks on one of the tabs, for a user with or without the proforma options.
struct ListCase {
    const char* name;
    const char16_t* usuario;
    bool vouchers; // lstCptes, reached by ticking FILTRAR COMPROBANTES; else the payment methods
};

class ListRows : public QuillonTest, public ::testing::WithParamInterface<ListCase> {};

// The list lies whole on its page above the status bar, and every entry, reached with the keys after a click
// into the list, shows whole in it.
TEST_P(ListRows, EveryEntryCanBeBroughtIntoViewWhole)
{
    const ListCase& c = GetParam();
    FrmQuillon& w = load(QString::fromUtf16(c.usuario));
    showAsTheUserSeesIt(w);
    // A real click, so that the window's own reaction to the tick runs too and brings the voucher
    // tab forward.
    if (c.vouchers)
        QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    // The click can ask for a new layout, so the queue is emptied again before anything is
    // measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    CheckListBox& list = c.vouchers ? *w.lstCptes : *w.LstCpte;
    // A list on a tab that isn't in front counts as not visible, so this also proves that the
    // right tab is open.
    ASSERT_TRUE(list.isVisible());
    ASSERT_GE(list.count(), 5);

    const QRect whole(list.mapTo(&w, QPoint(0, 0)), list.size());
    // Equal rectangles mean that no container cuts the list anywhere; an overlap alone would not
    // be enough.
    EXPECT_EQ(shownInWindow(list, w), whole) << "the list is cut by its page or the tabbed box";
    EXPECT_LT(whole.bottom(), w.sbStatusBar->y()) << "the list runs under the status bar";

    const auto expectCurrentShown = [&](int row) {
        // Confirms that the key moved the selection to the expected row before its place is
        // judged. On failure it leaves the lambda, not the test.
        ASSERT_EQ(list.currentRow(), row);
        // visualItemRect() counts from the viewport and changes with scrolling, so it is moved
        // into window coordinates, the ones shownInWindow() uses.
        const QRect entry = list.visualItemRect(list.item(row)).translated(list.viewport()->mapTo(&w, QPoint(0, 0)));
        EXPECT_TRUE(shownInWindow(*list.viewport(), w).contains(entry)) << "entry " << row << " is not whole";
        EXPECT_LT(entry.bottom(), w.sbStatusBar->y()) << "entry " << row << " is under the status bar";
    };
    // The click goes to the viewport, since that is the widget in a scroll area that receives the
    // mouse. It also gives the list the focus and a current row to start from.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    expectCurrentShown(0);
    // One step at a time, so that entries which need scrolling are each judged at the moment they
    // become current.
    for (int row = 1; row < list.count(); ++row) {
        QTest::keyClick(&list, Qt::Key_Down);
        expectCurrentShown(row);
    }
    // Home and End jump the whole length at once, a longer scroll than the single steps above, and
    // the first and last entry must still come out whole.
    QTest::keyClick(&list, Qt::Key_Home);
    expectCurrentShown(0);
    QTest::keyClick(&list, Qt::Key_End);
    expectCurrentShown(list.count() - 1);
}

// Both lists are tried with and without the proforma options, because the tabbed box differs in
// height between the two users.
INSTANTIATE_TEST_SUITE_P(Lists, ListRows,
                         ::testing::Values(ListCase{"MethodsWithoutProformaOptions", u"ANA", false},
                                           ListCase{"VouchersWithoutProformaOptions", u"ANA", true},
                                           ListCase{"MethodsWithProformaOptions", u"LUIS", false},
                                           ListCase{"VouchersWithProformaOptions", u"LUIS", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
