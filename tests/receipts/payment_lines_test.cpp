/*
 * Runs receipts over cash, withholding and discount lines and checks where each amount ends up: in
 * the printed row with its sign, or in one of the totals. Applied documents, when a voucher has
 * them, drive the rows instead of the entry lines, and the tests switch this by calling `aplica`
 * or leaving it out. Some tests run one voucher twice and change only the account or the global
 * administrator flag in between.
 */
#include "receipt_fixture.h"

#include "db/db_dll.h"
#include "session/config_store.h"

using namespace Qt::StringLiterals;

namespace {

using PaymentLinesTest = ReceiptTest;

// How a cash line prints: the sign follows the voucher type, the side and which list drives.
TEST_P(PaymentLinesTest, CashLineSignByTypeSideAndDrivingList)
{
    struct Caso {
        const char16_t* tc;
        const char16_t* lado;
        bool documentosManejan;
        const char16_t* columna8;
    };
    // A CB or CBFP line on the credit side is negative in both modes, while CBCT stays positive on
    // either side. For PG on the debit side the mode matters: -100.00 when the documents drive,
    // 100.00 when the entry lines do. The letter case of type and side makes no difference.
    const Caso casos[] = {
        {u"CB", u"D", true, u"100.00"},   {u"CB", u"H", true, u"-100.00"},   {u"CB", u"D", false, u"100.00"},
        {u"CB", u"H", false, u"-100.00"}, {u"CBFP", u"H", true, u"-100.00"}, {u"CBFP", u"H", false, u"-100.00"},
        {u"CBCT", u"H", true, u"100.00"}, {u"CBCT", u"H", false, u"100.00"}, {u"CBCT", u"D", true, u"100.00"},
        {u"PG", u"D", true, u"-100.00"},  {u"PG", u"D", false, u"100.00"},   {u"PG", u"H", true, u"100.00"},
        {u"PG", u"H", false, u"100.00"},  {u"OPG", u"D", true, u"-100.00"},  {u"PGFP", u"D", true, u"-100.00"},
        {u"IBR", u"D", true, u"100.00"},  {u"cb", u"h", true, u"-100.00"},   {u"CB", u"", true, u"100.00"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        const QString tc = QString::fromUtf16(caso.tc);
        SCOPED_TRACE(testing::Message() << tc.toStdString() << " " << QString::fromUtf16(caso.lado).toStdString()
                                        << (caso.documentosManejan ? " documents drive" : " entry lines drive"));
        const QString id = u"0009000001%1X"_s.arg(++n, 2, 10, QChar(u'0'));
        if (caso.documentosManejan)
            aplica(tc, id, u"FC"_s, u"000100000301A"_s, u"100"_s);
        linea(tc, id, u"1.1.01"_s, QString::fromUtf16(caso.lado), u"100"_s);
        Recibo r = recibo(tc, id);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(tc, id);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].col[4], u"CAJA EFECTIVO"_s);
        EXPECT_EQ(filas[0].col[8], QString::fromUtf16(caso.columna8));
        // The total adds the signed amount, so a line printed as -100.00 lowers it.
        EXPECT_EQ(r.Totales.TotalMediosDePago, *core::Currency::parse(QString::fromUtf16(caso.columna8)));
        EXPECT_EQ(filas[0].col[13], caso.documentosManejan ? Nulo : u"100"_s) << "the stored amount, unsigned";
    }
}

