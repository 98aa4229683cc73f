/*
 * Shows a query's rows as a tree and returns the values of the node chosen or of the nodes ticked.
 * The caller fills sql, CampoDevuelto and CheckBoxes before the first show, because showing the
 * window starts the load. A load empties the tree, adds a root and then hangs the rows below it,
 * entering each node in nodes_, byKey_ and byPrefix_ for searching, ticking and finding parents.
 * Accepting turns node codes into Valores or ValorDevuelto, and cancelling clears them.
 * TreeWindowHandOff carries settings and results between the window and the lookup engine.
 */
#include "lookup/frm_cons3_tree.h"

#include "lookup/families_query.h"
#include "lookup/lookup_window.h"
#include "lookup/tree_search_filter.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "forms/form_theme.h"
#include "platform/ado/recordset.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/screen_metrics.h"
#include "session/suite_objects.h"

#include "core/step_runner.h"
#include "core/text.h"
#include "core/virtual_key.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Windows virtual-key codes; eventFilter translates Qt's keys into them before comparing.
constexpr int KeyF5 = 116;
constexpr int KeyDown = 40;
constexpr int KeyUp = 38;
constexpr int KeyPageDown = 34;
constexpr int KeyPageUp = 33;

// Key of the root and also the first character of the other nodes' keys: code "01" is stored as
// "A01".
const QString RootKey = QStringLiteral("A");
constexpr int KeyRole = Qt::UserRole;

QPushButton* button(const QString& caption, const char16_t* name, int left, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf16(name));
    b->setGeometry(sys::twipsToPixels(left, 0, 1695, 495));
    return b;
}

// Keys are one in any case and without trailing blanks, as the database's own keys are.
QString identity(const QString& key)
{
    return core::trimRight(key).toCaseFolded();
}

QString codeOf(const QTreeWidgetItem& node)
{
    // Drops the leading "A" of the key, so the root yields an empty code.
    return node.data(0, KeyRole).toString().mid(1);
}

core::ErrorHandler reportingAs(const QString& routine)
{
    // The routine's name is captured by value because the handler is used after this function has
    // returned. What ReportaError returns becomes the answer to the failed step.
    return [routine](const core::VbError& error) { return ModGlobal::ReportaError(error, std::nullopt, routine); };
}

// The search box, the new search and cancel pass over a failing step.
int passOver(const core::VbError&)
{
    return core::AnswerIgnore;
}

} // namespace

