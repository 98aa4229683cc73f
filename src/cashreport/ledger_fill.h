#pragma once

#include "platform/ado/recordset.h"

#include "core/currency.h"
#include "core/step_runner.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One run of the ledger fill: what its two steps share.
struct LedgerFill {
    QString* fhd = nullptr;
    QString* FHH = nullptr;
    QString condicion;  // the voucher-type condition of the three source queries
    QString sessionKey; // station key, "|", session number
    QString caja;       // texts of the cash-desk and unit combos
    QString unegocio;
    ado::Recordset source;
    ado::Recordset existing;
    bool cancelado = false;
    std::optional<qint64> lastRowReport; // clock ticks of the last row shown in the progress window
    core::Currency importe, debe, haber;
    core::Currency saldo, local;
    core::ErrorHandler trap; // the procedure's error box: 4 again, 5 on, anything else ends the fill
};

// Thrown to end a fill at once: a confirmed cancel, an error answered with an exit, a lost insert.
struct LedgerEnded {};

namespace ledger {

enum class Side { Debit, Credit };

QString voucherTypeCondition(bool soloCobranzas, bool sinProforma, bool soloProformas);
// The movement query, one a week of the period: the fill holds a week of entries at a time, never a whole year.
// Together they read the entries the whole period's query reads, in the same order.
constexpr int SliceDays = 7;
QStringList movementsQueries(const QString& fhd, const QString& FHH, const QString& condicion);
QString openingQuery(Side side, const QString& fhd, const QString& condicion, const QString& caja,
                     const QString& unegocio);

// Where the fields a movement row reads sit in a movement query's rows: found by name once a query, not for every
// field of every row. Raises 3265 for a field the rows do not have.
struct MovementFields {
    explicit MovementFields(const ado::Recordset& entry);
    long importe, debeHaber, idcajas, cuenta, moneda, cotizacion, fecha, detalle, tc, sucursal, numero, letra, cupon,
        comprobanteBancario, cuotas, medioDePago, vencimiento, unegocio;
};

// The statement that writes a movement row, and the values of the current entry's row in its order; sets the
// fill's amount, debit and credit on the way.
extern const QString MovementInsert;
std::vector<core::Variant> movementValues(const ado::Recordset& entry, const MovementFields& at, LedgerFill& fill);

// The opening row a group adds to or subtracts from, looked up for update.
QString openingLookup(const ado::Recordset& group, const QString& sessionKey);
// Balance and local amount of a row found for the group (its stored values given) or of a new row.
void changeOpening(Side side, const ado::Recordset& group, const ado::Recordset& row, LedgerFill& fill);
void newOpening(Side side, const ado::Recordset& group, LedgerFill& fill);
// The statement that writes an opening row, and the values of the group's new row in its order.
extern const QString OpeningInsert;
std::vector<core::Variant> openingValues(const ado::Recordset& group, const LedgerFill& fill);

} // namespace ledger
