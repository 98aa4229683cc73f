#include "vouchers/numero_en_letras.h"

#include "core/currency.h"
#include "core/format_locale.h"
#include "core/locale_number.h"
#include "core/vb_error.h"

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The word tables, indexed from 0; the words carry no accents.
struct WordTables {
    std::array<QString, 10> Unidades;
    std::array<QString, 10> Decenas;
    std::array<QString, 11> Centenas; // 10 is "cien", a hundred on its own
    std::array<QString, 10> DecenasCompuestas;
    std::array<QString, 16> Especiales; // only 11 to 15 are read
};

WordTables palabras;

// Twelve digits of words: thousands of millions at most.
constexpr std::int64_t FirstTooLarge = 1'000'000'000'000;

core::VbError overflow()
{
    return core::VbError(6, u"Overflow"_s);
}

// A number too large even for the money type still has to overflow rather than read as "not a number":
// an integer part, group separators aside, of more than twelve significant digits.
bool tooManyDigits(const QString& text, const core::FormatLocale& locale)
{
    QStringView number = QStringView(text).trimmed();
    if (number.startsWith(u'-') || number.startsWith(u'+'))
        number = number.sliced(1).trimmed();
    const qsizetype decimal = number.indexOf(locale.decimal);
    int significant = 0;
    for (QChar c : decimal < 0 ? number : number.first(decimal)) {
        if (c == locale.group)
            continue;
        if (c < u'0' || c > u'9')
            return false;
        if (significant > 0 || c != u'0')
            ++significant;
    }
    return significant > 12;
}

// The whole units of the number in the text (truncated), 0 for a text that is not a number.
std::int64_t wholeUnits(const QString& text, bool& negative)
{
    const core::FormatLocale& locale = core::formatLocale();
    const std::optional<core::Currency> value = core::parseLocaleCurrency(text, locale);
    if (!value) {
        if (tooManyDigits(text, locale))
            throw overflow();
        return 0;
    }
    negative = *value < core::Currency();
    const std::int64_t units = std::abs(value->raw()) / core::Currency::Scale;
    if (units >= FirstTooLarge)
        throw overflow();
    return units;
}

// The words of one group of three digits, empty for "000".
QString groupWords(QStringView group)
{
    const int hundreds = group[0].digitValue();
    const int tens = group[1].digitValue();
    const int units = group[2].digitValue();
    const int lastTwo = tens * 10 + units;
    QString tensWord;
    QString unitsWord;
    if (units == 0) {
        tensWord = palabras.Decenas[tens];
    } else if (lastTwo >= 11 && lastTwo <= 15) {
        tensWord = palabras.Especiales[lastTwo];
    } else {
        unitsWord = palabras.Unidades[units];
        tensWord = palabras.DecenasCompuestas[tens];
    }
    const QString hundredsWord = group == u"100" ? palabras.Centenas[10] : palabras.Centenas[hundreds] + u' ';
    return hundredsWord + tensWord + unitsWord;
}

} // namespace

namespace ModGlobal {

void CargaPalabrasNumeros()
{
    palabras.Unidades = {QString(),  u"un"_s,   u"dos"_s,   u"tres"_s, u"cuatro"_s,
                         u"cinco"_s, u"seis"_s, u"siete"_s, u"ocho"_s, u"nueve"_s};
    palabras.Decenas = {QString(),      u"diez"_s,    u"veinte"_s,  u"treinta"_s, u"cuarenta"_s,
                        u"cincuenta"_s, u"sesenta"_s, u"setenta"_s, u"ochenta"_s, u"noventa"_s};
    palabras.Centenas = {QString(),          u"ciento"_s,      u"doscientos"_s,  u"trescientos"_s,
                         u"cuatrocientos"_s, u"quinientos"_s,  u"seiscientos"_s, u"setecientos"_s,
                         u"ochocientos"_s,   u"novecientos"_s, u"cien"_s};
    palabras.DecenasCompuestas = {QString(),        u"dieci"_s,        u"veinti"_s,     u"treinta y "_s,
                                  u"cuarenta y "_s, u"cincuenta y "_s, u"sesenta y "_s, u"setenta y "_s,
                                  u"ochenta y "_s,  u"noventa y "_s};
    palabras.Especiales = {};
    palabras.Especiales[11] = u"once"_s;
    palabras.Especiales[12] = u"doce"_s;
    palabras.Especiales[13] = u"trece"_s;
    palabras.Especiales[14] = u"catorce"_s;
    palabras.Especiales[15] = u"quince"_s;
}

QString NumeroEnLetras(const QString& Numero)
{
    CargaPalabrasNumeros();
    bool negative = false;
    const std::int64_t v = wholeUnits(Numero, negative);
    if (v < 1)
        return u"cero"_s;

    // Four groups of three digits from the right: units, thousands, millions, thousands of millions.
    const QString digits = QString::number(v).rightJustified(12, u'0');
    const auto group = [&digits](int i) { return QStringView(digits).sliced(12 - 3 * i, 3); };
    int highest = 4;
    while (highest > 1 && group(highest) == u"000")
        --highest;

    QString r;
    for (int i = 1; i <= highest; ++i) {
        // From one million to 1,999,999 the "un millon" below stands for the millions' group.
        if (!(i == 3 && v >= 1'000'000 && v <= 1'999'999))
            r = groupWords(group(i)) + u' ' + r;
        if ((i == 1 || i == 3) && group(i + 1) != u"000")
            r = u" mil "_s + r;
        if (i == 2 && v > 999'999)
            r = (v > 1'999'999 ? u" millones "_s : u"un millon "_s) + r;
    }
    r = r.simplified();
    if (negative)
        r = u"menos "_s + r;
    return r;
}

} // namespace ModGlobal