// Members are initialised in the order the class declares them, so picFields must stay declared
// before CmbSearch and TreeV, and Frame1 before the three buttons, which take these frames as
// parents.
Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picFields(new QFrame(this)), CmbSearch(new QComboBox(picFields)), TreeV(new QTreeWidget(picFields)),
      Frame1(new QFrame(this)), CmdAceptar(button(QStringLiteral("&Aceptar"), u"CmdAceptar", 120, Frame1)),
      cmdCancelar(button(QStringLiteral("&Cancelar"), u"cmdCancelar", 2040, Frame1)),
      CmdNueva(button(QStringLiteral("&Nueva Busqueda"), u"CmdNueva", 3915, Frame1))
{
    build();
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::build()
{
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    resize(sys::twipsToPixelsX(5910), sys::twipsToPixelsY(4755));

    picFields->setObjectName(QStringLiteral("picFields"));
    picFields->setFrameShape(QFrame::NoFrame);
    picFields->setGeometry(sys::twipsToPixels(0, 0, 5955, 4185));

    CmbSearch->setObjectName(QStringLiteral("CmbSearch"));
    CmbSearch->setProperty("index", 0);
    CmbSearch->setEditable(true);
    // Typed text searches; it is never kept in the list.
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->setGeometry(sys::twipsToPixels(0, 0, 5895, 315));
    // Both the combo box and its line edit are watched, so a key is caught whichever of the two
    // receives it.
    CmbSearch->installEventFilter(this);
    CmbSearch->lineEdit()->installEventFilter(this);
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(); });
    connect(CmbSearch, &QComboBox::activated, this, [this] { CmbSearch_Click(); });

    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setColumnCount(1);
    TreeV->setRootIsDecorated(true);
    TreeV->setGeometry(sys::twipsToPixels(0, 330, 5895, 3705));
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    // Qt emits itemChanged for changes made by code as well as by the user. Code that changes
    // items therefore blocks the tree's signals, which leaves this handler to the user's own
    // ticks.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (CheckBoxes && item)
            TreeV_NodeCheck(*item);
    });

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(sys::twipsToPixels(0, 4095, 6180, 615));
    CmdAceptar->setDefault(true);
    // Qt itself gives this property no meaning; Escape cancels through reject().
    cmdCancelar->setProperty("Cancel", true);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void Lib_FrmCons3Tree::setVisible(bool visible)
{
    // The load runs on the first show; hiding and showing again keeps the tree as it was. The flag
    // is set before Form_Load so that a further show during the load does not start a second one.
    // closeEvent clears it, which makes the next show load afresh.
    if (visible && !loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
}

void Lib_FrmCons3Tree::Form_Load()
{
    // Valores becomes an empty list here, not an absent one: accepting with nothing ticked then
    // returns an empty collection, whereas cancelling returns none.
    core::runSteps(reportingAs(QStringLiteral("FORM_LOAD")),
                   {
                       [&] { Valores = QStringList(); },
                       [&] { Form_Unload(); },
                       [&] { buildTree(); },
                   });
    ModGlobal::AplicarEstiloFormulario(*this, true, -1);
}

void Lib_FrmCons3Tree::buildTree()
{
    // The query's text selects how parents are found: rows of v_ta_familias name their parent, and
    // for other queries the parent is derived from the code.
    if (core::containsNoCase(sql, u"v_ta_familias"))
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}

// The root has to be the first node added, since longestPrefixNode falls back on the front of
// nodes_ and addNode refuses a node without parent once any node exists.
void Lib_FrmCons3Tree::startTree()
{
    Form_Unload();
    QTreeWidgetItem& root = addNode(nullptr, RootKey, QStringLiteral("Consulta..."));
    root.setExpanded(true);
}

std::vector<std::vector<core::Variant>> Lib_FrmCons3Tree::readRows(const QString& query, int columns)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rows;
    db.AbrirRecordset(query, rows, &db.gCnn.get(), 0, 1, -1, true);
    std::vector<std::vector<core::Variant>> result;
    // A recordset that did not open counts as having no rows, so the tree then shows just its
    // root.
    if (rows.State() != ado::adStateOpen)
        return result;
    for (; !rows.Eof(); rows.MoveNext()) {
        std::vector<core::Variant>& row = result.emplace_back();
        for (int column = 0; column < columns; ++column)
            row.push_back(rows(column).Value());
    }
    return result;
}

// Needs code, description and parent code in columns 0 to 2, with parents ahead of their children,
// because a parent is looked up among the nodes already added. The row "0101", "Tornillos", "01"
// becomes key "A0101" under "A01"; a null parent code puts the node under the root.
void Lib_FrmCons3Tree::ArmarTreeVFamilias()
{
    const core::ErrorHandler onError = reportingAs(QStringLiteral("ArmarTreeVFamilias"));
    std::vector<std::vector<core::Variant>> rows;
    if (!core::runSteps(onError,
                        {
                            [&] { startTree(); },
                            [&] { sql = lookup::familiesQuery(*ModGlobal::gDB().gCnn); },
                            [&] { rows = readRows(sql, 3); },
                        }))
        return;
    for (const std::vector<core::Variant>& row : rows) {
        // Each row is a separate step, so the answer to an error concerns that row alone. A false
        // result ends the load and leaves the nodes added so far in the tree.
        const bool added =
            core::runSteps(onError, {[&] {
                               const QString code = row[0].toText();
                               const QString parentKey = row[2].isNull() ? RootKey : RootKey + row[2].toText();
                               addNode(node(parentKey), RootKey + code, code + QStringLiteral(" - ") + row[1].toText());
                           }});
        if (!added)
            return;
    }
}

