/*
 * Checks how accounts are classified for receipts: which withholding and discount accounts apply,
 * and whether an account counts as cash, withholding, cheque, card or debit. The tests change rows
 * with execute() and then call the functions that read them. In the first test the order matters,
 * because each change to the tables builds on the one before. Several functions answer through
 * reference arguments, so these are preset to "antes", which shows whether they were written.
 */
#include "receipt_fixture.h"

#include "receipts/account_classification.h"

#include "db/db_dll.h"

using namespace Qt::StringLiterals;

namespace {

using AccountClassificationTest = ReceiptTest;

TEST_P(AccountClassificationTest, WithholdingAndDiscountAccountsOfCollectionsAndPayments)
{
    // Holds the four accounts so that one comparison covers them. The fields stand in the order of
    // the arguments of CuentaIVADF.
    struct Cuentas {
        QString iva, ib, gan, descuento;
        bool operator==(const Cuentas&) const = default;
    };
    // Reads the accounts for collections when given true and for payments when given false. A
    // field that the call left alone would come back as "antes" and fail the comparison.
    const auto lee = [](bool cobranzas) {
        Cuentas c{u"antes"_s, u"antes"_s, u"antes"_s, u"antes"_s};
        ast::CuentaIVADF(c.iva, c.ib, c.gan, c.descuento, cobranzas);
        return c;
    };
    // The second value is ib and the third gan, so 1.4.03 rightly stands before 1.4.02.
    EXPECT_EQ(lee(true), (Cuentas{u"1.4.01"_s, u"1.4.03"_s, u"1.4.02"_s, u"4.2.01"_s}));
    EXPECT_EQ(lee(false), (Cuentas{u"2.1.10"_s, u"2.1.12"_s, u"2.1.11"_s, u"4.2.02"_s}))
        << "a blank gross-income column takes CFI_RETIBTOS, a blank discount the payments' setting";

    // A blank CB_RETIVA gives way to CFI_RETPERC, which is trimmed: ' 1.9.01 ' reads as 1.9.01.
    // With the discount column null, 4.2.01 now has to come from the settings table.
    execute(u"UPDATE TA_CUENTASIVA SET CB_RETIVA = '  ', CFI_RETPERC = ' 1.9.01 ', CB_DESCUENTO = NULL"_s);
    EXPECT_EQ(lee(true), (Cuentas{u"1.9.01"_s, u"1.4.03"_s, u"1.4.02"_s, u"4.2.01"_s}));
    // The update above left the discount column null, so the discount depends on this setting and
    // its removal shows in the result.
    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaDesCuentosOtorgados'"_s);
    EXPECT_EQ(lee(true).descuento, u" "_s) << "a missing setting reads as one blank";

    // Without a row the three withholding accounts are cleared instead of keeping "antes". The
    // discount is 4.2.02 for both calls, so collections no longer give the lone blank seen above.
    execute(u"DELETE FROM TA_CUENTASIVA"_s);
    EXPECT_EQ(lee(true), (Cuentas{{}, {}, {}, u"4.2.02"_s})) << "without a row, collections take the payments' setting";
    EXPECT_EQ(lee(false), (Cuentas{{}, {}, {}, u"4.2.02"_s}));
}

TEST_P(AccountClassificationTest, AccountKindLookUps)
{
    // These look-ups hand the code back when the account is of their kind and an empty string when
    // it is not: 1.4.02 is a profits account, so CuentaRetIVA gives nothing for it.
    EXPECT_EQ(IMP_Recibos::CuentaRetIVA(u"1.4.01"_s), u"1.4.01"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetIVA(u"1.4.02"_s), u""_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetGanancias(u"1.4.02"_s), u"1.4.02"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetIBrutos(u"1.4.03"_s), u"1.4.03"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"1.4.05"_s), u"1.4.05"_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"9.9.99"_s), u""_s);
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u""_s), u""_s);
    // Pasted into the statement, this text would make a condition that holds for every row, and
    // some account could come back.
    EXPECT_EQ(IMP_Recibos::CuentaRetOtra(u"1' OR '1' = '1"_s), u""_s) << "the code is a value, never SQL";

    struct Caso {
        const char16_t* alternativo;
        const char16_t* cuenta;
        bool resultado;
        const char16_t* descripcion;
    };
    // An account of the wrong kind still hands back its description, as 1.1.03 does, while the
    // unknown 9.9.99 clears it. The apostrophe in 1.6.O'H would end an SQL string early if the
    // code were put into the statement as it is.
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

