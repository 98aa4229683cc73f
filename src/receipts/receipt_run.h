#pragma once

#include "vouchers/print_row_writer.h"
#include "vouchers/print_tables.h"

#include "platform/ado/recordset.h"

#include "core/currency.h"
#include "core/variant.h"
#include "core/vb_error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace receipts {

// The running totals of a receipt or payment order; every run starts them at zero.
struct TotalesRecibo {
    core::Currency TotalCpte;         // amounts of the applied documents, as printed
    core::Currency TotalAplicado;     // amounts applied, as printed
    core::Currency TotalSaldo;        // outstanding balances, as printed
    core::Currency TotalMediosDePago; // payment lines and other applied vouchers
    core::Currency TotalRetIVA;
    core::Currency TotalRetIBrutos;
    core::Currency TotalRetGanancias;
    core::Currency TotalRetSUSS;
    core::Currency TotalRetOtras;
    core::Currency TotalDescuentos;
};

// The print row being built: the columns the steps set, in the order they set them.
class FilaRecibo {
public:
    void limpia() { columnas_.clear(); }
    // Sets a column; setting it again replaces the value.
    void pon(const QString& columna, core::Variant valor);
    // The column's value; Empty when no step set it.
    core::Variant valor(const QString& columna) const;
    const std::vector<std::pair<QString, core::Variant>>& columnas() const { return columnas_; }

private:
    std::vector<std::pair<QString, core::Variant>> columnas_;
};

// Thrown inside a run that must stop at once; the run's transaction is then undone.
struct FinCorrida {};

// One run of the receipt and payment-order print rows: its parameters, the state its steps share and the
// transaction it writes in. Constructing it starts the transaction; destroying it undoes whatever was not
// committed.
struct CorridaRecibo {
    CorridaRecibo(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                  const QString& cuenta, QStringList& formulas, std::int32_t copiasPorPagina,
                  std::int32_t itemsPorRecibo);

    // The parameters as the caller passed them.
    QString TC;
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Cuenta; // the customer's or supplier's account; blank: no restriction
    QStringList& Formulas;
    std::int32_t CopiasPorPagina;
    std::int32_t ItemsPorRecibo; // -1: no fillers

    // Worked out when the run starts.
    vouchers::FilaComprobante Clave; // station key, TC as passed, the number key, complement 0
    QString TipoCodigo;              // the trimmed TC in the code form the tables store
    bool EsCobranza = false;         // a receipt: "CB", "CBFP" or "CBCT"
    bool IncluirCuitLibrador = false;
    QString CuentaIVA, CuentaIBrutos, CuentaGanancias, CuentaDescuento;

    // The two lists the rows pair, and which one drives.
    ado::Recordset Aplicaciones; // grouped MV_APLICACION rows: the applied documents
    long CantAplicaciones = 0;
    ado::Recordset Asientos; // the voucher's MV_ASIENTOS lines
    long CantAsientos = 0;
    bool ManejanAsientos = false; // the entry lines drive (they are more than the applied documents)

    FilaRecibo Fila;                 // the row being built
    bool EsCuentaDelTercero = false; // the current entry line carries the caller's own account
    QString ConceptoRecibo;
    TotalesRecibo Totales;

    vouchers::PrintRowWriter Escritor;

    // Whether the list still stands on an element.
    bool hayAplicacion() const;
    bool hayAsiento() const;
    // A column of the current applied document or entry line, Null read as empty text.
    core::Variant aplicacion(const QString& campo) const;
    core::Variant asiento(const QString& campo) const;
    // A column of the current entry line as stored.
    core::Variant asientoCrudo(const QString& campo) const;

    // Runs a statement or look-up under the run's error policy (see RespuestaError): Retry runs it again,
    // Ignore goes on after it, any other answer throws FinCorrida.
    void paso(const std::function<void()>& sentencia);
    // One statement on the run's transaction, values bound, under the same policy; a skipped statement is
    // undone alone. Throws FinCorrida when the run cannot go on.
    void escribe(const QString& sql, const std::vector<core::Variant>& parametros = {});
    // Saves the row being built under the voucher's key, with `tipo` as its copy number.
    void guardaFila(const QString& tipo);
};

// The routine name the run's errors are reported under.
extern const QString RutinaRecibo;

// What the run does with a failing statement: error 401 and a statement the database rejects
// (0x80040E14) go on silently; any other error is reported and the user's answer returned.
int RespuestaError(const core::VbError& error);

// A value as the runtime turns it into text: numbers with the user's decimal separator, dates as
// dd/mm/yyyy, Null and Empty as "".
QString TextoDe(const core::Variant& valor);
// The same, keeping Null as Null for a column.
core::Variant ColumnaDe(const core::Variant& valor);
// Texts compared as the database compares them: case and trailing blanks do not count.
bool MismoTexto(const QString& a, const QString& b);
// An amount with the configured decimals, no grouping: the left half's amount columns.
QString FormatoImporte(const core::Variant& valor);

} // namespace receipts
