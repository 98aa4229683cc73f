/*
 * Checks the text helpers of Utilidades: padding and cutting to a width, removing and replacing
 * characters, cleaning fixed-length fields, splitting paths and comparing codes. The helpers take
 * their input as arguments and are called on one shared constant object, so the tests need no
 * set-up and can run in any order. Width rules are driven by tables of named cases, the others by
 * direct comparisons. Many expectations pin down the edges, where empty text, null characters or
 * stray blanks would otherwise give surprising results.
 */
#include "platform/suite/utilidades.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

const KorvaVinto2::Utilidades util;

struct CodeCase {
    const char* name;
    QString code;
    // Empty means that the caller gave no width, in which case four applies.
    std::optional<int> width;
    QString expected;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatoCodigo : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FormatoCodigo, GivesTheStoredForm)
{
    EXPECT_EQ(util.FormatoCodigo(GetParam().code, GetParam().width), GetParam().expected);
}

// Codes made only of digits are trimmed and then padded on the left, so 1 and a stored "   1" give
// the same key. A code with any letter is trimmed but not padded. The width is a minimum, so 12345
// stays whole at width 4, since cutting it would turn it into another code. Blank input gives
// empty text, not four blanks.
INSTANTIATE_TEST_SUITE_P(
    Codes, FormatoCodigo,
    ::testing::Values(CodeCase{"NumberRightAligned", QStringLiteral("1"), 4, QStringLiteral("   1")},
                      CodeCase{"BlanksAroundNumber", QStringLiteral(" 12 "), 4, QStringLiteral("  12")},
                      CodeCase{"AlreadyStored", QStringLiteral("   1"), 4, QStringLiteral("   1")},
                      CodeCase{"FullWidth", QStringLiteral("1234"), 4, QStringLiteral("1234")},
                      CodeCase{"LongerNumberNotCut", QStringLiteral("12345"), 4, QStringLiteral("12345")},
                      CodeCase{"LetterTypeCode", QStringLiteral("FC"), 4, QStringLiteral("FC")},
                      CodeCase{"LetterCodeTrimmed", QStringLiteral(" NCFP "), 4, QStringLiteral("NCFP")},
                      CodeCase{"MixedCode", QStringLiteral("A1"), 4, QStringLiteral("A1")},
                      CodeCase{"Blank", QStringLiteral("    "), 4, QString()},
                      CodeCase{"ArticleWidth", QStringLiteral("7"), 25, QString(24, u' ') + u'7'},
                      CodeCase{"NoWidthIsTheSuitesFour", QStringLiteral("1"), std::nullopt, QStringLiteral("   1")},
                      CodeCase{"NoWidthLetterCodeTrimmed", QStringLiteral(" FC "), std::nullopt, QStringLiteral("FC")}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    QString text;
    int width;
    // Both results are expected from the same text and width, so each case tests the two
    // alignments together.
    QString left;
    QString right;
};

void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << c.name;
}

class Alinea : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alinea, GivesExactlyTheWidth)
{
    EXPECT_EQ(util.AlineaIzquierda(GetParam().text, GetParam().width), GetParam().left);
    EXPECT_EQ(util.AlineaDerecha(GetParam().text, GetParam().width), GetParam().right);
}

