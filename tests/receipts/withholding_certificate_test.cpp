/*
 * Prints the three withholding certificate forms for one demo payment order and searches the text.
 * The order has only VAT withheld, so RETIVA must show its number, date, account and amounts,
 * while the other two must print their heading without the order.
 */
#include "receipt_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// The withholding certificates shipped in reports/, printed for a payment order as the voucher printing
// selects them.
class WithholdingCertificateTest : public ReceiptTest {
protected:
    QString imprime(const QString& forma, const QString& tc, const QString& id13)
    {
        // The selection reads V_MV_CPTE by type and number alone, so no receipt run has to come
        // first and no station is involved.
        return imprimeForma(forma, u"{V_MV_CPTE.TC} = '%1' AND  {V_MV_CPTE.IDCOMPROBANTE} = '%2'"_s.arg(tc, id13));
    }
};

TEST_P(WithholdingCertificateTest, TheDemoPaymentOrderCertifiesItsVatWithholdingOnly)
{
    const QString iva = imprime(u"RETIVA"_s, u"OPG"_s, u"000100011001X"_s);
    for (const QString& parte : {u"CERTIFICADO DE RETENCION DE IVA"_s, u"OPG-000100011001X"_s, u"11/03/2019"_s,
                                 u"2.1.01 PROVEEDORES"_s, u"10000.00"_s, u"525.00"_s})
        EXPECT_TRUE(iva.contains(parte)) << parte.toStdString() << "\n" << iva.toStdString();

    for (const QString& forma : {u"RETIBR"_s, u"RETIGAN"_s}) {
        const QString otro = imprime(forma, u"OPG"_s, u"000100011001X"_s);
        EXPECT_TRUE(otro.contains(u"CERTIFICADO DE RETENCION"_s)) << otro.toStdString();
        EXPECT_FALSE(otro.contains(u"OPG-000100011001X"_s)) << forma.toStdString() << " has nothing withheld";
    }
}

BRENVAT_PRINT_RUN_BACKENDS(WithholdingCertificateTest);

} // namespace