// Needs code and description in columns 0 and 1, with shorter codes first: a node is placed when
// its row is read and is not moved if a closer parent arrives later. After "1" and "11", the code
// "1105" goes under "11", and "2" goes under the root.
void Lib_FrmCons3Tree::ArmarTreeVAutomatico()
{
    const core::ErrorHandler onError = reportingAs(QStringLiteral("ArmarTreeVAutomatico"));
    std::vector<std::vector<core::Variant>> rows;
    if (!core::runSteps(onError,
                        {
                            [&] { startTree(); },
                            [&] { rows = readRows(sql, 2); },
                        }))
        return;
    for (const std::vector<core::Variant>& row : rows) {
        const bool added =
            core::runSteps(onError, {[&] {
                               const QString code = row[0].toText();
                               const QString key = RootKey + code;
                               addNode(&longestPrefixNode(key), key, code + QStringLiteral(" - ") + row[1].toText());
                           }});
        if (!added)
            return;
    }
}

QTreeWidgetItem& Lib_FrmCons3Tree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    // Both checks come before anything is created, so a refused row leaves the tree and its
    // indexes unchanged. Keys that differ in case or trailing blanks alone count as duplicates.
    if (node(key))
        throw core::VbError(35602, QStringLiteral("Key is not unique in collection"));
    // After the root, a null parent means that the parent's key was not found; without this error
    // the row would become a second top-level item.
    if (!parent && !nodes_.empty())
        throw core::VbError(35601, QStringLiteral("Element not found"));
    // Setting the text, key and check state would otherwise emit itemChanged and run
    // TreeV_NodeCheck on a node still being built.
    const QSignalBlocker quiet(TreeV);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeV);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    if (CheckBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        // Qt makes tree items checkable by default, so the flag has to be removed explicitly.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    // The tree owns the item and these containers hold plain pointers to it. nodes_ keeps the load
    // order, byKey_ ignores trailing blanks for exact lookups, and byPrefix_ keeps them because
    // prefixes are compared character by character.
    nodes_.push_back(item);
    byKey_.insert(identity(key), item);
    byPrefix_.insert(key.toCaseFolded(), item);
    return *item;
}

QTreeWidgetItem* Lib_FrmCons3Tree::node(const QString& key) const
{
    // Null when no node has the key.
    return byKey_.value(identity(key));
}

QTreeWidgetItem& Lib_FrmCons3Tree::longestPrefixNode(const QString& key) const
{
    const QString folded = key.toCaseFolded();
    // Shortens the key from the right until a node matches: "A1105" tries "A1105", "A110", "A11"
    // and "A1". It stops before the single "A", which is the root and is returned below. The tree
    // must already have its root.
    for (qsizetype length = folded.size(); length > 1; --length) {
        if (QTreeWidgetItem* found = byPrefix_.value(folded.left(length)))
            return *found;
    }
    return *nodes_.front();
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int KeyCode)
{
    switch (KeyCode) {
    case KeyF5: {
        QString condition;
        // The condition is built before the box is cleared, since it needs the typed text.
        // Clearing the box runs CmbSearch_Change on the old nodes, which still exist at that point
        // because the reload comes last.
        core::runSteps(passOver,
                       {
                           [&] {
                               condition = QStringLiteral("Descripcion like ")
                                   + ModGlobal::gDB().SQLValue(u'%' + CmbSearch->currentText() + u'%') + u' ';
                           },
                           [&] { sql = lookup::withSearchCondition(sql, condition); },
                           [&] { CmbSearch->setEditText(QString()); },
                           [&] { Form_Load(); },
                       });
        break;
    }
    case KeyDown:
    case KeyUp:
    case KeyPageDown:
    case KeyPageUp: TreeV->setFocus(); break;
    default: break;
    }
}

void Lib_FrmCons3Tree::CmbSearch_Change()
{
    const QString typed = CmbSearch->currentText();
    for (QTreeWidgetItem* candidate : nodes_) {
        const QString text = candidate->text(0);
        // "0101 - Tornillos" splits at its first dash into code "0101" and description
        // "Tornillos"; a text without a dash, such as the root's, is all description.
        const qsizetype dash = text.indexOf(u'-');
        const QString code = dash < 0 ? QString() : core::trim(text.left(dash));
        const QString description = core::trim(dash < 0 ? text : text.mid(dash + 1));
        // The first match in load order wins. An empty box matches the first node, the root, and
        // when nothing matches the current selection stays.
        if (core::startsWithNoCase(code, typed) || core::startsWithNoCase(description, typed)) {
            TreeV->setCurrentItem(candidate);
            TreeV->scrollToItem(candidate);
            return;
        }
    }
}

