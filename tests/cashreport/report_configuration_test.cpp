/*
 * Checks, without any window, how the text of a stored report configuration is split into effects
 * and how single tokens are then read. The text is a row of tokens closed by bars, where a bare
 * "@" moves on to the next section and each other token gets a place counted from 1 within its
 * section. The remaining tests cover the three readings of a token: as a flag, as a tick state,
 * and as a code matched against a list entry.
 */
#include "cashreport/report_configuration.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Qt::StringLiterals;
using cashreport::ConfigEffect;
using cashreport::ConfigSection;

namespace cashreport {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConfigEffect. Without it a failed comparison would print raw bytes instead of section, place and
// token.
void PrintTo(const ConfigEffect& effect, std::ostream* out)
{
    *out << '{' << static_cast<int>(effect.section) << ", " << effect.position << ", \"" << effect.token.toStdString()
         << "\"}";
}

} // namespace cashreport

namespace {

// The sections open in this order in the text: the first "@" starts the flags, the fourth the
// ticks.
constexpr auto Flag = ConfigSection::EnabledFlags;
constexpr auto Payment = ConfigSection::PaymentMethods;
constexpr auto Voucher = ConfigSection::VoucherTypes;
constexpr auto Tick = ConfigSection::OptionTicks;

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits, as GoogleTest requires.
    const char* name;
    QString text;
    std::vector<ConfigEffect> effects;
};

class ReadConfiguration : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadConfiguration, GivesTheEffectsInTokenOrder)
{
    EXPECT_EQ(cashreport::readReportConfiguration(GetParam().text), GetParam().effects);
}

// A section's tokens from place 1 on.
std::vector<ConfigEffect> run(ConfigSection section, std::initializer_list<const char16_t*> tokens)
{
    // The place comes from the size before the push: EF and CH give places 1 and 2.
    std::vector<ConfigEffect> effects;
    for (const char16_t* token : tokens)
        effects.push_back({section, static_cast<int>(effects.size()) + 1, QString::fromUtf16(token)});
    return effects;
}

// Strings runs together without renumbering, so each run keeps its own count from 1.
std::vector<ConfigEffect> join(std::initializer_list<std::vector<ConfigEffect>> runs)
{
    std::vector<ConfigEffect> effects;
    for (const std::vector<ConfigEffect>& part : runs)
        effects.insert(effects.end(), part.begin(), part.end());
    return effects;
}

