/*
 * Gives a receipt run its shared tools: the row under construction, access to the current element
 * of both lists, and one error policy for look-ups and writes. Steps go through paso and
 * statements through escribe; either throws FinCorrida when an answer or a closed transaction ends
 * the run. The columns collected in Fila become an INSERT in guardaFila. The free functions at the
 * end turn values into the texts that get printed or compared.
 */
#include "receipts/receipt_run.h"

#include "db/report_error.h"
#include "forms/formatting.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/format_locale.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <algorithm>

namespace receipts {

const QString RutinaRecibo = QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza");

namespace {

constexpr long ErrorObjetoSinVariable = 401;

} // namespace

void FilaRecibo::pon(const QString& columna, core::Variant valor)
{
    // Names match without regard to case, as column names do in SQL, so the INSERT built from the
    // row cannot name a column twice. A replaced value keeps its first position.
    const auto it = std::find_if(columnas_.begin(), columnas_.end(),
                                 [&](const auto& c) { return core::equalsNoCase(c.first, columna); });
    if (it != columnas_.end())
        it->second = std::move(valor);
    else
        columnas_.emplace_back(columna, std::move(valor));
}

core::Variant FilaRecibo::valor(const QString& columna) const
{
    const auto it = std::find_if(columnas_.begin(), columnas_.end(),
                                 [&](const auto& c) { return core::equalsNoCase(c.first, columna); });
    return it != columnas_.end() ? it->second : core::Variant();
}

// Formulas is held as a reference, so the caller's list must outlive the run. The writer receives
// RespuestaError too, which puts writes under the same policy as the steps run by paso.
CorridaRecibo::CorridaRecibo(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                             const QString& cuenta, QStringList& formulas, std::int32_t copiasPorPagina,
                             std::int32_t itemsPorRecibo)
    : TC(tc), Sucursal(sucursal), Numero(numero), Letra(letra), Cuenta(cuenta), Formulas(formulas),
      CopiasPorPagina(copiasPorPagina), ItemsPorRecibo(itemsPorRecibo), Escritor(RutinaRecibo, &RespuestaError)
{
    Clave.Usuario = vouchers::ClaveEstacion();
    Clave.TC = TC;
    Clave.IdComprobante = Sucursal + Numero + Letra;
    Clave.IdComplemento = 0;
}

bool CorridaRecibo::hayAplicacion() const
{
    // The state is tested first because ADO raises an error for Eof on a closed record set. A list
    // that was not opened thus counts as finished.
    return Aplicaciones.State() == ado::adStateOpen && !Aplicaciones.Eof();
}

bool CorridaRecibo::hayAsiento() const
{
    return Asientos.State() == ado::adStateOpen && !Asientos.Eof();
}

core::Variant CorridaRecibo::aplicacion(const QString& campo) const
{
    return ModGlobal::gUtil().ValorCampo(Aplicaciones(campo).Value());
}

core::Variant CorridaRecibo::asiento(const QString& campo) const
{
    return ModGlobal::gUtil().ValorCampo(Asientos(campo).Value());
}

// For callers that must tell Null from empty text, which asiento merges.
core::Variant CorridaRecibo::asientoCrudo(const QString& campo) const
{
    return Asientos(campo).Value();
}

void CorridaRecibo::paso(const std::function<void()>& sentencia)
{
    // With the writer no longer active the step is not even started. A retry runs the whole
    // function passed in again, from its first line.
    if (!Escritor.activo() || !core::runSteps(RespuestaError, {sentencia}))
        throw FinCorrida{};
}

void CorridaRecibo::escribe(const QString& sql, const std::vector<core::Variant>& parametros)
{
    Escritor.Ejecuta(sql, parametros);
    // Ejecuta has already dealt with the error; what remains to be seen is whether the transaction
    // outlived it.
    if (!Escritor.activo())
        throw FinCorrida{};
}

void CorridaRecibo::guardaFila(const QString& tipo)
{
    // Column names are written into the statement itself, so they must be fixed names from the
    // code; values are bound. With two columns set there are seven names, seven marks and seven
    // parameters, the five key ones first and in this order.
    QString nombres = QStringLiteral("INSERT INTO ") + vouchers::TablaFilas
        + QStringLiteral(" (Usuario,TC,IdComprobante,IdComplemento,Tipo");
    QString valores = QStringLiteral(") VALUES (?,?,?,?,?");
    std::vector<core::Variant> parametros{Clave.Usuario, Clave.TC, Clave.IdComprobante, Clave.IdComplemento, tipo};
    for (const auto& [columna, valor] : Fila.columnas()) {
        nombres += u',' + columna;
        valores += QStringLiteral(",?");
        parametros.push_back(valor);
    }
    escribe(nombres + valores + u')', parametros);
}

int RespuestaError(const core::VbError& error)
{
    // Tested before ReportaError, so these two do not reach the user.
    if (error.number() == ErrorObjetoSinVariable || error.number() == ado::hrSyntax)
        return core::AnswerIgnore;
    return ModGlobal::ReportaError(error, std::nullopt, RutinaRecibo);
}

QString TextoDe(const core::Variant& valor)
{
    // Just the numeric types get the user's separator, so 1.5 becomes "1,5" for a user with a
    // decimal comma. A point inside a text value is left alone.
    switch (valor.type()) {
    case core::Variant::Type::Integer:
    case core::Variant::Type::Double:
    case core::Variant::Type::Currency: return core::withUserDecimal(valor.toText());
    default: return valor.toText();
    }
}

core::Variant ColumnaDe(const core::Variant& valor)
{
    return valor.isNull() ? valor : core::Variant(TextoDe(valor));
}

// Leading blanks do count: "CB  " equals "cb", but " CB" does not.
bool MismoTexto(const QString& a, const QString& b)
{
    return core::equalsNoCase(core::trimRight(a), core::trimRight(b));
}

QString FormatoImporte(const core::Variant& valor)
{
    std::int16_t ancho = 0;
    return ModGlobal::FmtMoneda(ModGlobal::gUtil().ValorMoneda(valor), -1, false, ancho);
}

} // namespace receipts
