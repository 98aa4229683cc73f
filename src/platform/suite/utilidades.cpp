/*
 * Implements the suite's small helpers for texts, numbers, paths, passwords and error messages.
 * The object keeps no state, so calls need no order; the cipher comes from the shared installation
 * settings and the error box from the prompter. Number reading is layered: integers go through the
 * money reader, which sets the rules for blank and unreadable text.
 */
#include "platform/suite/utilidades.h"

#include "core/locale_number.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/suite/install_settings.h"
#include "platform/ui/prompter.h"

#include <QObject>
#include <QVariant>

#include <algorithm>

namespace KorvaVinto2 {

namespace {

// Accepts only the ASCII digits 0 to 9. Empty text gives false, so a blank code is not padded to
// full width by FormatoCodigo.
bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

core::Variant Utilidades::ValorCampo(const core::Variant& campo) const
{
    return campo.isNull() ? core::Variant(QString()) : campo;
}

core::Currency Utilidades::ValorMoneda(const QString& texto) const
{
    if (QStringView(texto).trimmed().isEmpty())
        return {};
    if (const auto value = core::parseLocaleCurrency(texto))
        return *value;
    throw core::VbError(13, QStringLiteral("Type mismatch"));
}

core::Currency Utilidades::ValorMoneda(const core::Variant& valor) const
{
    switch (valor.type()) {
    case core::Variant::Type::Empty:
    case core::Variant::Type::Null: return {};
    // Texts take the other overload, so a blank string gives 0 here too.
    case core::Variant::Type::String: return ValorMoneda(*valor.get<QString>());
    default: return valor.toCurrency();
    }
}

std::int32_t Utilidades::ValorEntero(const QString& texto) const
{
    // Reading as money first means that unreadable text throws 13 before any rounding; 2.5 then
    // gives 2 and 3.5 gives 4.
    return core::cLng(core::Variant(ValorMoneda(texto)));
}

QString Utilidades::AlineaIzquierda(const QString& texto, int ancho) const
{
    if (ancho <= 0)
        return {};
    // The cut comes first because leftJustified leaves a longer text whole: "ABCDE" in 3 gives
    // "ABC", "AB" in 4 gives "AB" and two blanks.
    return texto.left(ancho).leftJustified(ancho, u' ');
}

QString Utilidades::AlineaDerecha(const QString& texto, int ancho) const
{
    if (ancho <= 0)
        return {};
    return texto.left(ancho).rightJustified(ancho, u' ');
}

// The suite's fixed code width.
constexpr int SuiteCodeWidth = 4;

QString Utilidades::FormatoCodigo(const QString& codigo, std::optional<int> ancho) const
{
    const int width = ancho.value_or(SuiteCodeWidth);
    // Zero or a negative width switches formatting off: the code comes back untrimmed.
    if (width <= 0)
        return codigo;
    // Trimming before the digit test makes the stored form stable: "   1" is reduced to "1" and
    // padded to "   1" again. In width 4, "12345" stays as it is.
    const QString code = core::trim(codigo);
    if (allDigits(code) && code.size() <= width)
        return code.rightJustified(width, u' ');
    return code;
}

QString Utilidades::QuitaCaracteres(const QString& texto, const QString& quitar1, const QString& quitar2,
                                    const QString& quitar3) const
{
    QString result = texto;
    // Each text is removed from what the previous one left, so order counts: taking "b" and then
    // "ac" out of "abc" leaves nothing, while "ac" and then "b" leaves "ac".
    for (const QString* what : {&quitar1, &quitar2, &quitar3}) {
        if (!what->isEmpty())
            result.remove(*what);
    }
    return result;
}

QString Utilidades::Reemplaza(const QString& texto, const QString& buscar, const QString& reemplazo) const
{
    // Qt's replace would insert the replacement around every character if the searched text were
    // empty.
    if (buscar.isEmpty())
        return texto;
    return QString(texto).replace(buscar, reemplazo);
}

QString Utilidades::ReemplazaTexto(const QString& texto, const QString& buscar, const QString& reemplazo) const
{
    return core::replaceNoCase(texto, buscar, reemplazo);
}

int Utilidades::CuentaPalabras(const QString& texto) const
{
    // Tabs and line breaks count as blanks too. Splitting an empty text gives one empty part,
    // which must be skipped for the count to be 0.
    return int(texto.simplified().split(u' ', Qt::SkipEmptyParts).size());
}

QString Utilidades::LimpiaTexto(const QString& texto) const
{
    return QString(texto).remove(u'\'');
}

QString Utilidades::LimpiaCampoFijo(const QString& texto) const
{
    // What follows the zero character is ignored, even when it is not fill. The blanks are trimmed
    // after the cut, so those just before the zero go as well.
    const qsizetype zero = texto.indexOf(QChar(0));
    return core::trimRight(zero < 0 ? QStringView(texto) : QStringView(texto).left(zero));
}

QString Utilidades::AjustaTexto(const QString& texto) const
{
    QString result = texto;
    for (QChar& c : result) {
        // Replacing one for one keeps the length, so columns stay in place; a carriage return plus
        // line feed becomes two blanks.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    return result;
}

QString Utilidades::AgregaBarra(const QString& ruta) const
{
    if (ruta.isEmpty() || ruta.endsWith(u'\\') || ruta.endsWith(u'/'))
        return ruta;
    return ruta + u'\\';
}

void Utilidades::SeparaRuta(const QString& ruta, QString& carpeta, QString& archivo, QString& extension,
                            QString& resto) const
{
    // `archivo` is written before `ruta` is read again, so the two must not be the same variable.
    // "C:\datos\lista.txt" gives "C:\datos\", "lista.txt", "txt" and "lista"; the extra 1 taken
    // off below is the dot.
    archivo = core::fileNameOf(ruta);
    carpeta = ruta.left(ruta.size() - archivo.size());
    extension = core::extensionOf(archivo);
    resto = extension.isEmpty() ? archivo : archivo.left(archivo.size() - extension.size() - 1);
}

bool Utilidades::EsArregloControles(const QObject* control) const
{
    return control && control->property("index").isValid();
}

bool Utilidades::EstaEnLista(const QString& valor, const QStringList& lista) const
{
    // Leading blanks still count: " A" does not match "A", but "a  " does.
    const QString wanted = core::trimRight(valor);
    return std::any_of(lista.begin(), lista.end(),
                       [&](const QString& element) { return core::equalsNoCase(core::trimRight(element), wanted); });
}

QString Utilidades::Encripta(const QString& texto) const
{
    return suite::installSettings().cipher().encrypt(texto);
}

QString Utilidades::Desencripta(const QString& texto) const
{
    return suite::installSettings().cipher().decrypt(texto);
}

int Utilidades::MuestraError(const core::VbError& error, std::optional<int> botones, const QString& rutina) const
{
    // Number 0 means no error, so a caller may pass its error on without testing it first.
    if (error.number() == 0)
        return 0;
    const QString message =
        QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2").arg(error.number()).arg(error.description().trimmed());
    const QString routinePart = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString title = error.source() + routinePart + QStringLiteral(" Aviso al operador!!!");
    // Only an absent `botones` takes the default; an explicit 0 is passed on as given.
    return ui::prompter().msgBox(message, botones.value_or(ui::vbAbortRetryIgnore + ui::vbCritical), title);
}

void Utilidades::PreparaFormulario(QObject*, int) const {}

} // namespace KorvaVinto2
