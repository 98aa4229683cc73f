/*
 * Checks the list of formula texts a receipt run leaves for the printed form: entries 1 to 5 hold
 * the amounts and the amount in words, 6 to 10 the withholdings and the discount, 11 the concept
 * and 12 the balance. `cabecera`, `reciboCompleto` and the fixture's helpers store the input;
 * `formulas` then runs the receipt and hands back the list. Entry 0 belongs to the caller, so a
 * complete list has 13 elements.
 */
#include "receipt_fixture.h"

#include "db/db_dll.h"

using namespace Qt::StringLiterals;

namespace {

class ReceiptFormulasTest : public ReceiptTest {
protected:
    // A header row of V_MV_CPTE with its withholdings and discount, as SQL values.
    void cabecera(const QString& tc, const QString& id13, const QString& retenciones)
    {
        // `retenciones` is pasted in as five SQL values, in the order of the last five columns.
        // The ids run from 4901, apart from those `comprobanteDeVenta` gives from 901.
        execute(
            u"INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, RETGAN_IMPORTE, "
            "RETIVA_IMPORTE, RETIBR_IMPORTE, RETSUSS_IMPORTE, IMPDESCUENTO1) VALUES (%1, '%2', '%3', '%4', '%5', "
            "'2024-10-01 00:00:00', '1.3.01', 0, %6)"_s.arg(QString::number(++cabecera_), tc, id13.left(4),
                                                            id13.mid(4, 8), id13.mid(12, 1), retenciones));
    }

    // The receipt 0049-00000100-X: an invoice of 1234.50 paid with 1000.50 in cash, every kind of withholding
    // and a discount, its concept with an apostrophe.
    void reciboCompleto()
    {
        comprobanteDeVenta(u"FC"_s, u"004900000101A"_s, u"2024-09-10 00:00:00"_s, u"1234.5"_s);
        aplica(u"CB"_s, Id, u"FC"_s, u"004900000101A"_s, u"1234.5"_s);
        // The seven lines add up to 1193.50 against 1234.50 applied, which gives the -41.00 of the
        // TOTAL entry.
        const std::pair<const char16_t*, const char16_t*> lineas[] = {
            {u"1.1.01", u"1000.5"}, {u"1.4.01", u"100"}, {u"1.4.02", u"50"}, {u"1.4.03", u"25"},
            {u"1.4.04", u"10"},     {u"1.4.05", u"5"},   {u"4.2.01", u"3"},
        };
        // The detail has blanks at both ends and, doubled for SQL, one apostrophe; entry 11 is
        // expected without any of them.
        for (const auto& [cuenta, importe] : lineas)
            linea(u"CB"_s, Id, QString::fromUtf16(cuenta), u"D"_s, QString::fromUtf16(importe), u"DETALLE"_s,
                  u"'  Cobro D''Angelo SA '"_s);
    }

    QStringList formulas(const QString& tc, const QString& id13, const QString& cuenta = {})
    {
        Recibo r = recibo(tc, id13, cuenta);
        r.run();
        return r.Formulas;
    }

