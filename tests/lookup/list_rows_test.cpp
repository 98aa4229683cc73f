/*
 * Checks the row model behind the lookup list: cell texts and their rewriting, sorting, check
 * marks, row colours and the search for a starting text. Rows go in while a Filling object is
 * alive, with appendRow giving the number that setText then writes to. Results are read back as a
 * view would read them, or through firstStartingWith, which answers with a position counted from 1
 * in the shown order, or 0 for none. Row numbers refer to the shown order, so a sort changes which
 * record a later edit reaches.
 */
#include "lookup/list_rows.h"

#include "lookup/frm_cons3_search.h"

#include <QBrush>
#include <QFont>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using lookup::ListRows;

// Rows of two columns, filled as the window fills them.
void fill(ListRows& rows, const QList<QStringList>& texts)
{
    // Lives until the function returns, so the filling is over before a test looks at the rows.
    const ListRows::Filling filling(rows);
    for (const QStringList& row : texts) {
        const int at = rows.appendRow();
        // A row given fewer texts than there are columns leaves the rest unwritten, and those
        // cells read as empty.
        for (int column = 0; column < row.size(); ++column)
            rows.setText(at, column, row[column]);
    }
}

QStringList shown(const ListRows& rows, int column = 0)
{
    QStringList out;
    for (int row = 0; row < rows.rowCount(); ++row)
        out << rows.index(row, column).data().toString();
    return out;
}

TEST(ListRows, EveryCellReadsBackWhateverRowWasWrittenLast)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
    fill(
        rows,
        {{QStringLiteral("A1"), QStringLiteral("Caja")}, {QString(), QStringLiteral("Banco")}, {QStringLiteral("C3")}});
    EXPECT_EQ(shown(rows, 0), (QStringList{QStringLiteral("A1"), QString(), QStringLiteral("C3")}));
    EXPECT_EQ(shown(rows, 1), (QStringList{QStringLiteral("Caja"), QStringLiteral("Banco"), QString()}));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("NOMBRE"));

    struct Edit {
        int row;
        int column;
        const char16_t* text;
    };
    // Earlier rows and the last one, longer and shorter than before, twice over.
    for (const Edit& edit : {Edit{0, 1, u"Caja central"}, Edit{2, 1, u"Deposito"}, Edit{1, 0, u"B2"}, Edit{2, 1, u"D"},
                             Edit{0, 1, u""}, Edit{2, 0, u"C33"}})
        rows.setText(edit.row, edit.column, QString::fromUtf16(edit.text));
    // Row 2 went from no text to Deposito and then D, and row 0 from Caja to Caja central and then
    // empty. Banco, between them, must not pick up any part of either.
    EXPECT_EQ(shown(rows, 0), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C33")}));
    EXPECT_EQ(shown(rows, 1), (QStringList{QString(), QStringLiteral("Banco"), QStringLiteral("D")}));

    // Clearing drops the rows but keeps the titles, and with them the two columns.
    rows.clear();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(rows.columnCount(), 2);
}

TEST(ListRows, SortsByPlainTextComparisonKeepingEqualRowsInOrderAndTheCurrentRowWithIt)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("NOMBRE"), QStringLiteral("ORDEN")});
    fill(rows,
         {{QStringLiteral("caja"), QStringLiteral("1")},
          {QStringLiteral("Banco"), QStringLiteral("2")},
          {QStringLiteral("Caja"), QStringLiteral("3")},
          {QStringLiteral("Banco"), QStringLiteral("4")}});
    // Stands for the list's current row: it has to follow the record caja wherever sorting puts
    // it, from 0 to 3 and back to 0.
    const QPersistentModelIndex current = rows.index(0, 0);

    // Capitals come before small letters, so the order is Banco, Banco, Caja, caja and not one
    // that ignores case.
    rows.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(shown(rows, 1),
              (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(current.row(), 3);
    // Descending is not the ascending order read backwards: the two Banco rows are equal and stay
    // as 2, then 4.
    rows.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shown(rows, 1),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.data().toString(), QStringLiteral("caja"));
}

