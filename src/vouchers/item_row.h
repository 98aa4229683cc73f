#pragma once

#include "vouchers/print_row_writer.h"
#include "vouchers/print_tables.h"

#include "db/statement_builder.h"

#include "core/variant.h"

#include <QString>

#include <optional>
#include <vector>

namespace vouchers {

// A row of the print table being built column by column, in the order the statement names them: an item row
// ("IN") unless another kind is given. Texts travel bound, so any text is stored whole; numbers are written into
// the statement.
class FilaInsumo {
public:
    // The station, voucher and row kind every row starts with.
    explicit FilaInsumo(const FilaComprobante& fila, const QString& tipo = Tipo::Insumo);

    void texto(const QString& columna, const core::Variant& valor);
    void numero(const QString& columna, const QString& literal);

    // "INSERT INTO AUX_MV_CPTE (columns) VALUES (values)"; false when it failed or was skipped.
    bool escribe(PrintRowWriter& escritor);
    // The same; the identity of the row written, none when it failed or was skipped.
    std::optional<qint64> escribeConId(PrintRowWriter& escritor);

private:
    std::vector<RegistroCampoSql> campos_;
    std::vector<core::Variant> parametros_;
};

// An amount (a number, or a text in the user's or the invariant form) as the item rows print it: the configured
// decimals, no grouping, the user's decimal separator. Null prints as 0.
QString TextoImporte(const core::Variant& valor);

} // namespace vouchers
