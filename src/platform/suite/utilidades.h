#pragma once

#include "core/currency.h"
#include "core/variant.h"
#include "core/vb_error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QObject;

namespace KorvaVinto2 {

// The suite library's utility object: fixed-width texts, code form, number reading, null-safe field
// values, text clean-up, paths, the password cipher and the error box.
class Utilidades {
public:
    // The field's value, Null as empty text.
    core::Variant ValorCampo(const core::Variant& campo) const;

    // The money value of a text in the user's number format; a text in the program's own invariant
    // form ("1234.5") is read too. Blank gives 0; anything else throws VbError 13.
    core::Currency ValorMoneda(const QString& texto) const;
    // Numbers are taken as they are; Empty and Null give 0; text as above.
    core::Currency ValorMoneda(const core::Variant& valor) const;
    // ValorMoneda rounded half-to-even to a 32-bit integer; VbError 6 when out of range.
    std::int32_t ValorEntero(const QString& texto) const;

    // Exactly `ancho` characters: cut, or blank-filled on the right.
    QString AlineaIzquierda(const QString& texto, int ancho) const;
    // Exactly `ancho` characters, blank-filled on the left; a longer text keeps its first characters.
    QString AlineaDerecha(const QString& texto, int ancho) const;
    // The stored form of a code: a numeric code right-aligned in `ancho` characters ("1" gives "   1"),
    // a letter code (or a number longer than `ancho`) trimmed and otherwise as given, a blank code
    // empty. Without a width the suite's code width of four characters applies.
    QString FormatoCodigo(const QString& codigo, std::optional<int> ancho = std::nullopt) const;

    // The text without any occurrence of the given texts (empty ones are passed over).
    QString QuitaCaracteres(const QString& texto, const QString& quitar1, const QString& quitar2 = {},
                            const QString& quitar3 = {}) const;
    // Every occurrence of `buscar` replaced; an empty `buscar` changes nothing.
    QString Reemplaza(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    // Every occurrence of `buscar`, in any letter case, replaced; an empty `buscar` changes nothing.
    QString ReemplazaTexto(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    // Number of blank-separated words.
    int CuentaPalabras(const QString& texto) const;
    // The text made safe between single quotes in SQL and report formulas: apostrophes removed.
    QString LimpiaTexto(const QString& texto) const;
    // A fixed-width field without its fill: cut at the first zero character, trailing blanks removed.
    QString LimpiaCampoFijo(const QString& texto) const;
    // A text read from a table made fit for one printed line: every control character (line breaks, tabs, a
    // fixed-width field's zero fill) becomes one blank; everything else is kept as it is.
    QString AjustaTexto(const QString& texto) const;

    // The path with one trailing backslash; a path ending in "\" or "/" and an empty path are kept.
    QString AgregaBarra(const QString& ruta) const;
    // Splits a path ("\" or "/" separated): folder with its separator, file name with extension,
    // extension without the dot, file name without the extension.
    void SeparaRuta(const QString& ruta, QString& carpeta, QString& archivo, QString& extension, QString& resto) const;

    // True for a member of a control array (a control with the dynamic property "index").
    bool EsArregloControles(const QObject* control) const;
    // True when an element equals the value, ignoring case and trailing blanks.
    bool EstaEnLista(const QString& valor, const QStringList& lista) const;

    // The suite's password cipher with the installation's key (brenvat.conf). Desencripta throws
    // VbError when the text is not one that Encripta wrote with that key.
    QString Encripta(const QString& texto) const;
    QString Desencripta(const QString& texto) const;

    // The suite's error box: "Ha ocurrido el Siguiente Error (n) description", titled with the
    // error's source, " - " and the routine when given, and " Aviso al operador!!!"; the buttons
    // default to Abort, Retry, Ignore with the critical icon. Returns the button pressed
    // (4 retry, 5 ignore), or 0 without a box for an error numbered 0.
    int MuestraError(const core::VbError& error, std::optional<int> botones = std::nullopt,
                     const QString& rutina = {}) const;

    // The suite's form set-up: the program's windows rely on no effect of it.
    void PreparaFormulario(QObject* formulario, int opcion) const;

    // The date picker: a modal calendar that starts on today; the chosen date as "dd/mm/yyyy", "" when
    // cancelled.
    QString ElegirFecha() const;
};

} // namespace KorvaVinto2
