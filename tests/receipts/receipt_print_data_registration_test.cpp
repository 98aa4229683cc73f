/*
 * Checks that registering the receipts print-data function makes the hook in sending callable, by
 * running it for one demo payment order and reading back the rows and formulas it leaves.
 */
#include "receipt_fixture.h"

#include "receipts/receipt_print_data_registration.h"

#include "sending/receipt_print_data.h"

using namespace Qt::StringLiterals;

namespace {

using ReceiptPrintDataRegistration = ReceiptTest;

TEST_P(ReceiptPrintDataRegistration, TheVoucherMailBuildsThePaymentOrderRowsThroughTheRegisteredRun)
{
    EXPECT_FALSE(sending::receiptPrintData()) << "nothing is registered before start-up";
    receipts::registerReceiptPrintData();
    ASSERT_TRUE(sending::receiptPrintData());

    QStringList formulas{QString()};
    sending::receiptPrintData()(u"PG"_s, u"0001"_s, u"00000320"_s, u"X"_s, u"2.1.01"_s, formulas, 2, -1);
    // The hook outlives the test, so it is emptied again; the next backend's run starts by
    // expecting it unset.
    sending::setReceiptPrintData({});

    EXPECT_EQ(formulas.size(), 13);
    EXPECT_EQ(formulas.value(12), u"Anticipo =  '0'"_s);
    const auto filas = filasRecibo(u"PG"_s, u"000100000320X"_s);
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.front().col[2], u"FCC-000100000901A"_s);
}

BRENVAT_PRINT_RUN_BACKENDS(ReceiptPrintDataRegistration);

} // namespace
