/*
 * Asks the database for its clock and, when no row comes, falls back on the configured day or the
 * local clock. The steps run in order and errors are ignored, so a failed query leaves hasRow
 * false and the later steps still run.
 */
#include "session/server_date.h"

#include "session/config_store.h"
#include "session/pass_over.h"

#include "db/db_dll.h"
#include "state/most_used_settings.h"

#include "platform/sys/clock.h"

#include "core/dates.h"

namespace ModGlobal {

namespace {

QDateTime toWholeSecond(const core::Variant& value)
{
    // Half a second is added before the milliseconds are cut, which rounds to the nearest second:
    // 10:15:29.700 becomes 10:15:30.
    const QDateTime exact = core::fromDateSerial(value.toDate()).addMSecs(500);
    return QDateTime(exact.date(), QTime(exact.time().hour(), exact.time().minute(), exact.time().second()));
}

QDateTime withoutServerRow()
{
    if (gUtilizarFechaDia) {
        if (const auto day = core::parseDate(Cfg(QStringLiteral("FECHAOPERHASTA"))))
            return QDateTime(*day, QTime(0, 0));
    }
    return sys::clock().now();
}

} // namespace

QDateTime FechaServidor()
{
    DB_Dll& db = gDB();
    QDateTime fecha = core::fromDateSerial(core::DateSerial{});
    ado::Recordset rows;
    bool hasRow = false;
    runPassingOver({
        [&] {
            db.AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rows, nullptr, ado::adOpenForwardOnly,
                              ado::adLockReadOnly);
        },
        [&] { hasRow = !rows.Eof(); },
        [&] { fecha = hasRow ? toWholeSecond(rows(QStringLiteral("fecha")).Value()) : withoutServerRow(); },
        [&] { db.CierraRecordset(rows); },
    });
    return fecha;
}

} // namespace ModGlobal