void Lib_FrmCons3Tree::CmbSearch_Click()
{
    CmbSearch_Change();
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    // Accepting is collected as a list of steps and run under one error handler. Closing is the
    // last step, so an error in an earlier one is answered before the window closes.
    std::vector<core::Step> steps;
    QString chosen;
    if (CheckBoxes) {
        for (QTreeWidgetItem* ticked : nodes_) {
            if (ticked->checkState(0) != Qt::Checked)
                continue;
            // The code is copied into the step because the steps run after this loop has ended.
            steps.emplace_back([this, code = codeOf(*ticked)] {
                if (const std::optional<QString> value = tickedValue(code)) {
                    // The list can be absent here: cancelling resets it, and showing the window
                    // again without a reload does not create it anew.
                    if (!Valores)
                        Valores = QStringList();
                    Valores->append(*value);
                }
            });
        }
    } else {
        steps.emplace_back([&] {
            const QList<QTreeWidgetItem*> selected = TreeV->selectedItems();
            // Accepting with nothing selected is reported as an error instead of returning an
            // empty choice silently.
            if (selected.isEmpty())
                throw core::VbError(91, QStringLiteral("Object variable or With block variable not set"));
            chosen = codeOf(*selected.front());
        });
        steps.emplace_back([&] {
            // For a field that returnedColumn does not recognise there is no value, and
            // ValorDevuelto keeps what it held.
            if (const std::optional<QString> value = chosenValue(chosen))
                ValorDevuelto = *value;
        });
    }
    steps.emplace_back([this] { QDialog::done(QDialog::Accepted); });
    core::runSteps(reportingAs(QStringLiteral("CmdAceptar_Click")), steps);
}

namespace {

enum class Returned { Familia, Posicion, Codigo, Other };

// Reduces the caller's field name, in any case, to the cases that tickedValue and chosenValue both
// switch on, so a newly supported field needs a branch here and in each of them.
Returned returnedColumn(const QString& campo)
{
    if (core::equalsNoCase(campo, u"IDFAMILIA"))
        return Returned::Familia;
    if (core::equalsNoCase(campo, u"IDPOSICION"))
        return Returned::Posicion;
    if (core::equalsNoCase(campo, u"CODIGO"))
        return Returned::Codigo;
    return Returned::Other;
}

} // namespace

// Families and CODIGO return the node's own code without a query. A position is looked up, and one
// that is not found gives no value, so it is left out of Valores.
std::optional<QString> Lib_FrmCons3Tree::tickedValue(const QString& code) const
{
    switch (returnedColumn(CampoDevuelto)) {
    case Returned::Familia:
    case Returned::Codigo: return core::trim(code);
    case Returned::Posicion: return lookUp(QStringLiteral("MA_POSICIONES"), code, QStringLiteral("IDPOSICION"));
    case Returned::Other: break;
    }
    return std::nullopt;
}

// Unlike for ticked nodes, each supported field is read from the database here. A code that is not
// found gives an empty text, which replaces an earlier ValorDevuelto; no value at all is kept for
// unsupported fields.
std::optional<QString> Lib_FrmCons3Tree::chosenValue(const QString& code) const
{
    switch (returnedColumn(CampoDevuelto)) {
    case Returned::Familia:
        return lookUp(QStringLiteral("@admin_V_TA_FAMILIAS"), code, QStringLiteral("IDFAMILIA")).value_or(QString());
    case Returned::Posicion:
        return lookUp(QStringLiteral("MA_POSICIONES"), code, QStringLiteral("IDPOSICION")).value_or(QString());
    case Returned::Codigo:
        // TA_CCOSTO is asked first, so a code present in both tables takes its value from there,
        // and MA_CUENTAS serves the rest.
        if (std::optional<QString> found = lookUp(QStringLiteral("TA_CCOSTO"), code, QStringLiteral("CODIGO")))
            return found;
        return lookUp(QStringLiteral("MA_CUENTAS"), code, QStringLiteral("CODIGO")).value_or(QString());
    case Returned::Other: break;
    }
    return std::nullopt;
}

