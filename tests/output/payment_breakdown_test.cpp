/*
 * Checks how the payments applied to a voucher are split into cash, card, cheque and other
 * amounts, each with a text. The pay helper writes one receipt: its application to the voucher, an
 * account for each line, and the accounting entry. The breakdown helper then calls
 * ObtieneMediosPagoCpte and gathers its eight results for expectBreakdown to compare. A test has
 * to write its payments before calling breakdown; the demo invoice test relies on rows already in
 * the database.
 */
#include "output/payment_breakdown.h"

#include "db_fixture.h"

#include "core/vb_error.h"

#include <QStringList>

#include <vector>

namespace {

// One payment line of the receipt's entry: account description, payment kind of the account, side, amount.
struct Line {
    const char16_t* description;
    // A null kind is stored as NULL in the account, which takes its lines out of the breakdown.
    const char16_t* kind;
    const char16_t* side;
    int amount;
};

// The values are in the order cash, card, others, cheque, first amounts and then texts, and the
// expected results rely on it. Left at its defaults, it is what an unpaid voucher must give.
struct Breakdown {
    core::Currency cash, card, others, cheque;
    QString cashText, cardText, othersText, chequeText;
};

struct Case {
    const char* name;
    std::vector<Line> lines;
    Breakdown expected;
};

class PaymentBreakdown : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }

    // Receipt `receiptType` 0009-00000077-R applied to voucher 0001-00000900-A, its entry made of `lines`.
    void pay(const QString& receiptType, const std::vector<Line>& lines)
    {
        execute(
            QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                           "LETRA_ORIGEN) VALUES ('%1', '0009', '00000077', 'R', '0001', '00000900', 'A')")
                .arg(receiptType));
        int row = 0;
        for (const Line& line : lines) {
            ++row;
            // Each line gets an account of its own, 9.1, 9.2 and so on, even when descriptions are
            // equal, so in these cases it is the description that makes two lines count as the
            // same.
            const QString account = QStringLiteral("9.%1").arg(row);
            execute(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('%1', '%2', %3)")
                        .arg(account, QString::fromUtf16(line.description),
                             line.kind ? QStringLiteral("'%1'").arg(QString::fromUtf16(line.kind))
                                       : QStringLiteral("NULL")));
            // Entry number 900 and the receipt's 0009, 00000077 and R are fixed; tests find and
            // change these rows by the entry number.
            execute(QStringLiteral("INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, "
                                   "NUMERO, LETRA, [DEBE-HABER], IMPORTE) VALUES (900, %1, '%2', '2024-05-02', '%3', "
                                   "'0009', '00000077', 'R', '%4', %5)")
                        .arg(row)
                        .arg(account, receiptType, QString::fromUtf16(line.side))
                        .arg(line.amount));
        }
    }

    static Breakdown breakdown(const QString& tc, const QString& id = QStringLiteral("000100000900A"))
    {
        // Values the call must overwrite.
        Breakdown b{core::Currency::fromInteger(7),
                    core::Currency::fromInteger(7),
                    core::Currency::fromInteger(7),
                    core::Currency::fromInteger(7),
                    QStringLiteral("x"),
                    QStringLiteral("x"),
                    QStringLiteral("x"),
                    QStringLiteral("x")};
        // The call takes its outputs in another order than the struct keeps them, with the others
        // and cheque texts ahead of their amounts.
        ModGlobal::ObtieneMediosPagoCpte(tc, id, b.cash, b.card, b.cashText, b.cardText, b.othersText, b.others,
                                         b.chequeText, b.cheque);
        return b;
    }

    static void expectBreakdown(const Breakdown& got, const Breakdown& want)
    {
        EXPECT_EQ(got.cash, want.cash);
        EXPECT_EQ(got.card, want.card);
        EXPECT_EQ(got.cheque, want.cheque);
        EXPECT_EQ(got.others, want.others);
        EXPECT_EQ(got.cashText, want.cashText);
        EXPECT_EQ(got.cardText, want.cardText);
        EXPECT_EQ(got.chequeText, want.chequeText);
        EXPECT_EQ(got.othersText, want.othersText);
    }
};

core::Currency money(int units)
{
    return core::Currency::fromInteger(units);
}

