/*
 * Collects the columns of one print row and sends them through a PrintRowWriter as a single
 * INSERT. The constructor queues the key columns first, then texto and numero append in call
 * order, and escribe turns the lists into the statement. Parameters are matched to their marks by
 * position alone.
 */
#include "vouchers/item_row.h"

#include "db/db_dll.h"
#include "forms/formatting.h"
#include "session/suite_objects.h"

#include <cstdint>

namespace vouchers {

FilaInsumo::FilaInsumo(const FilaComprobante& fila, const QString& tipo)
{
    texto(QStringLiteral("Usuario"), fila.Usuario);
    texto(QStringLiteral("TC"), fila.TC);
    texto(QStringLiteral("IdComprobante"), fila.IdComprobante);
    numero(QStringLiteral("IdComplemento"), QString::number(fila.IdComplemento));
    texto(QStringLiteral("Tipo"), tipo);
}

void FilaInsumo::texto(const QString& columna, const core::Variant& valor)
{
    // The mark and its value are queued together; one without the other would shift the parameters
    // of the columns that follow.
    campos_.push_back({columna, QStringLiteral("?")});
    parametros_.push_back(valor);
}

void FilaInsumo::numero(const QString& columna, const QString& literal)
{
    campos_.push_back({columna, literal});
}

bool FilaInsumo::escribe(PrintRowWriter& escritor)
{
    QString sql = QStringLiteral("INSERT INTO ") + TablaFilas + u' ';
    ModGlobal::ArmaValoresInsert(sql, campos_, true);
    return escritor.Ejecuta(sql, parametros_);
}

std::optional<qint64> FilaInsumo::escribeConId(PrintRowWriter& escritor)
{
    if (!escribe(escritor))
        return std::nullopt;
    // Read right after the INSERT on the same connection: another writer's rows cannot answer for it.
    const core::Variant id = ModGlobal::gDB().gCnn->LastIdentity();
    // A Null identity also gives none, although the row itself was written.
    if (id.isNull())
        return std::nullopt;
    return id.toInt64();
}

QString TextoImporte(const core::Variant& valor)
{
    std::int16_t ancho = 0;
    return ModGlobal::FmtMoneda(ModGlobal::gUtil().ValorMoneda(valor), -1, false, ancho);
}

} // namespace vouchers
