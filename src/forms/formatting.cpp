/*
 * Turns amounts, minutes and configured paths into display texts, drawing on the session's
 * settings and the shared utility object. The text form of the amount formatter only parses and
 * passes on to the numeric one, where the count of decimals, rounding, pattern and width are
 * settled in that order.
 */
#include "forms/formatting.h"

#include "core/format.h"
#include "core/format_locale.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/sys/folders.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/most_used_settings.h"

namespace ModGlobal {

namespace {

constexpr int NoCambiar = -3;
constexpr int Configurado = -1;
constexpr int SinDecimales = -2;
constexpr int AnchoMaximo = 25;

} // namespace

QString FmtMoneda(const QString& valor, int decimales, bool miles, std::int16_t& ancho)
{
    if (decimales == NoCambiar)
        return valor;
    return FmtMoneda(gUtil().ValorMoneda(valor), decimales, miles, ancho);
}

QString FmtMoneda(core::Currency valor, int decimales, bool miles, std::int16_t& ancho)
{
    // The order matters: a configured 0 also becomes the currency digits, while -2 turns into 0
    // only after that test and so really gives no decimals.
    int n = decimales == Configurado ? static_cast<int>(core::val(gCantidadDecimales)) : decimales;
    if (n == 0)
        n = core::formatLocale().currencyDigits;
    if (n == SinDecimales)
        n = 0;
    if (n < 0)
        throw core::VbError(5,
                            QStringLiteral("Invalid procedure call or argument")); // no pattern has fewer than 0 zeros

    QString pattern = miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.");
    pattern += QString(n, u'0');
    core::Currency amount = valor;
    if (n < 4)
        amount = amount.rounded(n);
    QString result = core::format(core::Variant(amount), pattern);
    // The pattern ends in its decimal point, so with no decimals "1234." has to lose it.
    if (n == 0 && (result.endsWith(u'.') || result.endsWith(u',')))
        result.chop(1);

    if (ancho > 0) {
        if (ancho > AnchoMaximo)
            ancho = AnchoMaximo;
        result = gUtil().AlineaDerecha(result, ancho);
    }
    return result;
}

QString FmtHoras(const core::Variant& minutos, std::int32_t& horas, std::int32_t& resto, bool forzarDosPuntos)
{
    QString separador = core::trim(Cfg(QStringLiteral("SeparadorHora")));
    if (forzarDosPuntos || separador.isEmpty())
        separador = QStringLiteral(":");

    if (separador != u".") {
        // 90 minutes give 1 and 30, so "01:30".
        const std::int32_t total = core::cLng(minutos);
        horas = total / 60;
        resto = total % 60;
        return core::format(core::Variant(horas), u"#####00") + separador
            + core::format(core::Variant(resto), u"#####00");
    }
    const QString decimal = core::format(core::Variant(minutos.toDouble() / 60.0), u"#####.00");
    // The decimal sign may follow the locale; 15 minutes become ".25" either way.
    return gUtil().Reemplaza(decimal, QStringLiteral(","), QStringLiteral("."));
}

QString RutaAbsoluta(const QString& ruta)
{
    if (ruta.size() < 3)
        return {};
    const bool absoluta = ruta.startsWith(QStringLiteral("\\\\")) || ruta.at(1) == u':' || ruta.startsWith(u'/');
    const bool carpeta = core::inStr(ruta, u".", 2) == 0;
    const QString programa = gUtil().AgregaBarra(sys::programFolder());
    if (carpeta)
        return gUtil().AgregaBarra(absoluta ? ruta : programa + ruta);
    return absoluta ? ruta : programa + ruta;
}

} // namespace ModGlobal
