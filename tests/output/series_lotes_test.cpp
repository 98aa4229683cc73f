/*
 * Checks the routines that split bar-separated lists of serial or lot numbers and keep the numbers
 * whose quantity is positive. Tables of rows cover the splitting and the pairing of numbers with
 * quantities; the remaining tests cover the clean-up of the text, the error box and the 16-bit
 * limits. Failures are reported through the shared database object, which the failure fixture
 * replaces before and after each test, and the answers to the boxes are queued before the routine
 * is called.
 */
#include "output/series_lotes.h"

#include "db/db_dll.h"
#include "platform/ui/prompter.h"

#include "support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct SplitRow {
    const char* name;
    const char16_t* text;
    // Expected contents including the empty element that closes the list, so a blank text still
    // gives one element.
    QStringList elements;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the row
// type. It makes a failure show the row's name.
void PrintTo(const SplitRow& row, std::ostream* os)
{
    *os << row.name;
}

class SplitTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitTest, ElementsAndTheClosingEmptyOne)
{
    // Starts with old contents to prove that the routine replaces the array instead of adding to
    // it.
    QStringList arreglo{u"left"_s, u"over"_s};
    ModGlobal::Cuenta_Series_Y_Lotes(QString::fromUtf16(GetParam().text), arreglo);
    EXPECT_EQ(arreglo, GetParam().elements);
}

