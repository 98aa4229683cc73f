#include "lookup/busqueda_codigo.h"

#include "lookup/code_search_quick_insert.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QLineEdit>

namespace {

const QString Refused = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.");
const QString LineBreak = QStringLiteral("\r\n");

// Statements stored together or not at all.
class Transaction {
public:
    explicit Transaction(ado::Connection& connection) : connection_(connection) { connection_.BeginTrans(); }
    ~Transaction()
    {
        if (open_) {
            try {
                connection_.RollbackTrans();
            } catch (const core::VbError&) {
                // A connection that is gone has dropped the transaction already.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        connection_.CommitTrans();
        open_ = false;
    }

private:
    ado::Connection& connection_;
    bool open_ = true;
};

bool duplicateKey(const ado::Connection& connection)
{
    const ado::ErrorCollection& errors = connection.Errors();
    if (errors.Count() == 0)
        return false;
    const long native = errors(0).NativeError();
    return native == ado::nativeDuplicateKey || native == 2601;
}

} // namespace

void BusquedaCodigo::imgMas_Click()
{
    const QString typed = core::trim(TxtBusqueda->text());
    if (typed.isEmpty() || core::trim(tabla_).isEmpty())
        return;
    // A table whose binding names no columns of its own would be written with another table's: refused.
    if (!altaConColumnas_) {
        ui::prompter().msgBox(Refused + LineBreak + tabla_, ui::vbOKOnly);
        return;
    }
    QString statement;
    lookup::NewCodeRow row{tabla_,
                           campoCodigo_,
                           campoDescripcion_,
                           {},
                           lookup::storedDescription(typed),
                           Cuenta,
                           sys::clock().now().date()};
    try {
        if (!conexion_.Execute(lookup::duplicateQuery(tabla_, campoDescripcion_, typed)).Eof()) {
            ui::prompter().msgBox(QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"),
                                  ui::vbOKOnly);
            return;
        }
        Transaction transaction(conexion_);
        ado::Recordset largest = conexion_.Execute(lookup::largestCodeQuery(tabla_, campoCodigo_));
        core::Variant previous = largest.Eof() ? core::Variant::null() : largest.Fields(campoCodigo_).Value();
        long affected = 0;
        // Another station may have taken the code since it was read: the next one is tried once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            row.code = lookup::codeText(lookup::nextCodeNumber(previous), largoCodigo_);
            statement = lookup::insertStatement(row);
            conexion_.Errors().Clear();
            try {
                conexion_.Execute(statement, &affected);
                break;
            } catch (const core::VbError&) {
                if (!duplicateKey(conexion_))
                    throw;
                affected = 0;
                previous = core::Variant(row.code);
            }
        }
        if (affected < 1) {
            ui::prompter().msgBox(Refused + LineBreak + tabla_ + LineBreak + statement, ui::vbOKOnly);
            return;
        }
        transaction.commit();
    } catch (const core::VbError&) {
        ui::prompter().msgBox(Refused + LineBreak + tabla_ + statement, ui::vbOKOnly);
        return;
    }
    TxtBusqueda->setText(row.code);
    // The new motive stays and shows its code even when its accounting rows fail; those go in whole or not at
    // all, so a motive never has rows for some VAT conditions only. The failure is reported, the code not chosen.
    try {
        if (const std::optional<lookup::AccountingRows> rows = lookup::accountingRowsOf(tabla_))
            insertAccountingRows(*rows, row.code);
    } catch (const core::VbError&) {
        ui::prompter().msgBox(Refused + LineBreak + tabla_ + statement, ui::vbOKOnly);
        return;
    }
    ObtieneCodigo(true);
}

void BusquedaCodigo::insertAccountingRows(const lookup::AccountingRows& rows, const QString& code)
{
    ado::Recordset model = conexion_.Execute(rows.templateQuery);
    if (model.Eof())
        return;
    std::vector<core::Variant> copied;
    for (const QString& column : rows.copied) {
        const core::Variant value = model.Fields(column).Value();
        copied.emplace_back(value.isNull() ? QString() : value.toText());
    }
    Transaction transaction(conexion_);
    for (const QString& condition : lookup::conditionCodes()) {
        std::vector<core::Variant> values{core::Variant(code), core::Variant(condition)};
        values.insert(values.end(), copied.begin(), copied.end());
        conexion_.Execute(rows.insert, values);
    }
    transaction.commit();
}