TEST(ListRows, WhileKeptSortedAnEditOrANewFillingFollowsTheLastSort)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("CODIGO"), QStringLiteral("**Cantidad**")});
    fill(rows,
         {{QStringLiteral("A"), QStringLiteral("5")},
          {QStringLiteral("B"), QStringLiteral("1")},
          {QStringLiteral("C"), QStringLiteral("3")}});
    // Gives B, C, A with the amounts 1, 3, 5. The edits below address these shown positions, so
    // row 0 is now B.
    rows.sort(1, Qt::AscendingOrder);
    // Not kept: an edit leaves the rows where they are.
    rows.setText(0, 1, QStringLiteral("9"));
    EXPECT_EQ(shown(rows), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // Puts B back to 1, so the rows are in order again before they start being kept sorted.
    rows.setText(0, 1, QStringLiteral("1"));

    rows.setKeptSorted(true);
    // B rises to 9 and goes behind C with 3 and A with 5.
    rows.setText(0, 1, QStringLiteral("9"));
    EXPECT_EQ(shown(rows), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    // An edit of another column moves nothing.
    rows.setText(0, 0, QStringLiteral("Z"));
    EXPECT_EQ(shown(rows), (QStringList{QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("B")}));

    // The sort column and the wish to keep it outlive clearing: the new rows X with 7 and Y with 2
    // come out as Y, X with no further call to sort.
    rows.clear();
    fill(rows, {{QStringLiteral("X"), QStringLiteral("7")}, {QStringLiteral("Y"), QStringLiteral("2")}});
    EXPECT_EQ(shown(rows), (QStringList{QStringLiteral("Y"), QStringLiteral("X")}));
}

TEST(ListRows, TheMarkShowsAsACheckSquareOnlyWhenTheRowsAreCheckable)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("NOMBRE"), QStringLiteral("ORDEN")});
    fill(rows, {{QStringLiteral("Banco")}, {QStringLiteral("Caja")}});
    // The mark is stored even though it cannot be seen yet, and it shows as soon as the rows
    // become checkable below.
    rows.setMarked(1, true);
    EXPECT_FALSE(rows.index(1, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(rows.flags(rows.index(1, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(rows.setData(rows.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(rows.isMarked(0));

    rows.setCheckable(true);
    EXPECT_EQ(rows.index(1, 0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(rows.index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    // Only the first column carries the square.
    EXPECT_FALSE(rows.index(1, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(rows.flags(rows.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    // What a click on the square does; no cell is ever editable.
    EXPECT_TRUE(rows.setData(rows.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(rows.isMarked(0));
    EXPECT_FALSE(rows.flags(rows.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(rows.setData(rows.index(0, 1), QStringLiteral("x"), Qt::EditRole));
}

TEST(ListRows, AColouredRowShowsEveryCellBoldInItsColour)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("IDARTICULO"), QStringLiteral("Stock")});
    fill(rows, {{QStringLiteral("A001"), QStringLiteral("5")}, {QStringLiteral("A002"), QStringLiteral("0")}});
    rows.setColour(1, QColor(255, 0, 0));
    for (int column : {0, 1}) {
        EXPECT_FALSE(rows.index(0, column).data(Qt::ForegroundRole).isValid());
        EXPECT_FALSE(rows.index(0, column).data(Qt::FontRole).isValid());
        EXPECT_EQ(rows.index(1, column).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        const QFont font = rows.index(1, column).data(Qt::FontRole).value<QFont>();
        EXPECT_TRUE(font.bold());
        // Only the weight is its own: size and family come from the list.
        EXPECT_EQ(font.resolveMask(), QFont::WeightResolved);
    }
}

// What the search must find: the first cell, in the shown order, that starts with the text, both trimmed,
// ignoring case, read straight from the cells.
long plainSearch(const ListRows& rows, int column, QStringView value)
{
    // The yardstick for the model's own search: it is handed nothing but a row count and a way to
    // read each text, so anything the model keeps to search faster cannot sway it.
    return lookup::firstStartingWith(
        rows.rowCount(), [&](qsizetype row) { return rows.text(static_cast<int>(row), column); }, value);
}

TEST(ListRows, SearchFindsWhatTheCellsThemselvesSayWhateverTheirLetters)
{
    // Letters whose case folding is not plain ASCII, letters outside the 16-bit range, texts shorter and
    // longer than what the search looks at before reading a text, blanks around them.
    const QStringList cells{
        u"  Kelvin "_s,
        u"\u212Aelvin grados"_s,
        u"\u017Ftock"_s,
        u"\u03A3\u039F\u03A6\u0399\u0391"_s,
        u"\u03C3\u03BF\u03C6\u03B9\u03C2"_s,
        u"\u00B5gramo"_s,
        u"stra\u00DFe"_s,
        u"\u01C5ebra"_s,
        u"\U00010400\U00010401 deseret"_s,
        u"x\U0001F600y"_s,
        u"ab"_s,
        u"ARTICULO 10"_s,
        u"ARTICULO 12"_s,
        u"articulo 2"_s,
        u"\u0130stanbul"_s,
        u""_s,
    };
    // Many of these meet a cell only through Unicode case folding: the Kelvin sign U+212A folds to
    // k, the long s U+017F to s, and U+10400, which takes two 16-bit units, to U+10428. For
    // doubtful pairs such as STRASSE and the sharp s no answer is laid down here; the two searches
    // only have to agree.
    const QStringList typed{
        u"kelvin"_s,
        u"KELVIN G"_s,
        u"\u212A"_s,
        u"stock"_s,
        u"STOCK"_s,
        u"\u03C3\u03BF\u03C6"_s,
        u"\u03A3\u039F\u03A6\u0399\u03A3"_s,
        u"\u03BCg"_s,
        u"\u039CGRAMO"_s,
        u"STRASSE"_s,
        u"STRA\u1E9E"_s,
        u"\u01C4E"_s,
        u"\u01C6ebra"_s,
        u"\U00010428"_s,
        u"\U00010428\U00010429 d"_s,
        u"\U00010400"_s,
        u"x\U0001F600"_s,
        u"X\U0001F600Y"_s,
        u"abc"_s,
        u"AB "_s,
        u"articulo 1"_s,
        u"articulo 12"_s,
        u"Articulo 2"_s,
        u"articulo 3"_s,
        u"istanbul"_s,
        u"i\u0307stanbul"_s,
        u"  "_s,
        u""_s,
        u"zz"_s,
    };
    ListRows rows;
    rows.setTitles({QStringLiteral("NOMBRE")});
    {
        // The inner block ends the filling before the first search.
        const ListRows::Filling filling(rows);
        for (const QString& cell : cells)
            rows.setText(rows.appendRow(), 0, cell);
    }
    for (const QString& value : typed)
        EXPECT_EQ(rows.firstStartingWith(0, value), plainSearch(rows, 0, value)) << value.toStdString();
    // A few the rule itself settles, so that the comparison above compares something.
    EXPECT_EQ(rows.firstStartingWith(0, u"kelvin"), 1);
    // ARTICULO 10 is cell 12 and must be passed over, although it differs only in the last
    // character.
    EXPECT_EQ(rows.firstStartingWith(0, u"articulo 12"), 13);
    EXPECT_EQ(rows.firstStartingWith(0, u"ARTICULO 2 "), 14);
    // The cell ab is shorter than the typed text, so it does not count as a match.
    EXPECT_EQ(rows.firstStartingWith(0, u"abc"), 0);
    // Blanks are trimmed to nothing, and every text starts with nothing, so the first row answers.
    EXPECT_EQ(rows.firstStartingWith(0, u"  "), 1);
}

TEST(ListRows, SearchFollowsEditsTheShownOrderAndItsColumn)
{
    ListRows rows;
    rows.setTitles({QStringLiteral("NOMBRE"), QStringLiteral("RESPONSABLE")});
    fill(rows,
         {{QStringLiteral("Banco"), QStringLiteral("Ana")},
          {QStringLiteral("Caja 1"), QStringLiteral("Luis")},
          {QStringLiteral("Caja 2"), QStringLiteral("Marta")}});
    EXPECT_EQ(rows.firstStartingWith(0, u"caja"), 2);
    EXPECT_EQ(rows.firstStartingWith(1, u"mar"), 3);
    EXPECT_EQ(rows.firstStartingWith(0, u"mar"), 0);

    // An earlier row and the last one rewritten after the filling.
    rows.setText(0, 0, QStringLiteral("Cajon"));
    rows.setText(2, 1, QStringLiteral("Ana Maria"));
    // The rewritten row 0 is found under its new text at once, and the next check shows that the
    // old one is forgotten.
    EXPECT_EQ(rows.firstStartingWith(0, u"caj"), 1);
    EXPECT_EQ(rows.firstStartingWith(0, u"banco"), 0);
    EXPECT_EQ(rows.firstStartingWith(1, u"ana m"), 3);
    EXPECT_EQ(rows.firstStartingWith(1, u"marta"), 0);

    // Positions count in the shown order.
    rows.sort(0, Qt::DescendingOrder);
    // Cajon comes first because o sorts after the a of Caja. Caja 2 moves to position 2 and Luis,
    // in the row of Caja 1, to 3.
    EXPECT_EQ(shown(rows), (QStringList{QStringLiteral("Cajon"), QStringLiteral("Caja 2"), QStringLiteral("Caja 1")}));
    EXPECT_EQ(rows.firstStartingWith(0, u"caja"), 2);
    EXPECT_EQ(rows.firstStartingWith(1, u"luis"), 3);

    // A column the rows lack has no text to find.
    EXPECT_EQ(rows.firstStartingWith(2, u"a"), 0);
    rows.clear();
    // An empty text matches the first row, but with no rows left there is none to give.
    EXPECT_EQ(rows.firstStartingWith(0, u""), 0);
}

} // namespace
