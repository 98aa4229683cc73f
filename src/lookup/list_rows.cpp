/*
 * Serves rows of text, check marks and colours to a Qt view from one text buffer per column. Row
 * numbers given by callers pass through order_ to stored rows, so a sort rewrites that vector and
 * moves no text. The last stored row is written in its buffers; edits of earlier rows go to
 * edited_, which storedText consults first. Loading runs inside a Filling, which holds signals
 * back until its destructor has sorted, if asked, and ended the model reset. A search compares
 * packed keys and reads only the texts they let through.
 */
#include "lookup/list_rows.h"

#include "lookup/frm_cons3_search.h"

#include "core/text.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

namespace lookup {

namespace {

// Coloured rows are bold in the list's own font: only the weight is set, so the rest comes from the list.
QFont boldOnly()
{
    QFont font;
    font.setBold(true);
    return font;
}

// A search key holds the first letters (UTF-16 units) of a trimmed text, case-folded, 16 bits each. A place
// past the end of the text, or holding half of a surrogate pair, holds a surrogate: case folding turns no
// other unit into one, so it never equals a wanted letter and a row is ruled out only where a plain
// letter differs. Whatever the key lets through is compared in full.
constexpr int KeyLetters = 4;
constexpr quint64 NoLetter = 0xD800;

quint64 searchKey(QStringView trimmed)
{
    quint64 key = 0;
    for (int i = 0; i < KeyLetters; ++i) {
        quint64 letter = NoLetter;
        if (i < trimmed.size() && !trimmed[i].isSurrogate())
            letter = trimmed[i].toCaseFolded().unicode();
        // The first letter takes the lowest 16 bits: "Ab" gives 0xD800D80000620061, its two
        // missing places holding NoLetter.
        key |= letter << (16 * i);
    }
    return key;
}

// The places of a key that a wanted text decides: its letters before its end or its first surrogate.
quint64 decidedPlaces(QStringView wanted)
{
    // For "Ab" the mask is 0xFFFFFFFF. For an empty text it is 0, which lets every row through to
    // the full comparison.
    quint64 mask = 0;
    for (int i = 0; i < KeyLetters && i < wanted.size() && !wanted[i].isSurrogate(); ++i)
        mask |= quint64(0xFFFF) << (16 * i);
    return mask;
}

const quint64 EmptyKey = searchKey({});

} // namespace

ListRows::ListRows(QObject* parent) : QAbstractTableModel(parent) {}

void ListRows::setTitles(const QStringList& titles)
{
    beginResetModel();
    titles_ = titles;
    // dropRows() makes one column per title, so titles_ has to be set first.
    dropRows();
    endResetModel();
}

void ListRows::setCheckable(bool checkable)
{
    if (checkable_ == checkable)
        return;
    checkable_ = checkable;
    if (rows() > 0)
        emit dataChanged(index(0, 0), index(rows() - 1, 0), {Qt::CheckStateRole});
}

void ListRows::clear()
{
    beginResetModel();
    dropRows();
    endResetModel();
}

// Must run inside a model reset, since it sends no signal. Titles, the checkable flag and the last
// sort column survive; the emptied order_ makes new rows show as stored.
void ListRows::dropRows()
{
    columns_.assign(static_cast<std::size_t>(titles_.size()), Column{});
    marks_.clear();
    colours_.clear();
    palette_.clear();
    edited_.clear();
    order_.clear();
}

ListRows::Filling::Filling(ListRows& rows) : rows_(rows)
{
    // This reset stays open until the destructor, so clear() and setTitles(), which open their
    // own, belong before a Filling and not inside it.
    rows_.beginResetModel();
    rows_.filling_ = true;
    // Rows are appended as stored; the order is made again once they are all in.
    rows_.order_.clear();
}

ListRows::Filling::~Filling()
{
    for (Column& column : rows_.columns_) {
        column.chars.squeeze();
        column.ends.shrink_to_fit();
        column.keys.shrink_to_fit();
    }
    rows_.marks_.shrink_to_fit();
    rows_.colours_.shrink_to_fit();
    rows_.filling_ = false;
    // Sorting before the reset ends means the view's first read finds the final order, with no
    // layout signals needed.
    if (rows_.keptSorted_)
        rows_.arrange();
    rows_.endResetModel();
}

void ListRows::reserve(int count)
{
    // A negative count reserves nothing. The text buffers still grow as texts arrive, since their
    // length is not known here.
    const auto rows = static_cast<std::size_t>(std::max(count, 0));
    for (Column& column : columns_) {
        column.ends.reserve(rows);
        column.keys.reserve(rows);
    }
    marks_.reserve(rows);
    colours_.reserve(rows);
}

int ListRows::appendRow()
{
    for (Column& column : columns_) {
        // Repeating the previous end makes an empty text: after ends of 3 and 7 the new row gets 7
        // and runs from 7 to 7.
        column.ends.push_back(column.ends.empty() ? 0 : column.ends.back());
        column.keys.push_back(EmptyKey);
    }
    marks_.push_back(0);
    colours_.push_back(0);
    // An order in force needs an entry for the new row, which is shown last until the next sort.
    // An empty order_ already shows it there.
    if (!order_.empty())
        order_.push_back(static_cast<quint32>(marks_.size() - 1));
    return rows() - 1;
}

void ListRows::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    const std::size_t at = stored(row);
    Column& cells = columns_[static_cast<std::size_t>(column)];
    // Changing an earlier row's end would shift the start of the row after it, so only the last
    // stored row is rewritten in place; after a sort it need not be the last one shown. Rows are
    // never removed singly, so a row with an entry in edited_ cannot become the last again.
    if (at + 1 == marks_.size()) {
        // The last row's text ends the buffer and is written in place.
        cells.chars.truncate(at == 0 ? 0 : cells.ends[at - 1]);
        cells.chars += text;
        cells.ends[at] = static_cast<quint32>(cells.chars.size());
    } else {
        edited_.insert(cellKey(at, column), text);
    }
    // The key has to follow each change of text, or a search would rule the row out by its old
    // letters.
    cells.keys[at] = searchKey(core::trimmedView(text));
    if (filling_)
        return;
    // Sent before the sort, while `row` still numbers the changed cell.
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    if (keptSorted_ && column == sortColumn_)
        reorder();
}

