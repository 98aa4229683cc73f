/*
 * Checks how amounts, minutes and paths are turned into text. The amount tests install a
 * FormatLocale for their scope, set the global gCantidadDecimales and compare both the text and
 * the width, which FmtMoneda takes by reference and can lower. The time tests store their
 * separator as a configuration row, and the path tests replace the program folder for their scope.
 * Global values have to be put back after a test, or the next one would format with them.
 */
#include "config_fixture.h"

#include "forms/formatting.h"

#include "core/format_locale.h"
#include "core/vb_error.h"
#include "platform/sys/folders.h"
#include "state/most_used_settings.h"

#include <gtest/gtest.h>

namespace {

const core::FormatLocale PointLocale{u'.', u',', u'/', u':', 2};
const core::FormatLocale CommaLocale{u',', u'.', u'/', u':', 2};
// Differs from PointLocale only in its currency digits, so a result such as 3.000 shows that the
// count came from the locale and not from a fixed 2.
const core::FormatLocale ThreeDigits{u'.', u',', u'/', u':', 3};

struct MoneyRow {
    const char* name;
    const core::FormatLocale* locale;
    const char16_t* configured; // gCantidadDecimales
    const char16_t* valor;
    // Not only a count: 0 takes the locale's currency digits, -1 takes gCantidadDecimales, -2
    // drops the decimals and -3 returns the text unchanged, even its spaces.
    int decimales;
    bool miles;
    // 0 asks for no padding. With 8, the text 3.00 gets four spaces in front.
    std::int16_t ancho;
    const char16_t* want;
    // Differs from ancho only where the cap applies: 30 comes back as 25.
    std::int16_t wantAncho;
};

class FmtMonedaTable : public ::testing::TestWithParam<MoneyRow> {
protected:
    // Runs after each row, also after a failed one, so the configured count cannot reach a later
    // test.
    void TearDown() override { ModGlobal::gCantidadDecimales.clear(); }
};

TEST_P(FmtMonedaTable, FormatsTheAmount)
{
    const MoneyRow& row = GetParam();
    core::ScopedFormatLocale locale(*row.locale);
    ModGlobal::gCantidadDecimales = QString::fromUtf16(row.configured);
    // FmtMoneda writes to its width argument, so it gets a copy and the row stays constant.
    std::int16_t ancho = row.ancho;
    EXPECT_EQ(ModGlobal::FmtMoneda(QString::fromUtf16(row.valor), row.decimales, row.miles, ancho),
              QString::fromUtf16(row.want));
    EXPECT_EQ(ancho, row.wantAncho);
}

// 2.125 and 2.375 lie exactly halfway, so they show rounding to even: 2.12 and 2.38. In the comma
// locale 1234.5 and 1.234,5 are read as the same amount. A configured "0" is treated like a blank
// one and takes the currency digits.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FmtMonedaTable,
    ::testing::Values(
        MoneyRow{"CommaLocale", &CommaLocale, u"", u"1234.5", 2, true, 0, u"1.234,50", 0},
        MoneyRow{"CommaLocaleUserText", &CommaLocale, u"", u"1.234,5", 2, true, 0, u"1.234,50", 0},
        MoneyRow{"PointLocale", &PointLocale, u"", u"1234.5", 2, true, 0, u"1,234.50", 0},
        MoneyRow{"NoThousands", &PointLocale, u"", u"-1234567.891", 2, false, 0, u"-1234567.89", 0},
        MoneyRow{"Thousands", &PointLocale, u"", u"-1234567.891", 2, true, 0, u"-1,234,567.89", 0},
        MoneyRow{"HalfDownToEven", &PointLocale, u"", u"2.125", 2, false, 0, u"2.12", 0},
        MoneyRow{"HalfUpToEven", &PointLocale, u"", u"2.375", 2, false, 0, u"2.38", 0},
        MoneyRow{"NoneLeavesNoSeparator", &PointLocale, u"", u"1234.5", -2, true, 0, u"1,234", 0},
        MoneyRow{"NoneRoundsToEven", &CommaLocale, u"", u"1235,5", -2, false, 0, u"1236", 0},
        MoneyRow{"UnchangedEvenWithAWidth", &PointLocale, u"", u" 12.3456 ", -3, true, 20, u" 12.3456 ", 20},
        MoneyRow{"WidthAligns", &PointLocale, u"", u"3", 2, false, 8, u"    3.00", 8},
        MoneyRow{"WidthCappedAt25", &PointLocale, u"", u"7", 2, false, 30, u"                     7.00", 25},
        MoneyRow{"ZeroTakesCurrencyDigits", &ThreeDigits, u"", u"3", 0, false, 0, u"3.000", 0},
        MoneyRow{"BlankConfiguredTakesCurrencyDigits", &PointLocale, u"", u"3", -1, false, 0, u"3.00", 0},
        MoneyRow{"ZeroConfiguredTakesCurrencyDigits", &ThreeDigits, u"0", u"3", -1, false, 0, u"3.000", 0},
        MoneyRow{"ConfiguredCount", &PointLocale, u"4", u"3.14159", -1, false, 0, u"3.1416", 0},
        MoneyRow{"MoreDecimalsThanCurrencyHolds", &PointLocale, u"", u"1.5", 6, false, 0, u"1.500000", 0},
        MoneyRow{"Blank", &PointLocale, u"", u"", 2, true, 0, u"0.00", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FmtMoneda, UnreadableAmountOrNegativeConfiguredCountThrows)
{
    core::ScopedFormatLocale locale(PointLocale);
    std::int16_t ancho = 0;
    EXPECT_THROW(ModGlobal::FmtMoneda(QStringLiteral("abc"), 2, true, ancho), core::VbError);
    ModGlobal::gCantidadDecimales = QStringLiteral("-5");
    EXPECT_THROW(ModGlobal::FmtMoneda(QStringLiteral("1"), -1, true, ancho), core::VbError);
    // A plain TEST has no TearDown of this file to clear the global, and the -5 would make later
    // calls that use the configured count throw.
    ModGlobal::gCantidadDecimales.clear();
}

class FmtHorasTest : public ConfigTest {
protected:
    // Sets h and r to -1 before each call, so a -1 afterwards can show that nothing was written.
    // For -75 minutes the hours really are -1, and there r tells the difference.
    QString horas(const core::Variant& minutos, bool forzar = false)
    {
        h = -1;
        r = -1;
        return ModGlobal::FmtHoras(minutos, h, r, forzar);
    }
    std::int32_t h = -1, r = -1;
};

TEST_F(FmtHorasTest, ColonGivesHoursAndRest)
{
    // A blank separator is stored on purpose: it must count as none and give the colon.
    putRow(QStringLiteral("DATOS"), QStringLiteral("SeparadorHora"), QStringLiteral(" "));
    EXPECT_EQ(horas(90), QStringLiteral("01:30"));
    EXPECT_EQ(h, 1);
    EXPECT_EQ(r, 30);
    EXPECT_EQ(horas(5), QStringLiteral("00:05"));
    EXPECT_EQ(horas(1500), QStringLiteral("25:00"));
    EXPECT_EQ(h, 25);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(horas(90.5), QStringLiteral("01:30")); // 90.5 rounds to the even 90
    // The division cuts towards zero, so -75 splits into -1 hour and -15 minutes, and both parts
    // show their sign.
    EXPECT_EQ(horas(-75), QStringLiteral("-01:-15"));
    EXPECT_EQ(h, -1);
    EXPECT_EQ(r, -15);
    EXPECT_THROW(horas(QStringLiteral("x")), core::VbError);
}

TEST_F(FmtHorasTest, MissingSeparatorIsColon)
{
    EXPECT_EQ(horas(61), QStringLiteral("01:01"));
}

TEST_F(FmtHorasTest, PointGivesDecimalHoursAndWritesNothing)
{
    putRow(QStringLiteral("DATOS"), QStringLiteral("SeparadorHora"), QStringLiteral("."));
    // The comma locale is active, yet 90 minutes must read 1.50 with a point. Below one hour the
    // leading zero is dropped: 15 minutes give .25.
    core::ScopedFormatLocale locale(CommaLocale);
    EXPECT_EQ(horas(90), QStringLiteral("1.50"));
    EXPECT_EQ(h, -1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(horas(15), QStringLiteral(".25"));
    // The forced form ignores the stored point, uses the colon and fills in the hours again.
    EXPECT_EQ(horas(90, true), QStringLiteral("01:30"));
    EXPECT_EQ(h, 1);
}

TEST_F(FmtHorasTest, OtherSeparatorIsUsed)
{
    putRow(QStringLiteral("DATOS"), QStringLiteral("SeparadorHora"), QStringLiteral("h"));
    EXPECT_EQ(horas(125), QStringLiteral("02h05"));
}

struct PathRow {
    const char16_t* ruta;
    const char16_t* want; // "{P}" stands for the program folder with its trailing backslash
};

class RutaAbsolutaTable : public ::testing::TestWithParam<PathRow> {};

TEST_P(RutaAbsolutaTable, MakesThePathAbsolute)
{
    sys::ScopedFolders folders({QStringLiteral("/opt/brenvat"), {}, {}});
    QString want = QString::fromUtf16(GetParam().want);
    want.replace(QStringLiteral("{P}"), QStringLiteral("/opt/brenvat\\"));
    const QString ruta = QString::fromUtf16(GetParam().ruta);
    EXPECT_EQ(ModGlobal::RutaAbsoluta(ruta), want) << ruta.toStdString();
}

// Two-character inputs give an empty text. A last part without an extension counts as a folder and
// gets one closing backslash, not a second. Paths starting with a drive, a double backslash or a
// slash are not put under the program folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, RutaAbsolutaTable,
    ::testing::Values(PathRow{u"C:", u""}, PathRow{u"ab", u""}, PathRow{u"Reportes", u"{P}Reportes\\"},
                      PathRow{u"Reportes\\", u"{P}Reportes\\"}, PathRow{u"C:\\Datos\\logo.jpg", u"C:\\Datos\\logo.jpg"},
                      PathRow{u"C:\\Datos", u"C:\\Datos\\"}, PathRow{u"\\\\srv\\share", u"\\\\srv\\share\\"},
                      PathRow{u"Imagenes\\logo.jpg", u"{P}Imagenes\\logo.jpg"}, PathRow{u"/srv/datos", u"/srv/datos\\"},
                      PathRow{u"/srv/logo.jpg", u"/srv/logo.jpg"}));

} // namespace
