#pragma once

#include "vouchers/voucher_run.h"

#include "platform/ado/recordset.h"

#include <functional>

// The steps of a voucher's turn, in the order the run calls them, and the title rows the sections write.
namespace vouchers {

void InsertaEncabezado(CorridaComprobantes& c);
void GeneraQRFiscal(CorridaComprobantes& c);
void InsertaTareas(CorridaComprobantes& c);
void InsertaInsumos(CorridaComprobantes& c);
void InsertaInsumosPendientesNP(CorridaComprobantes& c);
void InsertaOtrosConceptos(CorridaComprobantes& c);
void InsertaPieDePagina(CorridaComprobantes& c);
void ActualizaImporteEnLetras(CorridaComprobantes& c);
void ActualizaEncabezado(CorridaComprobantes& c);
void ActualizaFormaDePagoUN(CorridaComprobantes& c);

// A title block of FilasTitulo rows (at least one) with the section title in the middle row, blank rows
// around it: 3 gives blank, title, blank.
void InsertaTituloSeccion(CorridaComprobantes& c);
// One blank separator row.
void InsertaLineaBlanco(CorridaComprobantes& c);

// Writes the lines of a section, one for each row left in the recordset. A line that cannot be read or written is
// left out and its error logged; the others still print.
void PorFila(CorridaComprobantes& c, ado::Recordset& rs,
             const std::function<void(CorridaComprobantes&, const ado::Recordset&)>& inserta);

} // namespace vouchers