TEST_P(PaymentLinesTest, ForeignCurrencyColumnsOnlyWhenTheEntryLinesDrive)
{
    const QString dolares = u"MONEDA, COTIZACION"_s;
    // The quantity is the amount over the rate, 100 / 2 = 50, and it goes both to COLUMNA13 and
    // into the text of COLUMNA6.
    linea(u"CB"_s, u"000900000201X"_s, u"1.1.01"_s, u"D"_s, u"100"_s, dolares, u"'2', 2"_s);
    recibo(u"CB"_s, u"000900000201X"_s).run();
    FilaRecibo f = filasRecibo(u"CB"_s, u"000900000201X"_s).at(0);
    EXPECT_EQ(f.col[13], u"50"_s);
    EXPECT_EQ(f.col[6], u"Cotiz: 2 Cant: 50"_s);
    EXPECT_EQ(f.col[10], u"2"_s);
    EXPECT_EQ(f.col[12], u"2"_s);

    // 100 / 3 keeps 15 significant digits although the fixture configures two decimals; the
    // quantity is not rounded as an amount is.
    linea(u"CB"_s, u"000900000202X"_s, u"1.1.01"_s, u"D"_s, u"100"_s, dolares, u"'3', 3"_s);
    recibo(u"CB"_s, u"000900000202X"_s).run();
    f = filasRecibo(u"CB"_s, u"000900000202X"_s).at(0);
    EXPECT_EQ(f.col[13], u"33.3333333333333"_s) << "the plain quotient";
    EXPECT_EQ(f.col[6], u"Cotiz: 3 Cant: 33.3333333333333"_s);

    // Currency and rate are those of the first voucher, but with an applied document the quantity
    // is gone and the plain amount stays.
    aplica(u"CB"_s, u"000900000203X"_s, u"FC"_s, u"000100000301A"_s, u"100"_s);
    linea(u"CB"_s, u"000900000203X"_s, u"1.1.01"_s, u"D"_s, u"100"_s, dolares, u"'2', 2"_s);
    recibo(u"CB"_s, u"000900000203X"_s).run();
    f = filasRecibo(u"CB"_s, u"000900000203X"_s).at(0);
    EXPECT_EQ(f.col[13], Nulo);
    EXPECT_EQ(f.col[6], Nulo);
    EXPECT_EQ(f.col[8], u"100.00"_s);

    // A rate of zero cannot divide: the error is reported and Ignore leaves the line's row without it.
    linea(u"CB"_s, u"000900000204X"_s, u"1.1.01"_s, u"D"_s, u"100"_s, dolares, u"'2', 0"_s);
    // The box and its answer must be lined up before the run that raises it.
    prompter
        .expectMsgBox(u" - GeneraAuxiliarRecibo_PagoCobranza Aviso al operador!!! - 2 "_s, u"(11) Division by zero"_s)
        .answer(5);
    recibo(u"CB"_s, u"000900000204X"_s).run();
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000900000204X"_s).size(), 1u);
}

// Which total a line goes to, by its account; withholding and discount lines print nothing.
TEST_P(PaymentLinesTest, WithholdingAndDiscountLinesGoToTheirTotals)
{
    using Total = core::Currency receipts::TotalesRecibo::*;
    struct Caso {
        const char16_t* cuenta;
        const char16_t* otraRetencion; // the setting "CTA_RET_OTRA_" + account, when given
        Total total;
    };
    using T = receipts::TotalesRecibo;
    // Account 1.4.05 comes twice: without the setting it goes to the other withholdings, with 'su'
    // to TotalRetSUSS, so the value counts in lower case too. The plain case has to come before
    // the one that stores the setting.
    const Caso casos[] = {
        {u"1.4.04", nullptr, &T::TotalRetSUSS}, // configured "SU" in the demo
        {u"1.4.05", nullptr, &T::TotalRetOtras},     {u"1.4.05", u"su", &T::TotalRetSUSS},
        {u"1.4.01", nullptr, &T::TotalRetIVA},       {u"1.4.03", nullptr, &T::TotalRetIBrutos},
        {u"1.4.02", nullptr, &T::TotalRetGanancias}, {u"4.2.01", nullptr, &T::TotalDescuentos},
        {u"", nullptr, &T::TotalRetOtras},           {u"", u"SU", &T::TotalRetSUSS},
    };
    execute(u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('', 'SIN CODIGO')"_s);
    // The totals the check walks. One that is missing here could take the amount a second time
    // without any case noticing.
    const Total todos[] = {&T::TotalRetSUSS,      &T::TotalRetOtras,   &T::TotalRetIVA,       &T::TotalRetIBrutos,
                           &T::TotalRetGanancias, &T::TotalDescuentos, &T::TotalMediosDePago, &T::TotalCpte};
    int n = 0;
    for (const Caso& caso : casos) {
        const QString cuenta = QString::fromUtf16(caso.cuenta);
        SCOPED_TRACE(cuenta.toStdString());
        if (caso.otraRetencion)
            ModGlobal::GrabaCfg(u"CTA_RET_OTRA_"_s + cuenta, QString::fromUtf16(caso.otraRetencion));
        const QString id = u"0009000002%1X"_s.arg(++n, 2, 10, QChar(u'0'));
        linea(u"CB"_s, id, cuenta, u"D"_s, u"12.5"_s);
        Recibo r = recibo(u"CB"_s, id);
        r.run();
        // A line counts in one total: the expected one is 12.5 and the other seven stay at zero.
        for (Total t : todos)
            EXPECT_EQ(r.Totales.*t, t == caso.total ? *core::Currency::parse(u"12.5") : core::Currency());
        const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, id);
        // The voucher still gets a row, with its thirteen columns Null. The loop starts at 1
        // because `filasRecibo` does not fill col[0].
        ASSERT_EQ(filas.size(), 1u);
        for (std::size_t c = 1; c <= 13; ++c)
            EXPECT_EQ(filas[0].col[c], Nulo) << "COLUMNA" << c;
        // The key carries the account, so a setting left behind could also steer a later line on
        // that account; the case that wrote it writes it again with an empty value.
        if (caso.otraRetencion)
            ModGlobal::GrabaCfg(u"CTA_RET_OTRA_"_s + cuenta, {}, {}, false, ModGlobal::CfgGrupoDatos, true, true);
    }
}