// Here, unlike with codes, the width is exact: longer text is cut, and both alignments keep the
// first characters, so abcdef at 3 gives abc even when aligned right. Zero and negative widths
// give empty text.
INSTANTIATE_TEST_SUITE_P(
    Widths, Alinea,
    ::testing::Values(AlignCase{"Padded", QStringLiteral("abc"), 5, QStringLiteral("abc  "), QStringLiteral("  abc")},
                      AlignCase{"CutKeepsFirstCharacters", QStringLiteral("abcdef"), 3, QStringLiteral("abc"),
                                QStringLiteral("abc")},
                      AlignCase{"Exact", QStringLiteral("ab"), 2, QStringLiteral("ab"), QStringLiteral("ab")},
                      AlignCase{"EmptyText", QString(), 3, QStringLiteral("   "), QStringLiteral("   ")},
                      AlignCase{"ZeroWidth", QStringLiteral("abc"), 0, QString(), QString()},
                      AlignCase{"NegativeWidth", QStringLiteral("abc"), -2, QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utilidades, QuitaCaracteresRemovesEveryGivenText)
{
    EXPECT_EQ(util.QuitaCaracteres(QStringLiteral("a=b=c"), QStringLiteral("=")), QStringLiteral("abc"));
    EXPECT_EQ(util.QuitaCaracteres(QStringLiteral("it's, done"), QStringLiteral(","), QStringLiteral("'")),
              QStringLiteral("its done"));
    // The null character is added as a QChar because a literal would have to embed it. A string
    // holding just that character has length one, so it is a real text to remove and not the same
    // as an empty one.
    EXPECT_EQ(util.QuitaCaracteres(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0xFF) + u'c',
                                   QString(QChar(0)), QString(QChar(0xFF))),
              QStringLiteral("abc"));
    // The empty argument in the middle is skipped and does not stop those after it. Both copies of
    // ab go, which leaves nothing.
    EXPECT_EQ(util.QuitaCaracteres(QStringLiteral("abab"), QStringLiteral("ab"), {}, QStringLiteral("x")), QString());
    EXPECT_EQ(util.QuitaCaracteres(QStringLiteral("abc"), {}), QStringLiteral("abc"));
}

TEST(Utilidades, ReemplazaReplacesEveryOccurrence)
{
    EXPECT_EQ(util.Reemplaza(QStringLiteral("1,5,25"), QStringLiteral(","), QStringLiteral(".")),
              QStringLiteral("1.5.25"));
    EXPECT_EQ(util.Reemplaza(QStringLiteral("a|b|c"), QStringLiteral("|"), QStringLiteral(",")),
              QStringLiteral("a,b,c"));
    EXPECT_EQ(util.Reemplaza(QStringLiteral("*abc*"), QStringLiteral("*"), QStringLiteral("%")),
              QStringLiteral("%abc%"));
    // Empty search text would match at every position, so it must leave the input as it is.
    EXPECT_EQ(util.Reemplaza(QStringLiteral("abc"), {}, QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(Utilidades, ReemplazaTextoReplacesInAnyCase)
{
    const QString from = QStringLiteral("V_MA_ARTICULOS");
    const QString to = QStringLiteral("VT_MA_ARTICULOS");
    // Both spellings of the name are found, and each takes on the replacement's own capitals, not
    // those of the text it replaces.
    EXPECT_EQ(util.ReemplazaTexto(QStringLiteral("select * from v_ma_articulos a join V_Ma_Articulos b"), from, to),
              QStringLiteral("select * from VT_MA_ARTICULOS a join VT_MA_ARTICULOS b"));
    // The replacement is not searched again, so a name that contains the one it replaces is safe.
    EXPECT_EQ(util.ReemplazaTexto(QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aaXaa"));
    EXPECT_EQ(util.ReemplazaTexto(QStringLiteral("abc"), {}, QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(Utilidades, CuentaPalabrasCountsBlankSeparatedWords)
{
    EXPECT_EQ(util.CuentaPalabras(QString()), 0);
    EXPECT_EQ(util.CuentaPalabras(QStringLiteral("   ")), 0);
    EXPECT_EQ(util.CuentaPalabras(QStringLiteral("uno")), 1);
    // A run of blanks, tabs or line ends counts as one separator, and those at either end add no
    // word, so this gives 4.
    EXPECT_EQ(util.CuentaPalabras(QStringLiteral("  uno   dos\ttres\r\ncuatro ")), 4);
}

TEST(Utilidades, LimpiaTextoLeavesNothingThatEndsAQuotedValue)
{
    // Only the apostrophes go, and the letters around them close up; the plus sign and accented
    // letters below must survive.
    EXPECT_EQ(util.LimpiaTexto(QStringLiteral("O'Brien's")), QStringLiteral("OBriens"));
    EXPECT_EQ(util.LimpiaTexto(QStringLiteral("+5491155556666")), QStringLiteral("+5491155556666"));
    EXPECT_EQ(util.LimpiaTexto(QStringLiteral("Índice añadido")), QStringLiteral("Índice añadido"));
}

TEST(Utilidades, LimpiaCampoFijoRemovesTheFill)
{
    // Four characters and 146 of fill make a 150-character field, filled here with blanks and on
    // the next line with null characters.
    EXPECT_EQ(util.LimpiaCampoFijo(QStringLiteral("COM1") + QString(146, u' ')), QStringLiteral("COM1"));
    EXPECT_EQ(util.LimpiaCampoFijo(QStringLiteral("COM1") + QString(146, QChar(0))), QStringLiteral("COM1"));
    // The value ends at the first null character, so the leftover "old" behind it is dropped.
    // Blanks before that point are then trimmed, but leading ones belong to the value and stay.
    EXPECT_EQ(util.LimpiaCampoFijo(QStringLiteral("  Caja 1 ") + QChar(0) + QStringLiteral("old")),
              QStringLiteral("  Caja 1"));
    EXPECT_EQ(util.LimpiaCampoFijo(QString(150, u' ')), QString());
}

TEST(Utilidades, AjustaTextoPutsATextOnOneLine)
{
    EXPECT_EQ(util.AjustaTexto(QStringLiteral("CHINA")), QStringLiteral("CHINA"));
    // Each control character becomes one blank, so the carriage return and line feed together
    // leave two and the length does not change.
    EXPECT_EQ(util.AjustaTexto(QStringLiteral("Puerto de\r\nBuenos Aires\t(AR)")),
              QStringLiteral("Puerto de  Buenos Aires (AR)"));
    // A null character turns into a blank as well, and trailing blanks are kept.
    EXPECT_EQ(util.AjustaTexto(QStringLiteral("ÑANDÚ ") + QChar(0)), QStringLiteral("ÑANDÚ  "));
    EXPECT_EQ(util.AjustaTexto(QString()), QString());
}

TEST(Utilidades, AgregaBarraAddsOneBackslash)
{
    EXPECT_EQ(util.AgregaBarra(QStringLiteral("C:\\Osmirel")), QStringLiteral("C:\\Osmirel\\"));
    EXPECT_EQ(util.AgregaBarra(QStringLiteral("C:\\Osmirel\\")), QStringLiteral("C:\\Osmirel\\"));
    // The added mark is a backslash even after a path written with slashes, but a path that
    // already ends in either mark is left alone.
    EXPECT_EQ(util.AgregaBarra(QStringLiteral("/opt/brenvat")), QStringLiteral("/opt/brenvat\\"));
    EXPECT_EQ(util.AgregaBarra(QStringLiteral("/opt/brenvat/")), QStringLiteral("/opt/brenvat/"));
    // Empty stays empty, because a lone backslash would turn "no folder" into the root.
    EXPECT_EQ(util.AgregaBarra(QString()), QString());
}

TEST(Utilidades, SeparaRutaSplitsFolderNameAndExtension)
{
    struct Case {
        // The folder keeps its closing separator, so folder and file joined give the path back;
        // rest is the file name without its extension.
        QString path, folder, file, extension, rest;
    };
    // The dot in the folder a.b must not be taken for the start of an extension. A name without a
    // dot has no extension, and a path ending in a separator has no file at all.
    const Case cases[] = {
        {QStringLiteral("C:\\Temp\\foto.JPG"), QStringLiteral("C:\\Temp\\"), QStringLiteral("foto.JPG"),
         QStringLiteral("JPG"), QStringLiteral("foto")},
        {QStringLiteral("/tmp/a.b/informe.pdf"), QStringLiteral("/tmp/a.b/"), QStringLiteral("informe.pdf"),
         QStringLiteral("pdf"), QStringLiteral("informe")},
        {QStringLiteral("LEAME"), QString(), QStringLiteral("LEAME"), QString(), QStringLiteral("LEAME")},
        {QStringLiteral("C:\\Temp\\"), QStringLiteral("C:\\Temp\\"), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that results left from one case cannot make the next one
        // pass.
        QString folder, file, extension, rest;
        util.SeparaRuta(c.path, folder, file, extension, rest);
        EXPECT_EQ(folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(file, c.file) << c.path.toStdString();
        EXPECT_EQ(extension, c.extension) << c.path.toStdString();
        EXPECT_EQ(rest, c.rest) << c.path.toStdString();
    }
}

TEST(Utilidades, EstaEnListaComparesLikeTheDatabase)
{
    const QStringList types{QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")};
    EXPECT_TRUE(util.EstaEnLista(QStringLiteral("NC"), types));
    EXPECT_TRUE(util.EstaEnLista(QStringLiteral("fce"), types));
    // Case and trailing blanks are ignored, as with padded columns, but a leading blank counts.
    // The whole code has to match, so F is not found through FC.
    EXPECT_TRUE(util.EstaEnLista(QStringLiteral("FC  "), types));
    EXPECT_FALSE(util.EstaEnLista(QStringLiteral("F"), types));
    EXPECT_FALSE(util.EstaEnLista(QStringLiteral(" FC"), types));
    EXPECT_FALSE(util.EstaEnLista(QStringLiteral("FC"), {}));
    EXPECT_TRUE(util.EstaEnLista(QStringLiteral("RP_CtaCte2"), {QStringLiteral("RP_CTACTE2")}));
}

TEST(Utilidades, EsArregloControlesTellsControlArrayMembers)
{
    QObject single;
    QObject member;
    // Setting an undeclared name adds a dynamic property. Its value is 0, the first index, so the
    // check must ask whether the property exists and not whether it is non-zero.
    member.setProperty("index", 0);
    EXPECT_FALSE(util.EsArregloControles(&single));
    EXPECT_TRUE(util.EsArregloControles(&member));
    EXPECT_FALSE(util.EsArregloControles(nullptr));
}

TEST(Utilidades, ValorCampoGivesNullAsEmptyText)
{
    EXPECT_EQ(util.ValorCampo(core::Variant::null()), core::Variant(QString()));
    // Anything but Null passes through untouched, including the leading blanks of a padded code.
    EXPECT_EQ(util.ValorCampo(core::Variant(QStringLiteral("   1"))), core::Variant(QStringLiteral("   1")));
    EXPECT_EQ(util.ValorCampo(core::Variant(42)), core::Variant(42));
}

} // namespace