// Expected effects are written out in full, so a lost, added or reordered one fails the
// comparison. In EmptyTokens, "@|||@||" reads as mark, two empty flags, mark, one empty payment
// method; nothing follows the last bar. Flags stop at eleven places and ticks at six, so of
// thirteen flag tokens the last two vanish, yet the next "@" still opens the payment methods.
// After a fifth "@" no token has any effect, even if more marks follow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadConfiguration,
    ::testing::Values(ReadCase{"Empty", u""_s, {}}, ReadCase{"NoSectionMark", u"1|0|EF|CB|1|"_s, {}},
                      ReadCase{"BeforeTheFirstMark", u"0|EF|@|1|"_s, {{Flag, 1, u"1"_s}}},
                      ReadCase{"WholeForm", u"@|0|1|0|1|0|0|1|1|1|1|0|@|EF|CH|@|@|1|1|0|0|0|0|"_s,
                               join({run(Flag, {u"0", u"1", u"0", u"1", u"0", u"0", u"1", u"1", u"1", u"1", u"0"}),
                                     run(Payment, {u"EF", u"CH"}), run(Tick, {u"1", u"1", u"0", u"0", u"0", u"0"})})},
                      ReadCase{"EmptySections", u"@|@|@|CB|@|"_s, {{Voucher, 1, u"CB"_s}}},
                      ReadCase{"EmptySectionOneThenOneCode", u"@|@|EF|"_s, {{Payment, 1, u"EF"_s}}},
                      // Tokens keep their blanks, and only a bare "@" opens a section.
                      ReadCase{"TokensAsWritten",
                               u"@| 1 | @|@|@| EF |@| "_s,
                               {{Flag, 1, u" 1 "_s}, {Flag, 2, u" @"_s}, {Voucher, 1, u" EF "_s}, {Tick, 1, u" "_s}}},
                      ReadCase{"EmptyTokens", u"@|||@||"_s, {{Flag, 1, u""_s}, {Flag, 2, u""_s}, {Payment, 1, u""_s}}},
                      ReadCase{"PlacesPastElevenFlags", u"@|1|1|1|1|1|1|1|1|1|1|1|0|0|@|EF|"_s,
                               join({run(Flag, {u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1"}),
                                     run(Payment, {u"EF"})})},
                      ReadCase{"PlacesPastSixTicks", u"@|@|@|@|1|1|1|1|1|1|3|9|"_s,
                               run(Tick, {u"1", u"1", u"1", u"1", u"1", u"1"})},
                      ReadCase{"FifthSectionSkipped", u"@|@|@|@|1|@|0|EF|@|1|"_s, {{Tick, 1, u"1"_s}}},
                      // Codes are not limited in number.
                      ReadCase{"ManyCodes", u"@|@|A|B|C|D|E|F|G|H|I|J|K|L|"_s,
                               run(Payment, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L"})},
                      // A last token without its bar counts once.
                      ReadCase{"UnterminatedLastToken", u"@|@|@|@|1|2"_s, run(Tick, {u"1", u"2"})},
                      ReadCase{"UnterminatedMark", u"@|0|@"_s, {{Flag, 1, u"0"_s}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct FlagCase {
    const char16_t* token;
    bool flag;
};

// The number is neither rounded nor cut before the test against zero, so "0.4" is true. Reading
// stops at the first character that does not fit: "2x" counts as 2, while "x1" has no leading
// number and is false.
TEST(ConfigFlag, IsTheLeadingNumberNotZero)
{
    const FlagCase cases[] = {{u"1", true},  {u"0", false},  {u"", false},  {u" ", false},   {u"  1", true},
                              {u"-1", true}, {u"0.4", true}, {u"2x", true}, {u"abc", false}, {u"x1", false}};
    for (const FlagCase& c : cases)
        EXPECT_EQ(cashreport::configFlag(QString::fromUtf16(c.token)), c.flag)
            << QString::fromUtf16(c.token).toStdString();
}

struct TickCase {
    const char16_t* token;
    int tick; // -1: refused with error `error`
    // Read only when tick is -1; the accepted cases leave it at 0.
    long error;
};

// Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. A comma ends the
// number, so "1,9" is 1. Rounding comes before the range check, which is why 2.6 becomes 3 and is
// refused with 380; 99999 is refused earlier, with error 6.
TEST(ConfigTick, RoundsHalfToEvenAndRefusesOtherStates)
{
    const TickCase cases[] = {
        {u"0", 0, 0},    {u"1", 1, 0},     {u"2", 2, 0},      {u"", 0, 0},       {u"x", 0, 0},
        {u" 1", 1, 0},   {u"0.5", 0, 0},   {u"1.5", 2, 0},    {u"2.5", 2, 0},    {u"1,9", 1, 0},
        {u"3", -1, 380}, {u"-1", -1, 380}, {u"2.6", -1, 380}, {u"99999", -1, 6},
    };
    for (const TickCase& c : cases) {
        const QString token = QString::fromUtf16(c.token);
        if (c.tick >= 0) {
            EXPECT_EQ(cashreport::configTick(token), c.tick) << token.toStdString();
            continue;
        }
        // The error's number matters as well as the throw, so the exception is caught by hand. A
        // call that returns normally reaches ADD_FAILURE.
        try {
            cashreport::configTick(token);
            ADD_FAILURE() << token.toStdString() << " was accepted";
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), c.error) << token.toStdString();
        }
    }
}

struct CodeCase {
    const char16_t* entry;
    const char16_t* token;
    bool matches;
};

// The blanks that pad the entry's code are dropped but those of the token are not, and case is
// ignored. "EF  -EFECTIVO " thus has the code EF, which "ef" matches and "EF " does not. The whole
// code must agree, so CB does not find CBCT. An entry without a dash, such as "TRF", is all code.
TEST(EntryHasCode, ComparesTheTextBeforeTheFirstDash)
{
    const CodeCase cases[] = {
        {u"EF  -EFECTIVO ", u"EF", true},
        {u"EF  -EFECTIVO ", u"ef", true},
        // Tokens are taken as written: a blank on either side of the code is a code no entry has.
        {u"EF  -EFECTIVO ", u"EF ", false},
        {u"EF  -EFECTIVO ", u" EF", false},
        {u"EF  -EFECTIVO ", u" EF ", false},
        {u"CB - COBRANZA", u"CB ", false},
        {u"EF  -EFECTIVO ", u"E", false},
        {u"EF  -EFECTIVO ", u"", false},
        {u"DB  -DEBITOS/CREDITOS BANCARIOS", u"db", true},
        {u"CB - COBRANZA", u"CB", true},
        {u"CBCT - COBRANZA CUENTA CORRIENTE", u"CB", false},
        {u"CBCT - COBRANZA CUENTA CORRIENTE", u"CBCT", true},
        {u"NC - NOTA DE CREDITO - A", u"NC", true},
        {u"TRF", u"trf", true},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(cashreport::entryHasCode(QString::fromUtf16(c.entry), QString::fromUtf16(c.token)), c.matches)
            << QString::fromUtf16(c.entry).toStdString() << " / '" << QString::fromUtf16(c.token).toStdString() << "'";
}

} // namespace