// The caller's own account: a cash line on it is no payment, a withholding on it still counts, and when it is the
// discount account the first line not on it takes that account away.
TEST_P(PaymentLinesTest, TheCallersOwnAccount)
{
    // One voucher with two lines serves both runs: with 1.1.01 as the caller's account the cash of
    // 70 leaves row and total, with 1.4.01 the 5 withheld and the 70 in cash both count.
    linea(u"PG"_s, u"000900000301X"_s, u"1.1.01"_s, u"H"_s, u"70"_s);
    linea(u"PG"_s, u"000900000301X"_s, u"1.4.01"_s, u"H"_s, u"5"_s);
    Recibo propia = recibo(u"PG"_s, u"000900000301X"_s, u"1.1.01"_s);
    propia.run();
    EXPECT_EQ(filasRecibo(u"PG"_s, u"000900000301X"_s).at(0).col[4], Nulo);
    EXPECT_EQ(propia.Totales.TotalMediosDePago, core::Currency());
    Recibo retencion = recibo(u"PG"_s, u"000900000301X"_s, u"1.4.01"_s);
    retencion.run();
    EXPECT_EQ(retencion.Totales.TotalRetIVA, core::Currency::fromInteger(5));
    EXPECT_EQ(retencion.Totales.TotalMediosDePago, core::Currency::fromInteger(70));

    // "CuentaDesCuentosObtenidos" is the payments' discount account.
    linea(u"PG"_s, u"000900000302X"_s, u"4.2.02"_s, u"D"_s, u"3"_s);
    // The cash line stands between discounts of 3 and 4. Without a caller's account both count, 3
    // + 4 = 7; with 4.2.02 as that account neither does, be it before or after the cash.
    linea(u"PG"_s, u"000900000302X"_s, u"1.1.01"_s, u"H"_s, u"70"_s);
    linea(u"PG"_s, u"000900000302X"_s, u"4.2.02"_s, u"D"_s, u"4"_s);
    Recibo descuento = recibo(u"PG"_s, u"000900000302X"_s);
    descuento.run();
    EXPECT_EQ(descuento.Totales.TotalDescuentos, core::Currency::fromInteger(7));
    Recibo sinDescuento = recibo(u"PG"_s, u"000900000302X"_s, u"4.2.02"_s);
    sinDescuento.run();
    EXPECT_EQ(sinDescuento.Totales.TotalDescuentos, core::Currency()) << "the first line already takes it away";
    EXPECT_EQ(sinDescuento.Totales.TotalMediosDePago, core::Currency::fromInteger(70));
}

// The first run relies on the administrator flag being on when the test starts. The flag is
// global, so switching it off and running the same voucher again is enough; the row is still
// there, but with COLUMNA4 Null.
TEST_P(PaymentLinesTest, ConfidentialAccountsAreForAdministratorsOnly)
{
    linea(u"CB"_s, u"000900000401X"_s, u"1.1.99"_s, u"D"_s, u"9"_s);
    recibo(u"CB"_s, u"000900000401X"_s).run();
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000900000401X"_s).at(0).col[4], u"CAJA RESERVADA"_s);
    ModGlobal::gDB().gEsAdmin = false;
    recibo(u"CB"_s, u"000900000401X"_s).run();
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000900000401X"_s).at(0).col[4], Nulo);
}

BRENVAT_PRINT_RUN_BACKENDS(PaymentLinesTest);

} // namespace
