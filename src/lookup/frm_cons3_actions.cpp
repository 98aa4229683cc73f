// The list window at work: its search boxes, the keys of the list, sorting, marks and quantities, accept
// and cancel, and the option lists that use it without a query.
#include "lookup/frm_cons3.h"

#include "lookup/frm_cons3_search.h"
#include "lookup/frm_cons3_twips.h"
#include "lookup/list_rows.h"
#include "lookup/option_lists.h"

#include "forms/widget_colors.h"

#include "session/pass_over.h"

#include "db/db_dll.h"
#include "db/report_error.h"

#include "platform/ui/prompter.h"

#include "core/ole_color.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <utility>

using namespace lookup::twips;

namespace {

// These numbers are Windows virtual-key codes, not Qt::Key values, so a KeyCode passed to the
// handlers below must already be in this numbering.
constexpr int KeyF5 = 116;
constexpr int KeyPageUp = 33, KeyPageDown = 34, KeyUp = 38, KeyDown = 40;

const core::OleColor FocusedBoxColour = core::rgb(0, 255, 255);
const core::OleColor BoxColour = core::rgb(255, 255, 255);

// Builds the error handler for runSteps. The routine name is captured by value, so the handler
// does not depend on the caller's string staying alive.
core::ErrorHandler reportUnder(const QString& routine)
{
    return [routine](const core::VbError& error) { return ModGlobal::ReportaError(error, std::nullopt, routine); };
}

// Typed text without control characters (Ctrl with a letter types one).
QString printable(const QString& typed)
{
    // Ctrl+A arrives as U+0001 and is dropped, while "a1" passes whole. Surrogate halves are not
    // control characters, so text outside the basic plane survives too.
    QString out;
    for (const QChar c : typed) {
        if (!c.isNull() && c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

} // namespace

long Lib_FrmCons3::Busqueda(long Clave, const QString& QueValor) const
{
    // Clave already equals the list's zero-based column, so search box 2 looks in the third column
    // without any adjustment; negatives fall back to the first column.
    return list_->firstStartingWith(Clave <= 0 ? 0 : static_cast<int>(Clave), QueValor);
}

void Lib_FrmCons3::selectRow(long position)
{
    // Positions count from 1 and model rows from 0. Position 0, the "not found" answer of
    // Busqueda, becomes row -1, whose index is invalid, and the selection stays where it was.
    const QModelIndex row = list_->index(static_cast<int>(position - 1), 0);
    if (!row.isValid())
        return;
    ListView1->setCurrentIndex(row);
    ListView1->scrollTo(row);
}

int Lib_FrmCons3::searchBoxOf(const QObject* watched) const
{
    for (int i = 0; i < CmbSearch.size(); ++i) {
        const QObject* box = CmbSearch[i];
        // Climbs the parent chain because an editable combo box hands focus and keys to its inner
        // line edit, which must still count as that box.
        for (const QObject* o = watched; o; o = o->parent()) {
            if (o == box)
                return i;
        }
    }
    return -1;
}

void Lib_FrmCons3::CmbSearch_GotFocus(int index)
{
    // Kept after the box loses focus: ListView1_KeyDown sends text typed on the list to this box.
    IndiceBusqueda = index;
    forms::setWidgetColor(*CmbSearch[index], QPalette::Base, FocusedBoxColour);
}

void Lib_FrmCons3::CmbSearch_LostFocus(int index)
{
    forms::setWidgetColor(*CmbSearch[index], QPalette::Base, BoxColour);
}

void Lib_FrmCons3::CmbSearch_Change(int index)
{
    // An empty box matches the first row, so clearing the text moves the selection to the top.
    // Text without a match leaves the selection alone.
    if (const long found = Busqueda(index, core::trim(CmbSearch[index]->currentText())); found != 0)
        selectRow(found);
}

bool Lib_FrmCons3::CmbSearch_KeyDown(int index, int KeyCode)
{
    switch (KeyCode) {
    case KeyF5: BuscarEnServidor(index); return true;
    case KeyDown:
    case KeyUp:
    case KeyPageDown:
    case KeyPageUp:
        // The result is ignored on purpose of the flow here: the key counts as handled either way,
        // and focus moves to the list so that further arrow keys go straight to it.
        ListView1_KeyDown(KeyCode, 0, {});
        ListView1->setFocus();
        return true;
    default: return false;
    }
}

void Lib_FrmCons3::BuscarEnServidor(int index)
{
    // Option lists have no query to narrow.
    if (core::trim(sql).isEmpty())
        return;
    QComboBox& box = *CmbSearch[index];
    // The steps depend on their order: the pattern is read from the box before the box is cleared,
    // and the load comes last because it opens the new sql. The narrowed sql is kept, so a second
    // search starts from the already narrowed query.
    ModGlobal::runPassingOver({
        [&] {
            // The typed text travels as an SQL literal, so an apostrophe is part of what is looked for.
            const QString pattern = lookup::searchPattern(box.currentText(), CfgUsaConsultaLIKE);
            sql =
                lookup::serverSearchSql(sql, box.property("DataField").toString(), ModGlobal::gDB().SQLValue(pattern));
        },
        [&] { box.setEditText({}); },
        [&] { Form_Load(); },
    });
}

bool Lib_FrmCons3::ListView1_KeyDown(int KeyCode, int Shift, const QString& typed)
{
    const lookup::ListKey action = lookup::listKeyAction(KeyCode, Shift, CheckBoxes, UsaCantidades);
    switch (action) {
    case lookup::ListKey::None: return false;
    case lookup::ListKey::ToggleMark:
        // Without a current row nothing is toggled, yet the key is still consumed.
        if (const int row = currentRow(); row >= 0)
            list_->setMarked(row, !list_->isMarked(row));
        return true;
    case lookup::ListKey::Accept: CmdAceptar_Click(); return true;
    case lookup::ListKey::EnterQuantity:
    case lookup::ListKey::AddOne:
    case lookup::ListKey::SubtractOne: editQuantity(action); return true;
    case lookup::ListKey::Type:
    case lookup::ListKey::Backspace: {
        // Typing on the list edits the search box that last had focus, or the first one if none
        // had. IndiceBusqueda must therefore index an existing box.
        QComboBox& box = *CmbSearch[IndiceBusqueda];
        QString text = box.currentText();
        if (action == lookup::ListKey::Backspace)
            text.chop(1);
        else
            text += printable(typed);
        // Focus follows the text, so the next character is typed directly into the box.
        box.setEditText(text);
        box.setFocus();
        return true;
    }
    }
    return false;
}

void Lib_FrmCons3::editQuantity(lookup::ListKey action)
{
    // The selected row's quantity cell; a list without the quantity column, or without a selected row,
    // has none and the key ends with an error report.
    const auto row = [this] {
        const int selected = currentRow();
        if (selected < 0)
            throw core::VbError(91, QStringLiteral("Object variable or With block variable not set"));
        return selected;
    };
    // IndiceColumna counts from 1 and keeps 0 for "none", while the list counts from 0; title
    // position 3 becomes column 2. The lookup runs inside the steps, so its error reaches their
    // handler.
    const auto column = [this] {
        const int k = IndiceColumna(QString::fromUtf16(lookup::QuantityTitle));
        if (k == 0)
            throw core::VbError(35600, QStringLiteral("Index out of bounds"));
        return k - 1;
    };
    const auto cell = [&] { return list_->text(row(), column()).toString(); };
    const auto setCell = [&](const QString& text) { list_->setText(row(), column(), text); };

    // The steps capture these locals by reference and pass results to one another through them, so
    // they must outlive the runSteps call at the end.
    std::optional<QString> answer;
    lookup::SubtractedQuantity subtracted;
    std::vector<core::Step> steps;
    switch (action) {
    case lookup::ListKey::EnterQuantity:
        steps = {
            [&] {
                const QString current = cell();
                answer = ui::prompter().inputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                 QStringLiteral("Carga de Datos"), current);
            },
            [&] { setCell(lookup::enteredQuantity(answer)); },
            [&] { list_->setMarked(row(), true); },
        };
        break;
    case lookup::ListKey::AddOne:
        steps = {
            [&] { setCell(lookup::addedQuantity(cell())); },
            [&] { list_->setMarked(row(), true); },
        };
        break;
    // Only SubtractOne gets here, since ListView1_KeyDown passes just the three quantity actions.
    default:
        steps = {
            [&] {
                // One calculation yields both the new cell text and whether the mark goes; the
                // next step uses the latter, as the cell has changed by then.
                subtracted = lookup::subtractedQuantity(cell());
                setCell(subtracted.cell);
            },
            [&] {
                if (subtracted.unmark)
                    list_->setMarked(row(), false);
            },
        };
        break;
    }
    core::runSteps(reportUnder(QStringLiteral("ListView1_KeyDown")), steps);
}

void Lib_FrmCons3::setListSorted(bool sorted)
{
    list_->setKeptSorted(sorted);
    ListView1->setSortingEnabled(sorted);
    // Comes last so that it holds whatever setSortingEnabled did to the header. After
    // OrdenarPorFecha turns sorting off, clicks must still reach ListView1_ColumnClick.
    ListView1->header()->setSectionsClickable(true);
}

void Lib_FrmCons3::ListView1_ColumnClick(int column)
{
    ModGlobal::runPassingOver({
        [&] {
            // The order flips on every click, whichever column was clicked before.
            sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            // The order was flipped before use, so from the initial ascending value the first
            // click sorts descending and the second ascending.
            setListSorted(true);
            ListView1->sortByColumn(column, sortOrder_);
        },
        [&] {
            const QString title = list_->titles().value(column);
            if (lookup::isDateColumn(title))
                OrdenarPorFecha(title);
        },
    });
}

void Lib_FrmCons3::OrdenarPorFecha(const QString& Cual)
{
    // Option lists have no query to order.
    if (core::trim(sql).isEmpty())
        return;
    // The ordered query serves one load only. Restoring the text afterwards lets the next search
    // or date sort start from a query without the added order.
    const QString kept = sql;
    ModGlobal::runPassingOver({
        [&] {
            // Without an ordered query the return leaves only this step; the load below still
            // runs, with sql unchanged.
            const std::optional<QString> ordered = lookup::dateOrderSql(sql, Cual);
            if (!ordered)
                return;
            // The list's own sorting must be off before the reload, or it would rearrange the rows
            // the server has ordered. It also lets the indicator move without triggering a sort.
            setListSorted(false);
            ListView1->header()->setSortIndicator(0, sortOrder_);
            OrdenarPorLwv = false;
            sql = *ordered;
        },
        [&] { Form_Load(); },
        [&] { sql = kept; },
    });
}

void Lib_FrmCons3::CmdTodos_Click()
{
    // Inverts each mark rather than setting them all: with rows 1 and 3 of three marked, only row
    // 2 is marked afterwards.
    for (int i = 0; i < list_->rows(); ++i)
        list_->setMarked(i, !list_->isMarked(i));
}

QString Lib_FrmCons3::cellAt(int row, int k) const
{
    // A column the list lacks gives nothing rather than the value of another column.
    return k >= 1 ? list_->text(row, k - 1).toString() : QString();
}

void Lib_FrmCons3::CmdAceptar_Click()
{
    std::vector<core::Step> steps;
    if (CheckBoxes) {
        steps = {
            [&] {
                // Defaults to the first column's title, and the choice stays in CampoDevuelto
                // afterwards.
                if (CampoDevuelto.isEmpty())
                    CampoDevuelto = list_->titles().value(0);
            },
            [&] {
                // Created even when no row is marked, so the caller gets an empty collection
                // rather than a null one. An existing collection is extended, not replaced.
                if (!valores_)
                    valores_ = std::make_shared<QList<core::Variant>>();
                const int k = IndiceColumna(CampoDevuelto);
                for (int i = 0; i < list_->rows(); ++i) {
                    if (list_->isMarked(i))
                        valores_->append(cellAt(i, k));
                }
            },
        };
    } else if (const int row = currentRow(); row >= 0) {
        steps = {
            [&, row] {
                if (!CmpsDevueltos)
                    return;
                if (!valores_)
                    valores_ = std::make_shared<QList<core::Variant>>();
                // A name without a column adds an empty string, which keeps values aligned with
                // names: for A, X, C with X absent the result is a, "", c.
                for (const QString& name : *CmpsDevueltos)
                    valores_->append(cellAt(row, IndiceColumna(name)));
            },
            [&, row] {
                valorDevuelto_ =
                    core::trim(CampoDevuelto).isEmpty() ? QString() : cellAt(row, IndiceColumna(CampoDevuelto));
            },
        };
    }
    // The dialog is accepted only when runSteps returns true; otherwise it stays open.
    if (core::runSteps(reportUnder(QStringLiteral("CmdAceptar_Click")), steps))
        accept();
}

void Lib_FrmCons3::reject()
{
    // While closing_ is set the results stay as they are, so the empty collection of a title-bar
    // close does not turn null. Otherwise they are cleared before QDialog::reject, which ends the
    // modal run after which the engine reads them.
    if (!closing_) {
        valorDevuelto_ = QString();
        CmpsDevueltos.reset();
        valores_.reset();
    }
    QDialog::reject();
}

void Lib_FrmCons3::done(int result)
{
    // QDialog::done hides the window and so re-enters its overrides; the flag tells them the
    // dialog is finishing. Restoring the earlier value keeps a nested call from clearing it for
    // the outer one.
    const bool finishing = std::exchange(finishing_, true);
    QDialog::done(result);
    finishing_ = finishing;
}

void Lib_FrmCons3::fillOptionList(const lookup::OptionListSettings& settings)
{
    // The load goes first because the later steps replace what it set up. Emptying sql then turns
    // off BuscarEnServidor and OrdenarPorFecha, and CampoDevuelto takes the same text as the only
    // column title, so CmdAceptar_Click finds that column.
    ModGlobal::runPassingOver({
        [&] { load(); },
        [&] { setWindowTitle(settings.Titulo); },
        [&] { CmdNueva->hide(); },
        [&] { OrdenarPorLwv = true; },
        [&] { sql.clear(); },
        [&] { gConnString.clear(); },
        [&] { CampoDevuelto = settings.Titulo; },
        [&] {
            CheckBoxes = settings.CheckBoxes;
            ListView1->setProperty("CheckBoxes", CheckBoxes);
            list_->setCheckable(CheckBoxes);
        },
        [&] { setWidth(*CmbSearch[0], widthOf(*ListView1)); },
        [&] {
            list_->setTitles({settings.Titulo});
            // The width must be stored before applyColumnWidth is called for the column; it is in
            // twips, like the rest of anchos_.
            anchos_ = {static_cast<double>(widthOf(*ListView1))};
            applyColumnWidth(0);
        },
        [&] {
            {
                // The inner block ends the filling before a current row is chosen.
                const lookup::ListRows::Filling filling(*list_);
                for (const lookup::OptionRow& option : settings.rows) {
                    const int row = list_->appendRow();
                    list_->setText(row, 0, option.text);
                    // A ticked option is left unmarked when the list shows no check boxes.
                    list_->setMarked(row, CheckBoxes && option.ticked);
                }
            }
            // Gives CmdAceptar_Click a row to return even if the user never selects one.
            if (list_->rows() > 0)
                setCurrentRow(0);
        },
        [&] { setOuterWidth(*this, lookup::optionListWidth(settings.longest, screenWidth())); },
    });
}
