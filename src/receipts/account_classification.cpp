/*
 * Tells whether an account of ma_cuentas is of a given payment kind, and reads the accounts set up
 * in TA_CUENTASIVA. Most kind tests load the account into a CuentaLeida, found by code or by
 * alternative code, and a devuelve overload then fills the caller's references and returns the
 * verdict. The look-ups by kind put code and kind into one query instead. All of them read through
 * the shared connection of ModGlobal::gDB().
 */
#include "receipts/account_classification.h"

#include "db/accounts.h"
#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

// Gives the code back when a row has both this code and this kind, else an empty string, so the
// result serves as test and value at once. What returns is the argument itself, not the column's
// text.
QString cuentaDeTipo(const QString& codigo, const QString& medioDePago)
{
    if (codigo.isEmpty())
        return {};
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("select * from ma_cuentas where codigo = ") + db.SQLValue(codigo)
                          + QStringLiteral(" and MedioDePago = ") + db.SQLValue(medioDePago),
                      rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    return rs.Eof() ? QString() : codigo;
}

// An account of ma_cuentas as the payment-kind tests read it.
struct CuentaLeida {
    bool hallada = false;
    // Decides whether medioPorCodigo trims the kind before comparing it.
    bool porCodigo = false; // found by its code, not by its alternative code
    QString codigo, descripcion, medioDePago, tipoVista;
};

// Searches the column `campo` for the trimmed value. When nothing is found the texts stay empty
// and hallada stays false, so a kind test on the result fails.
CuentaLeida leeCuenta(const QString& campo, const QString& valor)
{
    CuentaLeida cuenta;
    ado::Recordset rs;
    if (!ModGlobal::gDB().ExisteEnTabla(QStringLiteral("ma_cuentas"), core::trim(valor), campo, &rs, 8, {}, true))
        return cuenta;
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const auto texto = [&](const QString& nombre) { return util.ValorCampo(rs(nombre).Value()).toText(); };
    cuenta.hallada = true;
    cuenta.porCodigo = core::equalsNoCase(campo, u"Codigo");
    cuenta.codigo = core::trim(texto(QStringLiteral("Codigo")));
    cuenta.descripcion = core::trim(texto(QStringLiteral("Descripcion")));
    // Kept untrimmed, unlike the code and the description, because medioPorCodigo compares the
    // text as stored for accounts found by their alternative code.
    cuenta.medioDePago = texto(QStringLiteral("MedioDePago"));
    cuenta.tipoVista = texto(QStringLiteral("TipoVista"));
    return cuenta;
}

// The alternative code when one is given, else the code; nothing for a blank code unless `buscaVacio`.
CuentaLeida porAlternativoOCodigo(const QString& alternativo, const QString& codigo, bool buscaVacio = false)
{
    // Any text counts as given here, even spaces, and no search by code follows when the
    // alternative code is not found.
    if (!alternativo.isEmpty())
        return leeCuenta(QStringLiteral("CodigoOpcional"), alternativo);
    if (core::trim(codigo).isEmpty() && !buscaVacio)
        return {};
    return leeCuenta(QStringLiteral("Codigo"), codigo);
}

// The code when one is given, else the alternative code; nothing when both are blank.
CuentaLeida porCodigoOAlternativo(const QString& alternativo, const QString& codigo)
{
    // The same rule with the roles swapped: a code that is not found does not lead to a search by
    // the alternative one.
    if (!codigo.isEmpty())
        return leeCuenta(QStringLiteral("Codigo"), codigo);
    if (core::trim(alternativo).isEmpty())
        return {};
    return leeCuenta(QStringLiteral("CodigoOpcional"), alternativo);
}

// The kind as these tests compare it: trimmed when the account was found by its code.
bool medioPorCodigo(const CuentaLeida& cuenta, QStringView medio)
{
    // A stored kind "DB " therefore matches DB when the account was found by its code, but not
    // when it was found by its alternative code.
    return core::equalsNoCase(cuenta.porCodigo ? core::trim(cuenta.medioDePago) : cuenta.medioDePago, medio);
}

