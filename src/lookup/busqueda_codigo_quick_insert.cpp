#include "lookup/busqueda_codigo.h"

#include "lookup/code_search_quick_insert.h"

#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/text.h"

#include <QLineEdit>

namespace {

const QString Refused = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.");
const QString LineBreak = QStringLiteral("\r\n");

// The new code, its row and a motive's accounting rows are stored together or not at all.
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
    if (typed.isEmpty() || core::trim(tabla_).isEmpty() || !altaConColumnas_)
        return;
    QString statement;
    try {
        if (!conexion_.Execute(lookup::duplicateQuery(tabla_, campoDescripcion_, typed)).Eof()) {
            ui::prompter().msgBox(QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"),
                                  ui::vbOKOnly);
            return;
        }
        Transaction transaction(conexion_);
        lookup::NewCodeRow row{tabla_,
                               campoCodigo_,
                               campoDescripcion_,
                               {},
                               lookup::storedDescription(typed),
                               Cuenta,
                               sys::clock().now().date()};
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
        if (const std::optional<lookup::AccountingRows> rows = lookup::accountingRowsOf(tabla_)) {
            ado::Recordset model = conexion_.Execute(rows->templateQuery);
            if (!model.Eof()) {
                std::vector<core::Variant> copied;
                for (const QString& column : rows->copied) {
                    const core::Variant value = model.Fields(column).Value();
                    copied.emplace_back(value.isNull() ? QString() : value.toText());
                }
                for (const QString& condition : lookup::conditionCodes()) {
                    std::vector<core::Variant> values{core::Variant(row.code), core::Variant(condition)};
                    values.insert(values.end(), copied.begin(), copied.end());
                    conexion_.Execute(rows->insert, values);
                }
            }
        }
        transaction.commit();
        TxtBusqueda->setText(row.code);
        ObtieneCodigo(true);
    } catch (const core::VbError&) {
        ui::prompter().msgBox(Refused + LineBreak + tabla_ + statement, ui::vbOKOnly);
    }
}