    const QString Id = u"004900000100X"_s;

private:
    int cabecera_ = 4900;
};

TEST_P(ReceiptFormulasTest, TwelveFormulasInTheUsersNumberSymbols)
{
    reciboCompleto();
    struct Caso {
        const char* nombre;
        core::FormatLocale locale;
        const char16_t* cpte;
        const char16_t* mp;
    };
    const Caso casos[] = {{"decimal point", core::FormatLocale{}, u"1,234.50", u"1,000.50"},
                          {"decimal comma", core::FormatLocale{u',', u'.'}, u"1.234,50", u"1.000,50"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Takes the place of the fixture's locale for this pass only; the check after the loop has
        // the decimal point again.
        const core::ScopedFormatLocale locale{caso.locale};
        // Puts the case's decimal symbol at the '#', so '105#00' becomes 105.00 or 105,00.
        const auto d = [&](const QString& entrada) { return QString(entrada).replace(u'#', caso.locale.decimal); };
        // Prm_ImporteAplicado reads the same in both cases, as 1,234.50 and 1.234,50 both turn
        // into 1.234.50. The words and Prm_ImporteMP follow the 1000.50 in cash, without the
        // withholdings, and Prm_RetIVA is 100 + 5 = 105.
        const QStringList esperadas{
            QString(),
            u"Prm_ImporteCpte = '%1'"_s.arg(QString::fromUtf16(caso.cpte)),
            u"Prm_ImporteAplicado = '1.234.50'"_s, // commas become points, whatever the symbols
            d(u"Prm_ImporteSaldo = '0#00'"_s),
            u"Prm_ImporteEnLetras = 'Un Mil Pesos Con 50/100'"_s,
            u"Prm_ImporteMP = '%1'"_s.arg(QString::fromUtf16(caso.mp)),
            d(u"Prm_RetGanancias = '50#00'"_s),
            d(u"Prm_RetIVA = '105#00'"_s), // VAT and other withholdings
            d(u"Prm_RetIBrtos = '25#00'"_s),
            d(u"Prm_RetSUSS = '10#00'"_s),
            d(u"Prm_DescuentosOtorgados = '3#00'"_s),
            u"Prm_Concepto = 'Cobro DAngelo SA'"_s, // the apostrophe cleaned out
            d(u"TOTAL =  '-41#00'"_s),              // a receipt that pays less than it applies
        };
        EXPECT_EQ(formulas(u"CB"_s, Id), esperadas);
    }

    // Element 0 stays as the caller had it; the list ends at entry 12.
    Recibo r = recibo(u"CB"_s, Id);
    // Twenty old entries are more than a run leaves, so this shows the list being cut to 13 and
    // the entries from 1 on being written over.
    for (int i = 0; i < 20; ++i)
        r.Formulas << u"vieja %1"_s.arg(i);
    r.run();
    ASSERT_EQ(r.Formulas.size(), 13);
    EXPECT_EQ(r.Formulas[0], u"vieja 0"_s);
    EXPECT_EQ(r.Formulas[1], u"Prm_ImporteCpte = '1,234.50'"_s);
}

TEST_P(ReceiptFormulasTest, HeaderWithholdingsWhenTheEntryGivesNone)
{
    struct Caso {
        const char* nombre;
        QStringList lineas;                      // "account:amount"
        std::array<const char16_t*, 5> esperado; // RetGanancias, RetIVA, RetIBrtos, RetSUSS, Descuentos
    };
    // The header holds 1 to 5, so each expected value tells its source. With no lines all five
    // come from the header. Once there is a line, only social security still falls back to it, and
    // only when the lines give none: with 1.4.04 at 9 the header's 4 is not used.
    const Caso casos[] = {
        {"no entry at all: the header's five values", {}, {u"1.00", u"2.00", u"3.00", u"4.00", u"5.00"}},
        {"cash only: the header's social security alone",
         {u"1.1.01:10"_s},
         {u"0.00", u"0.00", u"0.00", u"4.00", u"0.00"}},
        {"income tax from the lines, social security from the header",
         {u"1.1.01:10"_s, u"1.4.02:7"_s},
         {u"7.00", u"0.00", u"0.00", u"4.00", u"0.00"}},
        {"social security from the lines", {u"1.4.04:9"_s}, {u"0.00", u"0.00", u"0.00", u"9.00", u"0.00"}},
        {"other withholdings count as VAT", {u"1.4.05:6"_s}, {u"0.00", u"6.00", u"0.00", u"4.00", u"0.00"}},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString id = u"0049000002%1X"_s.arg(++n, 2, 10, QChar(u'0'));
        cabecera(u"CB"_s, id, u"1, 2, 3, 4, 5"_s);
        aplica(u"CB"_s, id, u"FC"_s, u"000100000301A"_s, u"1500"_s);
        for (const QString& l : caso.lineas)
            linea(u"CB"_s, id, l.section(u':', 0, 0), u"D"_s, l.section(u':', 1));
        const QStringList f = formulas(u"CB"_s, id);
        ASSERT_EQ(f.size(), 13);
        // Entries 6 to 10 follow the order of `esperado`. The piece between the first two
        // apostrophes is the amount, 6.00 in Prm_RetIVA = '6.00'.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f[6 + i].section(u'\'', 1, 1), QString::fromUtf16(caso.esperado[size_t(i)]))
                << f[6 + i].toStdString();
    }

    // Null header values count as 0; without a header row the lines' totals stay.
    cabecera(u"CB"_s, u"004900000210X"_s, u"NULL, NULL, NULL, NULL, NULL"_s);
    aplica(u"CB"_s, u"004900000210X"_s, u"FC"_s, u"000100000301A"_s, u"1500"_s);
    EXPECT_EQ(formulas(u"CB"_s, u"004900000210X"_s)[9], u"Prm_RetSUSS = '0.00'"_s);
    aplica(u"CB"_s, u"004900000211X"_s, u"FC"_s, u"000100000301A"_s, u"1500"_s);
    EXPECT_EQ(formulas(u"CB"_s, u"004900000211X"_s)[6], u"Prm_RetGanancias = '0.00'"_s);
}

TEST_P(ReceiptFormulasTest, BalanceEntryOfReceiptsAndPaymentOrders)
{
    struct Caso {
        const char* nombre;
        const char16_t* tc;
        const char16_t* pagado;
        const char16_t* esperada;
    };
    // The entry is paid less applied, with 1500 applied throughout: 1600 gives 100.00 and 1400
    // gives -100.00. A payment order shows only an excess, 5.00 for 1505, and otherwise a bare 0
    // without decimals, while a receipt that comes out even shows 0.00.
    const Caso casos[] = {
        {"receipt that covers its document", u"CB", u"1500", u"TOTAL =  '0.00'"},
        {"receipt in lower case", u"cb", u"1600", u"TOTAL =  '100.00'"},
        {"four-letter receipt type", u"CBCT", u"1400", u"TOTAL =  '-100.00'"},
        {"payment order that pays more", u"PG", u"1505", u"Anticipo =  '5.00'"},
        {"payment order that pays it all", u"PG", u"1500", u"Anticipo =  '0'"},
        {"payment order that pays less", u"OPG", u"1000", u"Anticipo =  '0'"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString tc = QString::fromUtf16(caso.tc);
        const QString id = u"0049000003%1X"_s.arg(++n, 2, 10, QChar(u'0'));
        aplica(tc, id, u"FC"_s, u"000100000301A"_s, u"1500"_s);
        // Payments on the credit side, receipts on the debit side: the amounts keep their sign.
        linea(tc, id, u"1.1.01"_s, tc.startsWith(u"CB", Qt::CaseInsensitive) ? u"D"_s : u"H"_s,
              QString::fromUtf16(caso.pagado));
        const QStringList f = formulas(tc, id);
        ASSERT_EQ(f.size(), 13);
        EXPECT_EQ(f[12], QString::fromUtf16(caso.esperada));
    }
}

TEST_P(ReceiptFormulasTest, AnEmptyConceptAndLargeAmountsInWords)
{
    // Only 1500 is applied but 2345678.05 is paid, so the expected words show that they follow the
    // paid amount. The cents keep two digits, 05/100.
    aplica(u"CB"_s, Id, u"FC"_s, u"000100000301A"_s, u"1500"_s);
    linea(u"CB"_s, Id, u"1.1.01"_s, u"D"_s, u"2345678.05"_s);
    const QStringList f = formulas(u"CB"_s, Id);
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[11], u"Prm_Concepto = ''"_s);
    EXPECT_EQ(f[4],
              u"Prm_ImporteEnLetras = 'Dos Millones Trescientos Cuarenta Y Cinco Mil Seiscientos Setenta Y Ocho "
              "Pesos Con 05/100'"_s);
    EXPECT_EQ(f[5], u"Prm_ImporteMP = '2,345,678.05'"_s);
}

BRENVAT_PRINT_RUN_BACKENDS(ReceiptFormulasTest);

} // namespace
