/*
 * Stores a page holding items of many kinds and checks that it reads back field by field
 * unchanged. The case table supplies the items, PageStore keeps them, and expectSame compares each
 * pair, naming the case that differs. The test then replaces a page and asks for one past the end.
 * Later checks refer to cases by position, so the order of the table is part of the test.
 */
#include "platform/report/page_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace report {
namespace {

using namespace Qt::StringLiterals;

PageItem text(QRect rect, QString shown, core::Variant value, int line)
{
    PageItem item;
    item.rect = rect;
    item.text = std::move(shown);
    item.value = std::move(value);
    item.line = line;
    return item;
}

void expectSame(const PageItem& read, const PageItem& written, const std::string& what)
{
    EXPECT_EQ(read.kind, written.kind) << what;
    EXPECT_EQ(read.rect, written.rect) << what;
    EXPECT_EQ(read.text, written.text) << what;
    EXPECT_EQ(read.lines, written.lines) << what;
    // Type is checked apart from value, so a value that comes back equal but as another type still
    // fails.
    EXPECT_EQ(read.value.type(), written.value.type()) << what;
    EXPECT_EQ(read.value, written.value) << what;
    EXPECT_EQ(read.image, written.image) << what;
    EXPECT_EQ(read.style, written.style) << what; // the same look, not a copy
    EXPECT_EQ(read.line, written.line) << what;
}

TEST(PageStore, EveryItemReadsBackAsItWasWritten)
{
    const auto bold = std::make_shared<const ItemStyle>(ItemStyle{{}, Align::Right, u"#,##0.00"_s, u"Importe"_s, 30});
    // The length is given because a plain C string would end at the first zero. It counts 15
    // written bytes and the literal's closing zero.
    const QByteArray logo("\x89PNG\r\n\x1a\n\0\0 logo", 16);
    struct Case {
        const char* what;
        PageItem item;
    };
    const auto shape = [](PageItem::Kind kind, QRect rect, std::shared_ptr<const ItemStyle> style, QByteArray image) {
        PageItem item;
        item.kind = kind;
        item.rect = rect;
        item.style = std::move(style);
        item.image = std::move(image);
        return item;
    };
    PageItem wrapped = text({567, 20000, 1500, 720}, u"una nota larga"_s, core::Variant(u"una nota larga"_s), 9);
    wrapped.lines = QStringList{u"una nota"_s, u"larga"_s};
    wrapped.style = bold;
    const std::vector<Case> cases = {
        {"text with its value", text({567, 900, 2000, 240}, u"Peña ñandú €"_s, core::Variant(u"Peña ñandú €"_s), 0)},
        {"text of another value", text({567, 900, 2000, 240}, u"SI"_s, core::Variant(u"S"_s), 0)},
        {"no value", text({0, 0, 0, 0}, QString(), core::Variant(), 0)},
        {"null", text({10, 10, 10, 10}, QString(), core::Variant::null(), 1)},
        {"true", text({10, 10, 10, 10}, u"Verdadero"_s, core::Variant(true), 1)},
        {"false", text({10, 10, 10, 10}, u"Falso"_s, core::Variant(false), 1)},
        {"integer", text({10, 10, 10, 10}, u"-7"_s, core::Variant(-7), 2)},
        {"large integer", text({10, 10, 10, 10}, u"big"_s, core::Variant(std::numeric_limits<long long>::min()), 2)},
        {"double", text({10, 10, 10, 10}, u"0.1"_s, core::Variant(0.1), 2)},
        {"currency", text({10, 10, 10, 10}, u"-1,234.56"_s, core::Variant(core::Currency::fromRaw(-12345678)), 3)},
        {"date and time", text({10, 10, 10, 10}, u"15/08/2024"_s, core::Variant(core::DateSerial{45519.75}), 3)},
        {"day", text({10, 10, 10, 10}, u"15/08/2024"_s, core::Variant(core::DateSerial{45519}), 3)},
        {"bytes", text({10, 10, 10, 10}, QString(), core::Variant(QByteArray("\0\1\2", 3)), 3)},
        {"line backwards", shape(PageItem::Kind::Line, {5000, 3000, -4000, 0}, ItemStyle::plain(), {})},
        {"box", shape(PageItem::Kind::Box, {567, 567, 10772, 15704}, bold, {})},
        {"picture", shape(PageItem::Kind::Image, {100, 200, 1200, 600}, ItemStyle::plain(), logo)},
        {"same picture again", shape(PageItem::Kind::Image, {100, 200, 1200, 600}, ItemStyle::plain(), logo)},
        {"wrapped text", wrapped},
        {"an earlier line", text({-5, 3, 100, 100}, u"x"_s, core::Variant(u"x"_s), 4)},
    };
    Page page;
    page.height = 16838;
    for (const Case& c : cases)
        page.items.push_back(c.item);
    PageStore store;
    // An empty page in front, so the full one is not the first in the store.
    store.push_back(Page{{}, 100});
    store.push_back(page);
    ASSERT_EQ(store.size(), 2u);
    EXPECT_TRUE(store[0].items.empty());
    EXPECT_EQ(store.height(0), 100);
    const Page read = store[1];
    EXPECT_EQ(read.height, 16838);
    // Must stop here on a mismatch, as the loop below indexes read.items by the case count.
    ASSERT_EQ(read.items.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        expectSame(read.items[i], cases[i].item, cases[i].what);
    // Compares addresses: both items must share one buffer, not hold equal copies.
    EXPECT_EQ(read.items[15].image.constData(), read.items[16].image.constData()) << "a picture is kept once";

    // Leaves 7 of the 19 items, from the bytes case on.
    page.items.erase(page.items.begin(), page.items.begin() + 12);
    store.replace(0, page);
    EXPECT_EQ(store[0].items.size(), cases.size() - 12);
    // Page 0 grew from no items to 7; page 1 must still have its 19.
    EXPECT_EQ(store.back().items.size(), cases.size());
    EXPECT_THROW(store.at(2), std::out_of_range);
}

} // namespace
} // namespace report
