#include "receipts/account_classification.h"

#include "db/accounts.h"
#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"

#include "core/step_runner.h"
#include "core/text.h"

namespace {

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

} // namespace

namespace IMP_Recibos {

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

void CuentaIVADF(QString& CuentaRetIVA, QString& CuentaRetIB, QString& CuentaRetGan, QString& CuentaDescuento,
                 bool Cobranzas)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    const auto columna = [&](const QString& nombre) {
        return core::trim(ModGlobal::gUtil().ValorCampo(rs(nombre).Value()).toText());
    };
    // The collection or payment column of a kind, else the CFI_ column of that kind.
    const auto cuenta = [&](const QString& tipo, const QString& cfi) {
        const QString propia = columna((Cobranzas ? QStringLiteral("CB_") : QStringLiteral("PG_")) + tipo);
        return propia.isEmpty() ? columna(cfi) : propia;
    };
    const QString obtenidos = QStringLiteral("CuentaDesCuentosObtenidos");
    const core::ErrorHandler alFallar = [&](const core::VbError& error) {
        return db.TratamientoErrores(error, std::nullopt, QStringLiteral("CuentaIVADF"));
    };
    bool sinFila = false;
    if (!core::runSteps(alFallar,
                        {
                            [&] {
                                db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "), rs,
                                                  nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
                            },
                            [&] { sinFila = rs.Eof(); },
                        }))
        return;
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
                           CuentaDescuento =
                               columna(Cobranzas ? QStringLiteral("CB_DESCUENTO") : QStringLiteral("PG_DESCUENTO"));
                           if (CuentaDescuento.isEmpty())
                               CuentaDescuento =
                                   ModGlobal::Cfg(Cobranzas ? QStringLiteral("CuentaDesCuentosOtorgados") : obtenidos);
                       },
                   });
}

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
    Descripcion = core::trim(util.ValorCampo(cuenta(QStringLiteral("Descripcion")).Value()).toText());
    return util.EstaEnLista(
        medio,
        {QStringLiteral("EF"), QStringLiteral("RI"), QStringLiteral("RG"), QStringLiteral("RB"), QStringLiteral("RO")});
}

} // namespace ast
