/*
 * Runs the row generator for a demo receipt and a demo payment order, renders a shipped form over
 * the rows left in AUX_MV_CPTE, and searches the printed text for what must appear. The formulas
 * filled by run() are handed to the form, so the run has to come before the printing. Each test
 * also checks that the form defines every formula the run produced.
 */
#include "receipt_fixture.h"

#include "platform/report/report.h"

using namespace Qt::StringLiterals;

namespace {

// Receipts and payment orders printed through the printing object on the forms shipped in reports/, as the
// voucher printing selects them.
class ReceiptPrintTest : public ReceiptTest {
protected:
    // USUARIO is part of the selection because stations share AUX_MV_CPTE; without it another
    // station's rows for the same voucher would print too.
    QString imprime(const QString& forma, const QString& tc, const QString& id13, const QStringList& formulas)
    {
        return imprimeForma(
            forma,
            u" {AUX_MV_CPTE.TC} = '%1' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '%2' AND "
            "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = '%3'"_s.arg(tc, id13, Estacion),
            formulas);
    }

    // The formula names the form lacks among those given.
    static QStringList sinDefinir(const QString& forma, const QStringList& formulas)
    {
        report::Report rpt = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + forma + u".rpt"_s);
        for (const QString& f : formulas)
            rpt.setFormula(f);
        return rpt.undefinedFormulas();
    }
};

TEST_P(ReceiptPrintTest, TheDemoReceiptPrintsItsRowsTotalsAndWordsOnTheReceiptForm)
{
    // The doubled apostrophe is SQL quoting for a single one in the stored detail. The printed
    // concept below is expected without it, as Cobranza DAngelo SA.
    execute(u"UPDATE MV_ASIENTOS SET DETALLE = 'Cobranza D''Angelo SA' WHERE TC = 'CB' AND NUMERO = '00000300'"_s);
    Recibo r = recibo(u"CB"_s, u"000100000300X"_s);
    r.CopiasPorPagina = 2;
    // This receipt yields five rows, so seven fillers bring a copy to twelve, and the second copy
    // makes 24 rows in the table that still have to fit one page.
    r.ItemsPorRecibo = 12;
    r.run();
    ASSERT_EQ(r.Formulas.size(), 13);
    EXPECT_EQ(r.Formulas[12], u"TOTAL =  '0.00'"_s);
    EXPECT_TRUE(sinDefinir(u"CB-X"_s, r.Formulas).isEmpty())
        << sinDefinir(u"CB-X"_s, r.Formulas).join(u", ").toStdString();

    const QString texto = imprime(u"CB-X"_s, u"CB"_s, u"000100000300X"_s, r.Formulas);
    for (const QString& parte :
         {u"RECIBO"_s, u"ORIGINAL"_s, u"DUPLICADO"_s, u"FC-000100000301A"_s, u"FC-000100000302A"_s,
          u"FC-000100000303A"_s, u"CAJA SUCURSAL O'HIGGINS"_s, u"CHEQUES DE TERCEROS"_s, u"00012345"_s,
          u"TARJETAS DE CREDITO(Propio)"_s, u"Socio: 5555"_s, u"2500.00"_s, u"5.150.00"_s, u"5,000.00"_s, u"150.00"_s,
          u"Son: Cinco Mil Pesos Con 00/100"_s, u"Concepto: Cobranza DAngelo SA"_s})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(u"FC-000100000303A"_s), 2) << "the two copies side by side";
    EXPECT_EQ(texto.count(u"\f"_s), 1) << "one page";
}

TEST_P(ReceiptPrintTest, TheDemoPaymentOrderPrintsThroughTheSettlementForm)
{
    Recibo r = recibo(u"PG"_s, u"000100000320X"_s, u"2.1.01"_s);
    r.CopiasPorPagina = 2;
    r.run();
    ASSERT_EQ(r.Formulas.size(), 13);
    // The last formula depends on the voucher type: a payment order ends with Anticipo, the
    // receipt above with TOTAL.
    EXPECT_EQ(r.Formulas[12], u"Anticipo =  '0'"_s);
    EXPECT_TRUE(sinDefinir(u"LiqOPG"_s, r.Formulas).isEmpty());

    const QString texto = imprime(u"LiqOPG"_s, u"PG"_s, u"000100000320X"_s, r.Formulas);
    for (const QString& parte :
         {u"ORDEN DE PAGO"_s, u"ORIGINAL"_s, u"DUPLICADO"_s, u"FCC-000100000901A"_s, u"FCC-000100000902A"_s,
          u"BANCO CUENTA CORRIENTE"_s, u"TR-4471"_s, u"007-BANCO GALICIA"_s, u"95000.00"_s,
          u"Son: Noventa Y Cinco Mil Pesos Con 00/100"_s, u"Concepto: Pago en dolares a Molinos del Litoral"_s})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(u"FCC-000100000902A"_s), 2) << "the two copies side by side";
}

BRENVAT_PRINT_RUN_BACKENDS(ReceiptPrintTest);

} // namespace
