#pragma once

#include "vouchers/voucher_run.h"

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

} // namespace vouchers