TEST_F(PaymentBreakdown, SumsEachKindAndNamesItByItsAccounts)
{
    // Debits add and credits subtract, so Visa at 80 on D and 30 on h leaves 50. In the third case
    // 100 + 30 + 5 makes 135, and the text goes from Caja to EFECTIVO and then to caja.
    const std::vector<Case> cases{
        {"two lines on one account keep its description",
         {{u"Caja", u"EF", u"D", 100}, {u"Caja", u"EF", u"D", 50}},
         {money(150), {}, {}, {}, QStringLiteral("Caja"), {}, {}, {}}},
        {"a second cash account makes it generic",
         {{u"Caja", u"EF", u"D", 100}, {u"Caja Dolares", u"EF", u"D", 30}},
         {money(130), {}, {}, {}, QStringLiteral("EFECTIVO"), {}, {}, {}}},
        {"the last line matching the first in any case gives its own text",
         {{u"Caja", u"EF", u"D", 100}, {u"Caja Dolares", u"EF", u"D", 30}, {u"caja", u"EF", u"D", 5}},
         {money(135), {}, {}, {}, QStringLiteral("caja"), {}, {}, {}}},
        {"a lower-case code is cash; the credit side lowers the card",
         {{u"Efectivo", u"ef", u"D", 20}, {u"Visa", u"TJ", u"D", 80}, {u"Visa", u"TJ", u"h", 30}},
         {money(20), money(50), {}, {}, QStringLiteral("Efectivo"), QStringLiteral("Visa"), {}, {}}},
        {"cheques, and every other code is others; accounts without a kind are not read",
         {{u"Cheques", u"CH", u"D", 40},
          {u"Retenciones", u"RI", u"D", 10},
          {u"Banco", u"DB", u"D", 15},
          {u"Deudores", nullptr, u"H", 500}},
         {{}, {}, money(25), money(40), {}, {}, QStringLiteral("OTROS"), QStringLiteral("Cheques")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and reuse the same account codes, so the entry, accounts
        // and applications of the case before are removed; leftover payments would be added to the
        // sums.
        execute(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = 900"));
        execute(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO LIKE '9.%'"));
        execute(QStringLiteral("DELETE FROM MV_APLICACION"));
        pay(QStringLiteral("CBCT"), c.lines);
        expectBreakdown(breakdown(QStringLiteral("FC")), c.expected);
    }
}

TEST_F(PaymentBreakdown, TheVoucherTypeChoosesTheReceiptType)
{
    const Breakdown paid{money(10), {}, {}, {}, QStringLiteral("Caja"), {}, {}, {}};
    const Breakdown unpaid{};
    pay(QStringLiteral("CBFP"), {{u"Caja", u"EF", u"D", 10}});
    expectBreakdown(breakdown(QStringLiteral("FP")), paid);
    expectBreakdown(breakdown(QStringLiteral("fp")), paid);
    {
        SCOPED_TRACE("an invoice looks for CBCT receipts only");
        expectBreakdown(breakdown(QStringLiteral("FC")), unpaid);
    }

    // The receipt type stands in both the application and the entry, so both are changed to turn
    // the same payment into one of type CBCT.
    execute(QStringLiteral("UPDATE MV_APLICACION SET TC = 'CBCT'"));
    execute(QStringLiteral("UPDATE MV_ASIENTOS SET TC = 'CBCT' WHERE [NUMERO ASIENTO] = 900"));
    expectBreakdown(breakdown(QStringLiteral("fc")), paid);
    {
        SCOPED_TRACE("the voucher's own type is not selected on");
        expectBreakdown(breakdown(QStringLiteral("ND")), paid);
    }
    expectBreakdown(breakdown(QStringLiteral("FP")), unpaid);
    {
        SCOPED_TRACE("another letter");
        expectBreakdown(breakdown(QStringLiteral("FC"), QStringLiteral("000100000900B")), unpaid);
    }
}

TEST_F(PaymentBreakdown, DemoInvoicePaidInCashAndByCard)
{
    const Breakdown b = breakdown(QStringLiteral("FC"), QStringLiteral("000100000123A"));
    expectBreakdown(
        b, {money(1400), money(100), {}, {}, QStringLiteral("caja"), QStringLiteral("TARJETAS DE CREDITO"), {}, {}});
}

TEST_F(PaymentBreakdown, AQuoteInTheIdentifierStaysInsideItsLiteral)
{
    // A paid receipt is present, so if the quote closed the literal, the condition would match its
    // rows and the amounts would not be zero.
    pay(QStringLiteral("CBCT"), {{u"Caja", u"EF", u"D", 10}});
    expectBreakdown(breakdown(QStringLiteral("FC"), QStringLiteral("0001' OR '1'='1")), {});
}

TEST_F(PaymentBreakdown, ANullAccountDescriptionStopsTheBreakdown)
{
    pay(QStringLiteral("CBCT"), {{u"Caja", u"EF", u"D", 10}});
    // Unlike a null kind, which only leaves the account out, a null description on an account that
    // is read raises an error to the caller.
    execute(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = NULL WHERE CODIGO = '9.1'"));
    EXPECT_THROW(breakdown(QStringLiteral("FC")), core::VbError);
}

} // namespace