// The text is trimmed, one leading bar is dropped, and the pieces are trimmed too. "||L1" thus
// becomes "|L1" and gives an empty element, L1 and the closing one. A bar at the end adds no
// element beyond the closing one: "|L1|L2|" gives L1, L2 and the empty one.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitTest,
    ::testing::Values(SplitRow{"bars_around", u"|L1|L2|", {u"L1"_s, u"L2"_s, u""_s}},
                      SplitRow{"empty_between", u"L1||L2", {u"L1"_s, u""_s, u"L2"_s, u""_s}},
                      SplitRow{"blank", u"   ", {u""_s}}, SplitRow{"empty", u"", {u""_s}},
                      SplitRow{"one_element", u" L1 ", {u"L1"_s, u""_s}}, SplitRow{"bar_alone", u"|", {u""_s}},
                      SplitRow{"only_one_leading_bar_dropped", u"||L1", {u""_s, u"L1"_s, u""_s}},
                      SplitRow{"elements_trimmed", u" | L1 |  | L2 ", {u"L1"_s, u""_s, u"L2"_s, u""_s}},
                      SplitRow{"blank_after_the_last_bar", u"L1|  |   ", {u"L1"_s, u""_s, u""_s}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeepRow {
    const char* name;
    const char16_t* numbers;
    const char16_t* quantities;
    // Each kept number is followed by a space, the last one too.
    const char16_t* kept;
};

void PrintTo(const KeepRow& row, std::ostream* os)
{
    *os << row.name;
}

class KeepTest : public ::testing::TestWithParam<KeepRow> {};

TEST_P(KeepTest, NumbersWithAPositiveQuantity)
{
    // A named variable is needed because the routine takes the numbers by reference and writes the
    // cleaned text back.
    QString numbers = QString::fromUtf16(GetParam().numbers);
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(numbers, QString::fromUtf16(GetParam().quantities)),
              QString::fromUtf16(GetParam().kept));
}

// Numbers and quantities are paired by position: "L1|L2|L3" with "5|0|2" keeps L1 and L3. A blank
// quantity counts as zero, not as an error. In the last row the third quantity meets the closing
// empty number, which adds a lone space after "L1 L2 ".
INSTANTIATE_TEST_SUITE_P(Rows, KeepTest,
                         ::testing::Values(KeepRow{"zero_left_out", u"L1|L2|L3", u"5|0|2", u"L1 L3 "},
                                           KeepRow{"past_the_last_quantity", u"L1|L2|L3", u"1", u"L1 "},
                                           KeepRow{"zero_negative_blank", u"A|B|C|D", u"0|-1| |3", u"D "},
                                           KeepRow{"fractions_count", u"A|B", u"0.5|0.0001", u"A B "},
                                           KeepRow{"no_quantities", u"L1|L2", u"", u""},
                                           KeepRow{"bars_around", u"|S1|S2|", u"|1|1|", u"S1 S2 "},
                                           // The closing empty number meets a quantity: it is kept as an empty number.
                                           KeepRow{"no_numbers", u"", u"1|2", u" "},
                                           KeepRow{"more_quantities_than_numbers", u"L1|L2", u"1|1|1", u"L1 L2  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CuentaSeriesLotes, Code255IsRemovedFromTheNumbers)
{
    QString numbers = u"L\u00FF1|\u00FFL2\u00FF"_s;
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(numbers, u"1|1"_s), u"L1 L2 "_s);
    EXPECT_EQ(numbers, u"L1|L2"_s) << "the argument receives the cleaned text";
}

// The list routines report through the database object's error box, its log kept in a private folder.
class ListFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ModGlobal::gDB() = DB_Dll();
        // Must follow the replacement above, which would discard the log path.
        ModGlobal::gDB().setArchivoErrores(dir.filePath(u"ZRERR.LOG"_s));
    }
    // Runs before the members are destroyed, so the shared object no longer holds a path into the
    // folder when that is deleted.
    void TearDown() override { ModGlobal::gDB() = DB_Dll(); }

    // Queues one box with its answer; a routine that fails twice needs two calls, in the order of
    // the answers.
    void expectBox(const QString& routine, const QString& error, int answer)
    {
        prompter.expectMsgBox(u" - "_s + routine + u" Aviso al operador!!! - 5 "_s, error)
            .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
            .answer(answer);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

struct AnswerRow {
    const char* name;
    // One answer for each box the routine is expected to show, in order.
    std::vector<int> answers;
    const char16_t* kept;
};

void PrintTo(const AnswerRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuantityFailureTest : public ListFailureTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(QuantityFailureTest, AQuantityThatIsNoNumber)
{
    for (int answer : GetParam().answers)
        expectBox(u"Cuenta_Series_Lotes"_s, u"Ha ocurrido el Siguiente Error (13) Type mismatch"_s, answer);
    QString numbers = u"L1|L2|L3"_s;
    // L1 is kept before "x" fails. Ignore skips L2 and goes on to L3, Retry meets the same "x" and
    // asks again, and Abort returns an empty text, dropping L1 as well.
    EXPECT_EQ(ModGlobal::Cuenta_Series_Lotes(numbers, u"5|x|2"_s), QString::fromUtf16(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Answers, QuantityFailureTest,
                         ::testing::Values(AnswerRow{"ignore_goes_on", {ui::vbIgnore}, u"L1 L3 "},
                                           AnswerRow{"retry_asks_again", {ui::vbRetry, ui::vbIgnore}, u"L1 L3 "},
                                           AnswerRow{"abort_keeps_nothing", {ui::vbAbort}, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFailureTest, ListsAreLimitedTo32767Elements)
{
    // The joined text is 65,533 characters long and still splits, because a bar's position is
    // counted in what remains to be cut.
    QStringList pieces(32767, u"x"_s);
    QStringList arreglo;
    ModGlobal::Cuenta_Series_Y_Lotes(pieces.join(u'|'), arreglo);
    EXPECT_EQ(arreglo.size(), 32768) << "indexes 0 to 32,767";

    // One element more needs an index above 32,767, the largest 16-bit signed value. After Ignore
    // the y is not stored and the last place stays empty.
    pieces.append(u"y"_s);
    expectBox(u"Cuenta_Series_Y_Lotes%"_s, u"Ha ocurrido el Siguiente Error (6) Overflow"_s, ui::vbIgnore);
    ModGlobal::Cuenta_Series_Y_Lotes(pieces.join(u'|'), arreglo);
    ASSERT_EQ(arreglo.size(), 32768) << "the array keeps what it holds";
    EXPECT_EQ(arreglo.at(32766), u"x"_s);
    EXPECT_EQ(arreglo.last(), QString());
}

TEST_F(ListFailureTest, PositionsAreLimitedTo32767Characters)
{
    QStringList arreglo;
    // Once "A|" is cut off, 32,766 characters precede the next bar, which puts it at position
    // 32,767.
    ModGlobal::Cuenta_Series_Y_Lotes(u"A|"_s + QString(32766, u'x') + u"|B"_s, arreglo);
    EXPECT_EQ(arreglo, (QStringList{u"A"_s, QString(32766, u'x'), u"B"_s, QString()})) << "the bar at 32,767 fits";

    // A retry runs the failing cut again, from where it stopped.
    expectBox(u"Cuenta_Series_Y_Lotes%"_s, u"(6) Overflow"_s, ui::vbRetry);
    expectBox(u"Cuenta_Series_Y_Lotes%"_s, u"(6) Overflow"_s, ui::vbAbort);
    // One character more moves that bar to 32,768. A and B were already stored and appear once
    // despite the retry; after Abort the long piece and C are missing, and the list still ends
    // with its empty element.
    ModGlobal::Cuenta_Series_Y_Lotes(u"A|B|"_s + QString(32767, u'x') + u"|C"_s, arreglo);
    EXPECT_EQ(arreglo, (QStringList{u"A"_s, u"B"_s, QString()}));
}

} // namespace
