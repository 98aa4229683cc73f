/*
 * Checks the text functions behind a chat send: cleaning a typed phone into a number, packing
 * number and message into the send address, and turning a date and time into a stamp. The numbers
 * run as rows through one parameterised test. The address is compared once as exact text and once
 * by parsing it back with QUrl, so that what a receiver would decode is checked as well as the
 * escaping itself.
 */
#include "sending/whatsapp_send.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* name;
    const char16_t* typed;
    const char16_t* number;
};

void PrintTo(const NumberCase& row, std::ostream* os)
{
    *os << row.name;
}

class WhatsappNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WhatsappNumber, GetsTheCountryPrefixOnceAndAPlus)
{
    EXPECT_EQ(sending::whatsappNumber(QString::fromUtf16(GetParam().typed)), QString::fromUtf16(GetParam().number));
}

// Blanks, hyphens, slashes and apostrophes go, then 549 is put in front unless the text already
// starts with it. So 5491144445555 gains only the plus, while 54 alone is not the full prefix and
// becomes +54954, and a text with nothing left still yields +549.
INSTANTIATE_TEST_SUITE_P(
    Rows, WhatsappNumber,
    ::testing::Values(NumberCase{"local_with_blank_and_hyphen", u"11 4444-5555", u"+5491144445555"},
                      NumberCase{"international_form", u"+54 9 11 4444-5555", u"+5491144445555"},
                      NumberCase{"already_prefixed", u"5491144445555", u"+5491144445555"},
                      NumberCase{"slashes_and_apostrophes", u"011/4444'5555", u"+54901144445555"},
                      NumberCase{"two_characters", u"54", u"+54954"},
                      NumberCase{"letters_kept", u"abc 12", u"+549abc12"}, NumberCase{"nothing_left", u" - ", u"+549"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WhatsappAddress, LineEndsAndBlanksArePercentEncoded)
{
    const QString address = sending::whatsappAddress(QStringLiteral("chat.example"), QStringLiteral("+5491144445555"),
                                                     QStringLiteral("Hola mundo\r\nChau"));
    EXPECT_EQ(address, QStringLiteral("https://chat.example/send?phone=+5491144445555&text=Hola%20mundo%0D%0AChau"));
}

TEST(WhatsappAddress, NothingInTheTextOrNumberAddsOrChangesAParameter)
{
    const QString address = sending::whatsappAddress(QStringLiteral("chat.example"), QStringLiteral("+549&text=x#y"),
                                                     QStringLiteral("a&phone=1#x? ñandú 100%"));
    const QUrl url(address, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.host(), QStringLiteral("chat.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/send"));
    EXPECT_TRUE(url.fragment().isNull());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("phone"), QUrl::FullyDecoded),
              QStringList{QStringLiteral("+549&text=x#y")});
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("a&phone=1#x? ñandú 100%"));
    // ñ travels as its two UTF-8 bytes, C3 B1, and ú as C3 BA.
    EXPECT_TRUE(address.contains(QStringLiteral("%C3%B1and%C3%BA"))) << "UTF-8";
}

TEST(PictureStamp, PartsWithoutLeadingZerosJoined)
{
    // 2024, 3, 5, 9, 7 and 2 run together unpadded, so the length varies with the moment.
    EXPECT_EQ(sending::pictureStamp(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), QStringLiteral("202435972"));
    EXPECT_EQ(sending::pictureStamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 0))), QStringLiteral("2024123123590"));
}

} // namespace
