#pragma once

#include "vouchers/print_row_writer.h"
#include "vouchers/print_tables.h"

#include "platform/ado/recordset.h"

#include <QString>

#include <cstdint>

namespace vouchers {

// What a voucher print-data run prepares for its steps: values set once for the run, and values set at the
// top of each voucher's turn. The steps write through the run's writer.
struct CorridaComprobantes {
    explicit CorridaComprobantes(PrintRowWriter& escritor) : Escritor(escritor) {}

    PrintRowWriter& Escritor;

    // Set once.
    bool EntregadoMostrador = false;    // "entregado_mostrador" is "SI"
    bool NoMostrarImportesEnOT = false; // "NoMostrarImportesEnOT" is "SI"
    QString muestra_logo = QStringLiteral("NO");
    std::int16_t FilasTitulo = 3;
    QString IdTarea; // not empty: the task step writes that task's lines alone

    // Set per voucher.
    const ado::Recordset* Comprobante = nullptr; // the voucher's row of V_MV_CPTE
    FilaComprobante Fila;                        // station key, the run's type code, voucher id, complement
    QString FiltroComprobante;                   // " WHERE TC = .. AND IDCOMPROBANTE = .. AND IDCOMPLEMENTO = n"
    QString CAE;
    bool EsFCE = false;
    QString ImporteLetras;

    // Set by a section before it writes its title block.
    QString TituloSeccion;

    // A column of the voucher's row as text; Null reads as empty text.
    QString campo(const QString& nombre) const;
    bool conTarea() const;
};

// Where the company logo prints on vouchers of the type: "IZ" left, "CE" centre, "NO" none (also for no type).
// The type's family names the setting that decides (invoices and notes, proformas, any other type).
QString MuestraLogo(const QString& tipo);

} // namespace vouchers
