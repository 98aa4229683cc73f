#pragma once

#include "output/voucher_printing.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The selection, sort field and report files that a voucher's type gives its print.
namespace output {

// `Seleccion` + " AND " (when it is not blank) + `clausula`; blanks of both are kept.
void agregaClausula(QString& Seleccion, const QString& clausula);

// A stock voucher: the stock clauses, no sort field, and the stock report with its copy files.
void aplicaStock(ComprobantePreparado& prep, bool SinFiltroComprobante, QStringList& CamposOrden, QString& Seleccion);

// The row of the type table that the trimmed type picks (first match); a type of no row changes nothing. Reads
// prep.Reporte as it stands and may replace it, fills the copy files, and for "PEC" sent to "Impresora" sets
// `DestinoImpresion` to the printer. A complement that is not a whole number throws VbError 13.
void aplicaTipoComprobante(ComprobantePreparado& prep, const QString& IdComplemento, bool SinFiltroComprobante,
                           QStringList& CamposOrden, QString& Seleccion, std::int16_t& DestinoImpresion);

} // namespace output
