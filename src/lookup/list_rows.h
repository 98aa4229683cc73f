#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace lookup {

// The rows of the list lookup window. A lookup may hold hundreds of thousands of rows, so the texts of
// each column lie end to end in one buffer and a row is a few offsets, a mark and a colour slot; the view
// asks only for the rows it paints. Rows are numbered in the order the list shows them.
class ListRows : public QAbstractTableModel {
public:
    explicit ListRows(QObject* parent = nullptr);

    // Titles of the columns; setting them removes every row.
    void setTitles(const QStringList& titles);
    const QStringList& titles() const { return titles_; }
    // Rows show a check square for their mark.
    void setCheckable(bool checkable);
    bool checkable() const { return checkable_; }
    // Removes every row.
    void clear();

    // Rows are appended while a Filling lives; the view learns of them, in order, when it ends.
    class Filling {
    public:
        explicit Filling(ListRows& rows);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        ListRows& rows_;
    };
    // Room for `count` rows in all, so that appending that many moves nothing.
    void reserve(int count);
    // A new empty row at the end, unmarked and without colour; its number.
    int appendRow();

    int rows() const { return static_cast<int>(marks_.size()); }
    QStringView text(int row, int column) const
    {
        if (row < 0 || row >= rows() || column < 0 || column >= static_cast<int>(columns_.size()))
            return {};
        return storedText(stored(row), column);
    }
    void setText(int row, int column, const QString& text);
    bool isMarked(int row) const { return marks_[stored(row)] != 0; }
    void setMarked(int row, bool marked);
    // The row's texts shown bold in `colour`.
    void setColour(int row, const QColor& colour);
    // Position, from 1 in the shown order, of the first row whose text in `column`, trimmed, starts with
    // `value` trimmed, ignoring case (an empty value finds the first row); 0 when none does.
    long firstStartingWith(int column, QStringView value) const;

    // While kept sorted, the rows follow the last sort, also after a load or an edit of the sorted column.
    void setKeptSorted(bool kept);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Column {
        QString chars;
        // Where each row's text ends in `chars`; it starts where the row before it ends.
        std::vector<quint32> ends;
        // Each row's search key: a search reads these few bytes a row and only the texts they do not rule out.
        std::vector<quint64> keys;
    };
    std::size_t stored(int row) const { return order_.empty() ? std::size_t(row) : order_[row]; }
    static quint64 cellKey(std::size_t row, int column) { return (quint64(row) << 32) | quint32(column); }
    QStringView storedText(std::size_t row, int column) const
    {
        if (!edited_.isEmpty()) {
            const auto found = edited_.constFind(cellKey(row, column));
            if (found != edited_.cend())
                return *found;
        }
        const Column& cells = columns_[static_cast<std::size_t>(column)];
        const quint32 start = row == 0 ? 0 : cells.ends[row - 1];
        return QStringView(cells.chars).mid(start, cells.ends[row] - start);
    }
    void dropRows();
    // The rows in the order of the last sort; reorder() tells the view, arrange() does not.
    void reorder();
    void arrange();

    QStringList titles_;
    bool checkable_ = false;
    std::vector<Column> columns_;
    std::vector<quint8> marks_;
    // 0 for none, else the position after the colour's in `palette_`.
    std::vector<quint16> colours_;
    QList<QColor> palette_;
    // Texts changed after their row was followed by others.
    QHash<quint64, QString> edited_;
    // The stored row shown at each position; empty while they are shown as stored.
    std::vector<quint32> order_;
    // Appended rows are told to the view all at once, when the filling ends.
    bool filling_ = false;
    bool keptSorted_ = false;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace lookup