void ListRows::setMarked(int row, bool marked)
{
    if (row < 0 || row >= rows())
        return;
    marks_[stored(row)] = marked ? 1 : 0;
    if (!filling_)
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void ListRows::setColour(int row, const QColor& colour)
{
    if (row < 0 || row >= rows())
        return;
    // Equal colours share one palette entry. The first colour sits at slot 0 and is stored as 1,
    // which keeps 0 for rows without colour.
    qsizetype slot = palette_.indexOf(colour);
    if (slot < 0) {
        palette_.append(colour);
        slot = palette_.size() - 1;
    }
    colours_[stored(row)] = static_cast<quint16>(slot + 1);
    if (!filling_)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::ForegroundRole, Qt::FontRole});
}

long ListRows::firstStartingWith(int column, QStringView value) const
{
    // In a column that does not exist each row reads as empty, so only an empty value can find
    // one.
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return lookup::firstStartingWith(
            rows(), [](qsizetype) { return QStringView(); }, value);
    const QStringView wanted = core::trimmedView(value);
    // For "Ab" the masked key is 0x00620061: "abacus" matches it and has its text read, while
    // "Axe" differs in the second letter and is passed over.
    const quint64 decided = decidedPlaces(wanted);
    const quint64 key = searchKey(wanted) & decided;
    const std::vector<quint64>& keys = columns_[static_cast<std::size_t>(column)].keys;
    // A row its key rules out reads as an empty cell, which starts with no wanted letter.
    return lookup::firstStartingWith(
        rows(),
        [&](qsizetype row) {
            const std::size_t at = stored(static_cast<int>(row));
            return (keys[at] & decided) == key ? storedText(at, column) : QStringView();
        },
        value);
}

void ListRows::setKeptSorted(bool kept)
{
    // Sets the flag alone: rows already shown keep their order until the next sort, filling or
    // edit of the sort column.
    keptSorted_ = kept;
}

int ListRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

int ListRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= columnCount())
        return {};
    const std::size_t row = stored(index.row());
    switch (role) {
    case Qt::DisplayRole: return storedText(row, index.column()).toString();
    case Qt::CheckStateRole:
        if (!checkable_ || index.column() != 0)
            return {};
        return marks_[row] ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        if (colours_[row] == 0)
            return {};
        return QBrush(palette_[colours_[row] - 1]);
    case Qt::FontRole:
        if (colours_[row] == 0)
            return {};
        return boldOnly();
    default: return {};
    }
}

bool ListRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !checkable_ || index.column() != 0)
        return false;
    // A partly checked state unmarks the row, as does any value other than Qt::Checked.
    // setMarked() sends the dataChanged that Qt expects from a successful setData().
    setMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListRows::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkable_ && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
        return {};
    return titles_[section];
}

void ListRows::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Kept even when there are no rows yet, so that a later filling can sort by it.
    sortColumn_ = column;
    sortOrder_ = order;
    reorder();
}

void ListRows::reorder()
{
    if (sortColumn_ >= columnCount() || rows() == 0)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as a view's selection, must follow their rows. Their stored rows
    // are noted before arrange(), because afterwards the same shown numbers mean other rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<quint32> storedBefore;
    storedBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        storedBefore.push_back(static_cast<quint32>(stored(index.row())));

    arrange();

    // The inverse of order_: an order of 2, 0, 1 gives 1, 2, 0, so stored row 0 is now shown at
    // position 1.
    std::vector<quint32> shownAt(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        shownAt[order_[i]] = static_cast<quint32>(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(static_cast<int>(shownAt[storedBefore[static_cast<std::size_t>(i)]]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListRows::arrange()
{
    // New titles may leave fewer columns than the remembered sort column needs; the order then
    // stays as it is.
    if (sortColumn_ >= columnCount())
        return;
    std::vector<quint32> order(marks_.size());
    // Starting from the shown order lets sorts build on each other: after sorting by column 1 and
    // then column 0, rows equal in column 0 remain in column 1's order.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<quint32>(stored(static_cast<int>(i)));
    const int column = sortColumn_;
    // Plain comparison of the texts, case counting, and equal rows keep their order.
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
            return storedText(a, column).compare(storedText(b, column), Qt::CaseSensitive) < 0;
        });
    else
        std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
            // Swapping the operands, rather than reversing the result, keeps equal rows in their
            // earlier order here too.
            return storedText(b, column).compare(storedText(a, column), Qt::CaseSensitive) < 0;
        });
    order_ = std::move(order);
}

} // namespace lookup
