#include "receipt_fixture.h"

#include "receipts/account_classification.h"

#include "db/db_dll.h"

using namespace Qt::StringLiterals;

namespace {

using AccountClassificationTest = ReceiptTest;

TEST_P(AccountClassificationTest, WithholdingAndDiscountAccountsOfCollectionsAndPayments)
{
    struct Cuentas {
        QString iva, ib, gan, descuento;
        bool operator==(const Cuentas&) const = default;
    };
    const auto lee = [](bool cobranzas) {
        Cuentas c{u"antes"_s, u"antes"_s, u"antes"_s, u"antes"_s};
        ast::CuentaIVADF(c.iva, c.ib, c.gan, c.descuento, cobranzas);
        return c;
    };
    EXPECT_EQ(lee(true), (Cuentas{u"1.4.01"_s, u"1.4.03"_s, u"1.4.02"_s, u"4.2.01"_s}));
    EXPECT_EQ(lee(false), (Cuentas{u"2.1.10"_s, u"2.1.12"_s, u"2.1.11"_s, u"4.2.02"_s}))
        << "a blank gross-income column takes CFI_RETIBTOS, a blank discount the payments' setting";

    execute(u"UPDATE TA_CUENTASIVA SET CB_RETIVA = '  ', CFI_RETPERC = ' 1.9.01 ', CB_DESCUENTO = NULL"_s);
    EXPECT_EQ(lee(true), (Cuentas{u"1.9.01"_s, u"1.4.03"_s, u"1.4.02"_s, u"4.2.01"_s}));
    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaDesCuentosOtorgados'"_s);
    EXPECT_EQ(lee(true).descuento, u" "_s) << "a missing setting reads as one blank";

    execute(u"DELETE FROM TA_CUENTASIVA"_s);
    EXPECT_EQ(lee(true), (Cuentas{{}, {}, {}, u"4.2.02"_s})) << "without a row, collections take the payments' setting";
    EXPECT_EQ(lee(false), (Cuentas{{}, {}, {}, u"4.2.02"_s}));
}

TEST_P(AccountClassificationTest, AccountKindLookUps)
{
    EXPECT_EQ(IMP_Recibos::CuentaRetIVA(u"1.4.01"_s), u"1.4.01"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetIVA(u"1.4.02"_s), u""_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetGanancias(u"1.4.02"_s), u"1.4.02"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetIBrutos(u"1.4.03"_s), u"1.4.03"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"1.4.05"_s), u"1.4.05"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"9.9.99"_s), u""_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u""_s), u""_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"1' OR '1' = '1"_s), u""_s) << "the code is a value, never SQL";

    struct Caso {
        const char16_t* alternativo;
        const char16_t* cuenta;
        bool resultado;
        const char16_t* descripcion;
    };
    const Caso casos[] = {
        {u"", u"1.1.01", true, u"CAJA EFECTIVO"},
        {u"", u"1.6.O'H", true, u"CAJA SUCURSAL O'HIGGINS"},
        {u"", u"1.2.11", true, u"Caja Dolares"}, // kind "ef" in lower case
        {u"", u"1.4.04", true, u"RETENCION SUSS SUFRIDA"},
        {u"", u"1.1.03", false, u"CHEQUES DE TERCEROS"},
        {u"", u"9.9.99", false, u""},
        {u" CAJA ", u"", true, u"CAJA EFECTIVO"}, // by the alternative code
        {u"1.4.02", u"", true, u"RETENCION GANANCIAS SUFRIDA"},
        {u"   ", u"", false, u""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.cuenta).toStdString());
        QString descripcion = u"antes"_s;
        EXPECT_EQ(ast::EsCuentaEfectivoORetencion(QString::fromUtf16(caso.alternativo), descripcion,
                                                  QString::fromUtf16(caso.cuenta)),
                  caso.resultado);
        EXPECT_EQ(descripcion, QString::fromUtf16(caso.descripcion));
    }
}

BRENVAT_PRINT_RUN_BACKENDS(AccountClassificationTest);

} // namespace
