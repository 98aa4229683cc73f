/*
 * Checks that a row store gives back the values put into it. Rows are appended as lists of
 * variants and read by row and column, and the tests compare type and value, then look for effects
 * between cells, between a store and its copy, and between a stored text and the variable it came
 * from.
 */
#include "platform/report/row_store.h"

#include <gtest/gtest.h>

#include <limits>

namespace report {
namespace {

using core::Variant;
using Type = Variant::Type;

struct CellCase {
    const char* name;
    Variant value;
};

TEST(RowStore, EveryKindOfValueReadsBackAsItWasGiven)
{
    // The first integer is one beyond the range in which a double holds every whole number, so a
    // detour through double would return it changed by one. The byte array states its length
    // because its first byte is zero and would otherwise end it.
    const CellCase cases[] = {
        {"empty", Variant()},
        {"null", Variant::null()},
        {"true", Variant(true)},
        {"false", Variant(false)},
        {"integer", Variant(-9007199254740993LL)},
        {"largest integer", Variant(std::numeric_limits<long long>::max())},
        {"double", Variant(-0.1)},
        {"currency", Variant(core::Currency::fromRaw(-123456789))},
        {"date and time", Variant(core::DateSerial{45352.75})},
        {"text", Variant(u"Ñandú  ")},
        {"empty text", Variant(QString(u""_qs))},
        {"null text", Variant(QString())},
        {"bytes", Variant(QByteArray("\x00\xff", 2))},
    };
    std::vector<Variant> row;
    for (const CellCase& c : cases)
        row.push_back(c.value);
    RowStore store;
    store.append(row);
    // The same row goes in twice, so that reading also has to find the second row's start.
    store.append(row);
    ASSERT_EQ(store.size(), 2u);
    ASSERT_EQ(store.width(), std::size(cases));
    for (size_t r = 0; r < 2; ++r)
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Variant read = store.at(r, i);
            EXPECT_EQ(read.type(), cases[i].value.type()) << cases[i].name;
            EXPECT_EQ(read, cases[i].value) << cases[i].name;
            // QString treats a null and an empty text as equal, so the comparison above would not
            // notice one turning into the other.
            if (read.isText()) {
                EXPECT_EQ(read.get<QString>()->isNull(), cases[i].value.get<QString>()->isNull()) << cases[i].name;
            }
        }
}

TEST(RowStore, TextsKeepTheirOwnValueWhetherSharedOrNot)
{
    // The same text in many rows, texts of one length in one column, and a text changed by its
    // owner after it was stored.
    const QString shared = QStringLiteral("CAJA 1");
    QString changed = QStringLiteral("antes");
    RowStore store;
    // The middle column runs from R0000 to R4999: equal lengths, but no value twice, so a text
    // must not be recognized by its length.
    for (int i = 0; i < 5000; ++i)
        store.append({Variant(shared), Variant(QStringLiteral("R%1").arg(i, 4, 10, QChar(u'0'))), Variant(changed)});
    // Writing to the character detaches this variable, and the 5000 stored cells must keep the old
    // text.
    changed[0] = u'A';
    // The first cell is the beginning of a text already stored, and the second is a text known so
    // far only in another column.
    store.append({Variant(shared.left(4)), Variant(shared), Variant(changed)});
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(store.at(size_t(i), 0).toText(), u"CAJA 1");
        EXPECT_EQ(store.at(size_t(i), 1).toText(), QStringLiteral("R%1").arg(i, 4, 10, QChar(u'0')));
        EXPECT_EQ(store.at(size_t(i), 2).toText(), u"antes");
    }
    EXPECT_EQ(store.at(5000, 0).toText(), u"CAJA");
    EXPECT_EQ(store.at(5000, 1).toText(), u"CAJA 1");
    EXPECT_EQ(store.at(5000, 2).toText(), u"Antes");
}

TEST(RowStore, ASetCellChangesThatCellOnly)
{
    // Both rows start with the same text, so replacing it in one would show in the other if the
    // cells shared a changeable value.
    RowStore store{{Variant(u"x"), Variant(7)}, {Variant(u"x"), Variant(8)}};
    // The new value may be of another kind than the old one: here a text cell becomes an amount.
    store.set(0, 0, Variant(core::Currency::fromRaw(15000)));
    store.set(1, 1, Variant::null());
    EXPECT_EQ(store.at(0, 0), Variant(core::Currency::fromRaw(15000)));
    EXPECT_EQ(store.at(0, 1), Variant(7));
    EXPECT_EQ(store.at(1, 0), Variant(u"x"));
    EXPECT_TRUE(store.at(1, 1).isNull());
    // A copy is a store of its own.
    RowStore copy = store;
    copy.set(1, 0, Variant(u"y"));
    EXPECT_EQ(store.at(1, 0), Variant(u"x"));
    // Iteration goes row by row and from left to right within a row.
    std::vector<Variant> cells;
    for (const auto row : copy)
        for (const Variant& v : row)
            cells.push_back(v);
    EXPECT_EQ(
        cells,
        (std::vector<Variant>{Variant(core::Currency::fromRaw(15000)), Variant(7), Variant(u"y"), Variant::null()}));
}

} // namespace
} // namespace report