// The column argument is what the code is matched against; the value returned is the found row's
// CampoDevuelto field.
std::optional<QString> Lib_FrmCons3Tree::lookUp(const QString& table, const QString& code, const QString& column) const
{
    ado::Recordset row;
    if (!ModGlobal::gDB().ExisteEnTabla(table, code, column, &row, 8, {}, true))
        return std::nullopt;
    return ModGlobal::gUtil().ValorCampo(row(CampoDevuelto).Value()).toText();
}

void Lib_FrmCons3Tree::cmdCancelar_Click()
{
    // With passOver as the handler, a failing reset does not keep the window from closing.
    core::runSteps(passOver,
                   {
                       [&] { ValorDevuelto = QString(); },
                       [&] { CmpsDevueltos.reset(); },
                       [&] { Valores.reset(); },
                       [&] { QDialog::done(QDialog::Rejected); },
                   });
}

void Lib_FrmCons3Tree::reject()
{
    // QDialog calls reject() on Escape, so that key clears the results just as the Cancel button
    // does. There is no loop, as the button's handler closes through QDialog::done.
    cmdCancelar_Click();
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    // Rebuilds from the current sql without Form_Load, so Valores and the search text stay, while
    // the ticks go with the old nodes.
    core::runSteps(passOver, {[&] { buildTree(); }});
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem& Node)
{
    const Qt::CheckState state = Node.checkState(0);
    // Copies the node's state to all its descendants, using a list of pending nodes in place of
    // recursion. With signals on, each setCheckState below would call this method again. Parent
    // nodes are not touched.
    const QSignalBlocker quiet(TreeV);
    std::vector<QTreeWidgetItem*> pending{&Node};
    while (!pending.empty()) {
        QTreeWidgetItem* current = pending.back();
        pending.pop_back();
        for (int i = 0; i < current->childCount(); ++i) {
            QTreeWidgetItem* child = current->child(i);
            child->setCheckState(0, state);
            pending.push_back(child);
        }
    }
}

void Lib_FrmCons3Tree::Form_Unload()
{
    // clear() deletes the items, so the three containers must be emptied along with it or they
    // would keep dangling pointers.
    const QSignalBlocker quiet(TreeV);
    TreeV->clear();
    nodes_.clear();
    byKey_.clear();
    byPrefix_.clear();
}

void Lib_FrmCons3Tree::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    loaded_ = false;
    QDialog::done(QDialog::Rejected);
    event->accept();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == CmbSearch || watched == CmbSearch->lineEdit())) {
        const int code = core::virtualKeyCode(static_cast<QKeyEvent*>(event)->key());
        CmbSearch_KeyDown(code);
        // These keys stop here, so the press that moves the focus to the tree does not also move
        // its selection or change the combo box's entry.
        if (code == KeyF5 || code == KeyDown || code == KeyUp || code == KeyPageDown || code == KeyPageUp)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace lookup {

namespace {

// The window as the engine drives it: the engine's settings go into its members, and its codes come back
// as the engine's collection of values.
class TreeWindowHandOff : public TreeLookupWindow {
public:
    void configure(const TreeWindowSettings& settings) override
    {
        // Must run before the dialog is shown, because the load and the nodes' check boxes depend
        // on these members.
        window_.sql = settings.sql;
        window_.CampoDevuelto = settings.CampoDevuelto;
        window_.CheckBoxes = settings.CheckBoxes;
    }
    QDialog& dialog() override { return window_; }
    core::Variant ValorDevuelto() const override { return window_.ValorDevuelto; }
    Values Valores() const override
    {
        // A null result tells the engine there is no list, as after a cancel; an empty collection
        // means accepted with nothing ticked.
        if (!window_.Valores)
            return nullptr;
        auto values = std::make_shared<QList<core::Variant>>();
        for (const QString& code : *window_.Valores)
            values->append(code);
        return values;
    }

private:
    Lib_FrmCons3Tree window_;
};

} // namespace

void registerTreeWindow()
{
    // The maker builds a new window at each call, so no query, tick or result carries over from
    // one lookup to the next.
    lookupWindowMakers().tree = [] { return std::make_unique<TreeWindowHandOff>(); };
}

} // namespace lookup