// Code and description are handed over even when the verdict is false, so the caller can name an
// account of the wrong kind. When no account was found, both references keep their old values.
bool devuelve(const CuentaLeida& cuenta, bool cumple, QString& codigo, QString& descripcion)
{
    if (!cuenta.hallada)
        return false;
    descripcion = cuenta.descripcion;
    codigo = cuenta.codigo;
    return cumple;
}

// For callers that want no code back; the kind is trimmed however the account was found.
bool devuelve(const CuentaLeida& cuenta, QStringView medio, QString& descripcion)
{
    if (!cuenta.hallada)
        return false;
    descripcion = cuenta.descripcion;
    return core::equalsNoCase(core::trim(cuenta.medioDePago), medio);
}

} // namespace

namespace IMP_Recibos {

// The kinds of these four look-ups, RI, RG, RB and RO, also stand in the list of
// EsCuentaEfectivoORetencion; a change to one must be made in both places.
QString CuentaRetIVA(const QString& Codigo)
{
    return cuentaDeTipo(Codigo, QStringLiteral("RI"));
}

QString CuentaRetGanancias(const QString& Codigo)
{
    return cuentaDeTipo(Codigo, QStringLiteral("RG"));
}

QString CuentaRetIBrutos(const QString& Codigo)
{
    return cuentaDeTipo(Codigo, QStringLiteral("RB"));
}

QString CuentaRetOtra(const QString& Codigo)
{
    return cuentaDeTipo(Codigo, QStringLiteral("RO"));
}

} // namespace IMP_Recibos

namespace ast {

// Fills the four references from the first row of TA_CUENTASIVA; Cobranzas chooses between its CB_
// and PG_ columns.
void CuentaIVADF(QString& CuentaRetIVA, QString& CuentaRetIB, QString& CuentaRetGan, QString& CuentaDescuento,
                 bool Cobranzas)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    // Reads from the row rs stands on, so it may run only after the opening step and when there is
    // a row.
    const auto columna = [&](const QString& nombre) {
        return core::trim(ModGlobal::gUtil().ValorCampo(rs(nombre).Value()).toText());
    };
    // The collection or payment column of a kind, else the CFI_ column of that kind.
    const auto cuenta = [&](const QString& tipo, const QString& cfi) {
        // With Cobranzas set, RETIVA reads CB_RETIVA, and CFI_RETPERC only if that is blank.
        const QString propia = columna((Cobranzas ? QStringLiteral("CB_") : QStringLiteral("PG_")) + tipo);
        return propia.isEmpty() ? columna(cfi) : propia;
    };
    const QString obtenidos = QStringLiteral("CuentaDesCuentosObtenidos");
    const core::ErrorHandler alFallar = [&](const core::VbError& error) {
        return db.TratamientoErrores(error, std::nullopt, QStringLiteral("CuentaIVADF"));
    };
    bool sinFila = false;
    // When this returns false the function ends with the four references untouched, as these steps
    // write only rs and sinFila.
    if (!core::runSteps(alFallar,
                        {
                            [&] {
                                db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "), rs,
                                                  nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
                            },
                            [&] { sinFila = rs.Eof(); },
                        }))
        return;
    // Without a row there is no column to read: three accounts are emptied, and the discount
    // account comes from the configuration.
    if (sinFila) {
        CuentaRetIVA.clear();
        CuentaRetIB.clear();
        CuentaRetGan.clear();
        core::runSteps(alFallar, {[&] { CuentaDescuento = ModGlobal::Cfg(obtenidos); }});
        return;
    }
    core::runSteps(alFallar,
                   {
                       [&] { CuentaRetIVA = cuenta(QStringLiteral("RETIVA"), QStringLiteral("CFI_RETPERC")); },
                       [&] { CuentaRetGan = cuenta(QStringLiteral("RETGAN"), QStringLiteral("CFI_RETIGAN")); },
                       [&] { CuentaRetIB = cuenta(QStringLiteral("RETIB"), QStringLiteral("CFI_RETIBTOS")); },
                       [&] {
                           // The discount has no CFI_ column, so it does not go through `cuenta`;
                           // a blank column falls back to a configuration entry.
                           CuentaDescuento =
                               columna(Cobranzas ? QStringLiteral("CB_DESCUENTO") : QStringLiteral("PG_DESCUENTO"));
                           if (CuentaDescuento.isEmpty())
                               CuentaDescuento =
                                   ModGlobal::Cfg(Cobranzas ? QStringLiteral("CuentaDesCuentosOtorgados") : obtenidos);
                       },
                   });
}