// The five payment-kind tests of cheque, card and debit lines: which code each looks up first, what a blank code
// does, how the kind is compared and what a found account hands back.
TEST_P(AccountClassificationTest, ChequeCardAndDebitKinds)
{
    // Three accounts made for the edge cases: a kind stored with a trailing blank, a bank view in
    // small letters with blanks around it, and an account whose code is empty.
    execute(
        u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL, TIPOVISTA) VALUES "
        "('1.7.01', ' BANCO DEBITOS ', 'DB ', 'DEBI', 0, NULL), "
        "('1.7.02', 'CHEQUES SIN CHEQUERA', 'CH', NULL, 0, ' bc '), "
        "('', 'SIN CODIGO', 'DC', NULL, 0, NULL)"_s);
    // Says which function a row calls. The switch below is needed because CH and TJ take the
    // description before the code, while the other three take it last.
    enum Test { CH, BC, DB, DC, TJ };
    struct Caso {
        const char* nombre;
        Test test;
        const char16_t* alternativo;
        const char16_t* cuenta;
        bool resultado;
        const char16_t* descripcion; // "antes": not written
        // What cuenta must hold after the call. BC and DB replace it with the code of the account
        // they found, as DEBI leads to 1.7.01, while CH found by its alternative code leaves it
        // empty.
        const char16_t* codigoDevuelto;
    };
    // Given both codes, CH goes by cuenta but BC by alternativo: with CHEQ and 1.7.02, BC finds
    // 1.1.03, which has no bank view, and answers false although 1.7.02 would pass. The kind
    // stored as 'DB ' counts when 1.7.01 is found by its code, but not when it is found by DEBI.
    // Where nothing is found, the description and the code stay as they were.
    const Caso casos[] = {
        {"cheque account", CH, u"", u"1.1.03", true, u"CHEQUES DE TERCEROS", u"1.1.03"},
        {"card account is no cheque", CH, u"", u"1.1.02", false, u"TARJETAS DE CREDITO", u"1.1.02"},
        {"card", TJ, u"", u"1.1.02", true, u"TARJETAS DE CREDITO", u"1.1.02"},
        {"CH by alternative code", CH, u" CHEQ ", u"", true, u"CHEQUES DE TERCEROS", u""},
        {"CH prefers the code", CH, u"TARJ", u"1.1.03", true, u"CHEQUES DE TERCEROS", u"1.1.03"},
        {"CH with both blank", CH, u"  ", u"", false, u"antes", u""},
        {"TJ not found", TJ, u"", u"9.9.99", false, u"antes", u"9.9.99"},
        {"bank with cheques", BC, u"", u" 1.7.02 ", true, u"CHEQUES SIN CHEQUERA", u"1.7.02"},
        {"cheques without the bank view", BC, u"", u"1.1.03", false, u"CHEQUES DE TERCEROS", u"1.1.03"},
        {"BC prefers the alternative code", BC, u"CHEQ", u"1.7.02", false, u"CHEQUES DE TERCEROS", u"1.1.03"},
        {"BC blank code", BC, u"", u"  ", false, u"antes", u"  "},
        {"debit kind with a blank, by code", DB, u"", u"1.7.01", true, u"BANCO DEBITOS", u"1.7.01"},
        {"debit kind with a blank, by alternative code", DB, u"DEBI", u"", false, u"BANCO DEBITOS", u"1.7.01"},
        {"plain debit account", DB, u"", u"1.1.05", true, u"BANCO CUENTA CORRIENTE", u"1.1.05"},
        {"DC", DC, u"", u"1.1.04", true, u"DOCUMENTOS A COBRAR", u"1.1.04"},
        {"DC looks the empty code up", DC, u"", u"", true, u"SIN CODIGO", u""},
        {"DB does not", DB, u"", u"", false, u"antes", u""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString alternativo = QString::fromUtf16(caso.alternativo);
        // A fresh copy for each row, since the functions may write to it and a code left from one
        // row would spoil the next.
        QString cuenta = QString::fromUtf16(caso.cuenta);
        QString descripcion = u"antes"_s;
        bool resultado = false;
        switch (caso.test) {
        case CH: resultado = ast::EsCuentaMedioCH(alternativo, descripcion, cuenta); break;
        case TJ: resultado = ast::EsCuentaMedioTJ(alternativo, descripcion, cuenta); break;
        case BC: resultado = ast::EsCuentaBancoConCheques(alternativo, cuenta, u"no se lee"_s, descripcion); break;
        case DB: resultado = ast::EsCuentaMedioDB(alternativo, cuenta, {}, descripcion); break;
        case DC: resultado = ast::EsCuentaMedioDC(alternativo, cuenta, {}, descripcion); break;
        }
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_EQ(descripcion, QString::fromUtf16(caso.descripcion));
        EXPECT_EQ(cuenta, QString::fromUtf16(caso.codigoDevuelto));
    }
}

BRENVAT_PRINT_RUN_BACKENDS(AccountClassificationTest);

} // namespace
