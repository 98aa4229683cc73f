/*
 * Collects the addresses a voucher is mailed to. The voucher type picks a flag column, the
 * account's contacts are read and filtered by it, and the address on the account's own record is
 * used only when that leaves the list blank.
 */
#include "sending/voucher_recipients.h"

#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "platform/ado/recordset.h"
#include "platform/suite/utilidades.h"

#include "core/text.h"

namespace ModGlobal {

namespace {

// The contact flag that a voucher type's mail goes by; empty: any contact with an address.
QString flagOf(const QString& TC)
{
    if (gUtil().EstaEnLista(TC,
                            {QStringLiteral("PG"), QStringLiteral("OPG"), QStringLiteral("PGFP"), QStringLiteral("CB"),
                             QStringLiteral("CBFP"), QStringLiteral("CBCT")}))
        return QStringLiteral("mailPGCB");
    if (core::equalsNoCase(TC, u"OT"))
        return QStringLiteral("MAILOT");
    if (core::equalsNoCase(TC, u"OC"))
        return QStringLiteral("MAILOC");
    return {};
}

// Null and empty count as not set and are ruled out before toBool() has to convert them.
bool flagSet(const core::Variant& value)
{
    return !value.isNull() && !value.isEmpty() && value.toBool();
}

} // namespace

QString ObtieneMailsCpte(const QString& TC, const QString& Cuenta)
{
    DB_Dll& db = gDB();
    const QString flag = flagOf(TC);
    QString lista;
    ado::Recordset rs;
    // The mailPGCB condition holds for every voucher type and the type's own flag is tested on top
    // of it, so a contact gets an "OT" mail only with both mailPGCB and MAILOT set.
    db.AbrirRecordset(QStringLiteral("Select * from ma_contactos where mailPGCB = 1 and CuentaRel = ")
                          + db.SQLValue(Cuenta) + QStringLiteral(" and email <> ''"),
                      rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString email = gUtil().ValorCampo(rs(QStringLiteral("email")).Value()).toText();
        // Types without a flag take any contact whose address is not empty.
        if (flag.isEmpty() ? !email.isEmpty() : flagSet(rs(flag).Value()))
            lista += email + u';';
    }
    db.CierraRecordset(rs);

    if (core::trim(lista).isEmpty())
        lista = db.DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta, QStringLiteral("mail"),
                              QStringLiteral("Codigo"), 8, QString(), true, false)
                    .toText();
    const QString trimmed = core::trim(lista);
    // Each contact added a ";" after its address, so "A;B;" becomes "A;B". A list without one at
    // the end is returned untrimmed.
    if (!trimmed.isEmpty() && trimmed.endsWith(u';'))
        lista = trimmed.left(trimmed.size() - 1);
    return lista;
}

} // namespace ModGlobal