// A given CodigoCuenta decides alone; the alternative code is looked at only when it is empty.
// Descripcion is emptied first, so it is blank when no account is found, whereas the other kind
// tests leave it as it was.
bool EsCuentaEfectivoORetencion(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta)
{
    Descripcion.clear();
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset cuenta;
    if (!CodigoCuenta.isEmpty()) {
        if (!db.ExisteEnTabla(QStringLiteral("ma_cuentas"), CodigoCuenta, QStringLiteral("Codigo"), &cuenta, 8, {},
                              true))
            return false;
    } else {
        QString alternativo = core::trim(CodigoAlternativo);
        if (alternativo.isEmpty())
            return false;
        bool porCodigoOpcional = true;
        if (!ModGlobal::ExisteCuenta(alternativo, cuenta, true, porCodigoOpcional))
            return false;
    }
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const QString medio = core::trim(util.ValorCampo(cuenta(QStringLiteral("MedioDePago")).Value()).toText());
    // Set before the kind is tested, so the caller has the account's name even when the answer is
    // false.
    Descripcion = core::trim(util.ValorCampo(cuenta(QStringLiteral("Descripcion")).Value()).toText());
    return util.EstaEnLista(
        medio,
        {QStringLiteral("EF"), QStringLiteral("RI"), QStringLiteral("RG"), QStringLiteral("RB"), QStringLiteral("RO")});
}

bool EsCuentaBancoConCheques(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString&,
                             QString& Descripcion)
{
    const CuentaLeida cuenta = porAlternativoOCodigo(CodigoAlternativo, CodigoCuenta);
    // Both columns must fit: an account of kind CH whose TipoVista is not BC fails here, though
    // EsCuentaMedioCH accepts it.
    const bool cumple = core::equalsNoCase(core::trim(cuenta.tipoVista), u"BC")
        && core::equalsNoCase(core::trim(cuenta.medioDePago), u"CH");
    return devuelve(cuenta, cumple, CodigoCuenta, Descripcion);
}

// CodigoCuenta goes in as a search key and comes out as the code of the account found, even when
// its kind is not DB. An alternative code that finds account "1101" thus leaves "1101" in it.
bool EsCuentaMedioDB(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString&, QString& Descripcion)
{
    const CuentaLeida cuenta = porAlternativoOCodigo(CodigoAlternativo, CodigoCuenta);
    return devuelve(cuenta, medioPorCodigo(cuenta, u"DB"), CodigoCuenta, Descripcion);
}

bool EsCuentaMedioDC(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString&, QString& Descripcion)
{
    // Here a blank code is searched for too, so with both codes blank the table is still queried,
    // where EsCuentaMedioDB returns false without a query.
    const CuentaLeida cuenta = porAlternativoOCodigo(CodigoAlternativo, CodigoCuenta, true);
    return devuelve(cuenta, medioPorCodigo(cuenta, u"DC"), CodigoCuenta, Descripcion);
}

// The code goes before the alternative one, the reverse of the DB and DC tests, and only the
// description comes back.
bool EsCuentaMedioCH(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta)
{
    return devuelve(porCodigoOAlternativo(CodigoAlternativo, CodigoCuenta), u"CH", Descripcion);
}

bool EsCuentaMedioTJ(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta)
{
    // The kind is compared trimmed and without regard to case, so a stored "tj " also matches.
    return devuelve(porCodigoOAlternativo(CodigoAlternativo, CodigoCuenta), u"TJ", Descripcion);
}

} // namespace ast
