/*
 * Reads one configuration row for a voucher type and letter, trying the station's row before the
 * general one, and copies its columns into the caller's variables. The steps share one recordset
 * and must run in order: the second query depends on the first having found nothing, and the last
 * step reads whichever row is open.
 */
#include "output/voucher_printer_settings.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/ado/recordset.h"

#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"

namespace ModGlobal {

namespace {

QString text(const ado::Recordset& rows, const QString& field)
{
    return gUtil().ValorCampo(rows(field).Value()).toText();
}

std::int16_t number(const ado::Recordset& rows, const QString& field)
{
    // The column is read as text first: "2.5" gives 2 and "3.5" gives 4.
    return core::cInt(core::Variant(core::val(text(rows, field))));
}

} // namespace

void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, std::int16_t& Copias,
                                 std::int16_t& Lineas, QString& DestinoDefault, QString& ClaveEstacion)
{
    DB_Dll& db = gDB();
    ado::Recordset rows;
    // The text stops before the comparison, because the general row needs IS NULL: "= NULL"
    // matches no row in SQL.
    const QString head = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = ") + db.SQLValue(TC)
        + QStringLiteral(" AND LETRA = ") + db.SQLValue(Letra) + QStringLiteral(" AND USUARIO ");
    const core::ErrorHandler onError = [](const core::VbError& error) {
        return ReportaError(error, std::nullopt, QStringLiteral("ObtieneImpresoraComprobante"));
    };
    core::runSteps(onError,
                   {
                       [&] {
                           if (core::trim(ClaveEstacion).isEmpty())
                               ClaveEstacion = gPcUsuario;
                       },
                       [&] { db.AbrirRecordset(head + QStringLiteral("= ") + db.SQLValue(ClaveEstacion), rows); },
                       [&] {
                           if (rows.Eof())
                               db.AbrirRecordset(head + QStringLiteral("IS NULL"), rows);
                       },
                       [&] {
                           if (rows.Eof()) {
                               Impresora.clear();
                               Copias = 0;
                               return;
                           }
                           // The variables are set one by one, so a failing column leaves those
                           // before it changed; a Retry reads them all again.
                           Impresora = core::trim(text(rows, QStringLiteral("impresora")));
                           Copias = number(rows, QStringLiteral("CantCopias"));
                           Lineas = number(rows, QStringLiteral("CantLineas"));
                           DestinoDefault = core::trim(text(rows, QStringLiteral("DestinoDefault")));
                       },
                   });
    // Reached whichever way the steps ended.
    db.CierraRecordset(rows);
}

} // namespace ModGlobal
