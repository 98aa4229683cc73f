/*
 * Runs the two parsers for lists of voucher keys, one for integers and one for quoted texts, over
 * tables of inputs. An input either comes back as values in the written order, duplicates not
 * being exercised, or raises a VbError with number 5. Text that goes on past a valid list, such as
 * a second statement, must refuse the whole input, not yield the valid start.
 */
#include "vouchers/voucher_selection.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct IdsCase {
    const char* name;
    QString text;
    std::optional<std::vector<qint64>> ids; // none: refused
};

TEST(VoucherSelection, IdListsAreIntegersOrNothing)
{
    const IdsCase cases[] = {
        {"one", u"101"_s, std::vector<qint64>{101}},
        {"blanks around", u" 106 , 101 "_s, std::vector<qint64>{106, 101}},
        {"statement after", u"1,2;DROP TABLE x"_s, std::nullopt},
        {"condition", u"101) OR (1=1"_s, std::nullopt},
        {"empty element", u"1,,2"_s, std::nullopt},
        {"blank", u"  "_s, std::nullopt},
    };
    for (const IdsCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const std::vector<qint64> ids = vouchers::ListaDeIds(c.text);
            // Reached only when nothing was thrown. For an input that should be refused it ends
            // the whole test here, before the empty optional is dereferenced below.
            ASSERT_TRUE(c.ids.has_value());
            EXPECT_EQ(ids, *c.ids);
        } catch (const core::VbError& e) {
            EXPECT_FALSE(c.ids.has_value()) << e.description().toStdString();
            EXPECT_EQ(e.number(), 5);
        }
    }
}

struct CodesCase {
    const char* name;
    QString text;
    std::optional<QStringList> codes; // none: refused
};

TEST(VoucherSelection, VoucherIdListsAreQuotedTextsOrNothing)
{
    // Quotes delimit and a doubled quote stands for one, so 'O''Brien' gives O'Brien. A quoted
    // empty text counts as one element.
    const CodesCase cases[] = {
        {"two", u"'000100000101B', '000100000102A'"_s, QStringList{u"000100000101B"_s, u"000100000102A"_s}},
        {"doubled quote inside", u"'O''Brien'"_s, QStringList{u"O'Brien"_s}},
        {"empty text", u"''"_s, QStringList{u""_s}},
        {"statement after", u"'000100000101B'); DELETE AUX_MV_CPTE; --"_s, std::nullopt},
        {"unquoted", u"000100000101B"_s, std::nullopt},
        {"unclosed", u"'000100000101B"_s, std::nullopt},
        {"trailing comma", u"'a',"_s, std::nullopt},
    };
    for (const CodesCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const QStringList codes = vouchers::ListaDeCodigos(c.text);
            ASSERT_TRUE(c.codes.has_value());
            EXPECT_EQ(codes, *c.codes);
        } catch (const core::VbError& e) {
            EXPECT_FALSE(c.codes.has_value()) << e.description().toStdString();
            EXPECT_EQ(e.number(), 5);
        }
    }
}

} // namespace
