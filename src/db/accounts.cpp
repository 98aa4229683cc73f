/*
 * Looks an account up by one code column and, on a miss, by the other, and tells the caller
 * through reference arguments which code was found and how. Both attempts share one recordset,
 * which AbrirRecordset closes and reopens.
 */
#include "db/accounts.h"

#include "db/db_dll.h"

#include "core/vb_error.h"

namespace {

constexpr long ErrInvalidUseOfNull = 94;

// Opens the account by one of its two code columns; true when a row was found.
bool openAccount(const QString& column, const QString& code, ado::Recordset& registro, bool soloLectura)
{
    DB_Dll& db = ModGlobal::gDB();
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + column + QStringLiteral(" =  ")
        + db.SQLValue(code);
    db.AbrirRecordset(sql, registro, nullptr, soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                      soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1, true);
    return !registro.Eof();
}

QString accountCode(const ado::Recordset& registro)
{
    // Null is refused because toText would turn it into an empty code.
    const core::Variant codigo = registro(QStringLiteral("codigo")).Value();
    if (codigo.isNull())
        throw core::VbError(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return codigo.toText();
}

} // namespace

namespace ModGlobal {

bool ExisteCuenta(QString& Codigo, ado::Recordset& Registro, bool SoloLectura, bool& PorCodigoOpcional)
{
    const QString codigo = QStringLiteral("Codigo");
    const QString opcional = QStringLiteral("CodigoOpcional");
    if (openAccount(PorCodigoOpcional ? opcional : codigo, Codigo, Registro, SoloLectura)) {
        // A hit by Codigo also replaces the caller's text, with the code as the row stores it.
        Codigo = accountCode(Registro);
        return true;
    }
    // Codigo still holds the text searched for, as a miss does not change it. A hit here leaves
    // PorCodigoOpcional true.
    if (PorCodigoOpcional)
        return openAccount(codigo, Codigo, Registro, SoloLectura);
    if (!openAccount(opcional, Codigo, Registro, SoloLectura))
        return false;
    PorCodigoOpcional = true;
    Codigo = accountCode(Registro);
    return true;
}

} // namespace ModGlobal
