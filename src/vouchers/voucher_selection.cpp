/*
 * Turns a voucher selection into the WHERE text of the run's query. Lists are parsed into plain
 * values first and then written again as SQL, so the caller's own list text is not copied into the
 * statement. CondicionSeleccion picks the rule and calls the parsers, whose VbError passes through
 * it to the caller.
 */
#include "vouchers/voucher_selection.h"

#include "db/db_dll.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"

namespace vouchers {

namespace {

// Does not return, so the parsers can call it in mid-scan without handling a failed result.
[[noreturn]] void rechaza(const QString& que, const QString& lista)
{
    throw core::VbError(5, que + QStringLiteral(": ") + lista, QStringLiteral("GeneraAuxiliarComprobantes"));
}

QString literal(const QString& texto)
{
    return ModGlobal::gDB().SQLValue(texto);
}

// The cast drops any fraction, so 2.7 becomes 2 and the SQL gets a plain integer.
QString numero(const QString& texto)
{
    return QString::number(static_cast<qint64>(core::val(texto)));
}

QString listaDeIdsSql(const QString& ListaId)
{
    QStringList ids;
    for (qint64 id : ListaDeIds(ListaId))
        ids << QString::number(id);
    return ids.join(u',');
}

} // namespace

bool EsTodo(const QString& TC)
{
    return core::equalsNoCase(core::trim(TC), u"Todo");
}

// Order and duplicates are kept. Split keeps empty pieces, so "1,,2" or a trailing comma is
// refused, as is a number too large for 64 bits.
std::vector<qint64> ListaDeIds(const QString& ListaId)
{
    std::vector<qint64> ids;
    for (const QString& pieza : ListaId.split(u',')) {
        bool ok = false;
        const qint64 id = core::trim(pieza).toLongLong(&ok);
        if (!ok)
            rechaza(QStringLiteral("La lista de comprobantes no es una lista de números"), ListaId);
        ids.push_back(id);
    }
    return ids;
}

// Scans by hand because a comma inside quotes belongs to the code: 'A,1', 'B''2' gives A,1 and
// B'2.
QStringList ListaDeCodigos(const QString& ListaIdComprobante)
{
    QStringList codigos;
    const QString texto = core::trim(ListaIdComprobante);
    qsizetype i = 0;
    const auto falla = [&] { rechaza(QStringLiteral("La lista de comprobantes no es una lista de códigos"), texto); };
    while (true) {
        // Each pass must find an opening quote, so an empty list or a comma with nothing after it
        // fails here.
        while (i < texto.size() && texto[i] == u' ')
            ++i;
        if (i >= texto.size() || texto[i] != u'\'')
            falla();
        QString codigo;
        for (++i;; ++i) {
            if (i >= texto.size())
                falla();
            if (texto[i] != u'\'') {
                codigo += texto[i];
                continue;
            }
            // Two quotes together add one to the code and the scan goes on; a single one closes
            // it.
            if (i + 1 < texto.size() && texto[i + 1] == u'\'') {
                codigo += u'\'';
                ++i;
                continue;
            }
            ++i;
            break;
        }
        codigos << codigo;
        while (i < texto.size() && texto[i] == u' ')
            ++i;
        // The only way out with a result: the text ends right after a closed code.
        if (i == texto.size())
            return codigos;
        if (texto[i] != u',')
            falla();
        ++i;
    }
}

QString CondicionSeleccion(const SeleccionComprobantes& s)
{
    if (!core::trim(s.ListaIdComprobante).isEmpty()) {
        QStringList codigos;
        for (const QString& codigo : ListaDeCodigos(s.ListaIdComprobante))
            codigos << literal(codigo);
        return QStringLiteral(" WHERE TC = ") + literal(s.TC) + QStringLiteral(" AND IdComprobante IN ( ")
            + codigos.join(u',') + u')';
    }
    if (!core::trim(s.ListaId).isEmpty()) {
        if (EsTodo(s.TC))
            return QStringLiteral(" WHERE ID IN(") + listaDeIdsSql(s.ListaId) + u')';
        return QStringLiteral(" WHERE TC = ") + literal(s.TC) + QStringLiteral(" AND ID IN(") + listaDeIdsSql(s.ListaId)
            + u')';
    }
    // Branch, number and letter join into one id: "0001", "00000012" and "A" give "000100000012A".
    const QString desde = core::trim(s.SucursalDesde + s.NumeroDesde + s.LetraDesde);
    const QString hasta = core::trim(s.SucursalHasta + s.NumeroHasta + s.LetraHasta);
    QString condicion = QStringLiteral(" WHERE TC = ") + literal(s.TC) + QStringLiteral(" AND (IDCOMPROBANTE >= ")
        + literal(desde) + QStringLiteral(" AND IDCOMPLEMENTO >= ") + numero(s.ComplementoDesde) + QStringLiteral(") ");
    if (desde.isEmpty() && hasta.isEmpty())
        return condicion;
    // With the first voucher as upper bound too, both ranges shrink to that exact id and
    // complement.
    if (hasta.isEmpty())
        return condicion + QStringLiteral(" AND (IDCOMPROBANTE <= ") + literal(desde)
            + QStringLiteral(" AND IDCOMPLEMENTO <= ") + numero(s.ComplementoDesde) + QStringLiteral(") ");
    // With complements 0 to 2, a voucher inside the id range whose complement is 3 is left out.
    return condicion + QStringLiteral(" AND IDCOMPROBANTE <= ") + literal(hasta)
        + QStringLiteral(" AND IDCOMPLEMENTO <= ") + numero(s.ComplementoHasta);
}

} // namespace vouchers
