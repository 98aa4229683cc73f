#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Which vouchers of V_MV_CPTE a print-data run takes. Lists that come from outside are read as what they
// must be (ids as integers, voucher ids as quoted texts) and written back as literals; anything else is
// refused with VbError 5 before the run touches a row.
namespace vouchers {

struct SeleccionComprobantes {
    QString TC; // the code form; "Todo" (any case) takes a list of vouchers whatever their type
    QString SucursalDesde, NumeroDesde, LetraDesde, ComplementoDesde;
    QString SucursalHasta, NumeroHasta, LetraHasta, ComplementoHasta;
    QString ListaId;
    QString ListaIdComprobante;
};

// "1, 2,3" as numbers; VbError 5 for anything but integers separated by commas.
std::vector<qint64> ListaDeIds(const QString& ListaId);
// "'000100000012A','000100000013A'" as the texts between the quotes (a doubled quote stands for one);
// VbError 5 for anything but quoted texts separated by commas.
QStringList ListaDeCodigos(const QString& ListaIdComprobante);

// The WHERE text, first rule that applies: the voucher-id list, "Todo" with an id list, an id list of the
// type, or the range from the first voucher to the last (the first alone when the last is not given, every
// voucher of the type when neither is). Voucher id and complement are bounded each by itself.
QString CondicionSeleccion(const SeleccionComprobantes& s);

// Whether the run takes a list of vouchers whatever their type.
bool EsTodo(const QString& TC);

} // namespace vouchers
