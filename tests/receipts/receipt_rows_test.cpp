/*
 * Exercises the run that fills AUX_MV_CPTE for a receipt or payment order, pairing applied
 * documents on the left columns with means of payment on the right. The tests arrange vouchers,
 * applications and entry lines through the fixture, run a Recibo, then read back its rows together
 * with Totales, Concepto and Formulas. The longer of the two lists sets the number of paired rows;
 * other vouchers applied with the receipt follow, then fillers, then the further copies. Rows
 * belong to a station, and a new run replaces the ones that station had.
 */
#include "receipt_fixture.h"

#include "receipts/genera_auxiliar_recibo.h"

#include "db/db_dll.h"
#include "state/most_used_settings.h"

using namespace Qt::StringLiterals;

namespace {

using ReceiptRowsTest = ReceiptTest;

// The left half of an applied demo invoice: date, voucher, amount applied, amount, balance.
struct Izquierda {
    QString fecha, documento, aplicado, importe, saldo;
};
const Izquierda Fc301{u"20/07/2024"_s, u"FC-000100000301A"_s, u"1500.00"_s, u"1500.00"_s, u"0.00"_s};
const Izquierda Fc302{u"25/07/2024"_s, u"FC-000100000302A"_s, u"2000.00"_s, u"2000.00"_s, u"0.00"_s};
// The one partly applied invoice of the three: 3000 less the 1650 applied leaves the 1350 balance
// that recurs in the expected totals.
const Izquierda Fc303{u"28/07/2024"_s, u"FC-000100000303A"_s, u"1650.00"_s, u"3000.00"_s, u"1350.00"_s};

// Compares the document columns only, so a caller has to check the payment columns, such as 4 and
// 8, by itself.
void esperaIzquierda(const ReceiptTest::FilaRecibo& f, const Izquierda& i)
{
    EXPECT_EQ(f.col[1], i.fecha);
    EXPECT_EQ(f.col[2], i.documento);
    EXPECT_EQ(f.col[3], i.aplicado);
    EXPECT_EQ(f.col[9], i.importe);
    EXPECT_EQ(f.col[11], i.saldo);
}

// A row without a document must hold Nulo in each document column; an empty text or a formatted
// zero there would fail.
void esperaSinIzquierda(const ReceiptTest::FilaRecibo& f)
{
    for (std::size_t c : {1u, 2u, 3u, 9u, 11u})
        EXPECT_EQ(f.col[c], ReceiptTest::Nulo) << "COLUMNA" << c;
}

TEST_P(ReceiptRowsTest, TheLongerListDrivesAndEveryRowCountsInTheTotals)
{
    struct Caso {
        const char* nombre;
        QStringList documentos;      // demo invoices applied, by number
        QStringList efectivo;        // cash lines, debit side
        std::vector<bool> izquierda; // rows with an applied document
        QStringList pagos;           // COLUMNA8 of each row
        const char* totalCpte;
        const char* totalAplicado;
        const char* totalSaldo;
    };
    // In the case of three documents and two lines the third row has no payment but still counts:
    // 1500 + 2000 + 3000 gives 6500, 1500 + 2000 + 1650 gives 5150 applied, and the difference is
    // the 1350 balance. With one document and three lines, the two rows lacking a document add
    // nothing to these totals.
    const Caso casos[] = {
        {"two documents, two lines",
         {u"301"_s, u"302"_s},
         {u"100"_s, u"200"_s},
         {true, true},
         {u"100.00"_s, u"200.00"_s},
         "3500",
         "3500",
         "0"},
        {"three documents, two lines",
         {u"301"_s, u"302"_s, u"303"_s},
         {u"100"_s, u"200"_s},
         {true, true, true},
         {u"100.00"_s, u"200.00"_s, Nulo},
         "6500",
         "5150",
         "1350"},
        {"one document, three lines",
         {u"303"_s},
         {u"100"_s, u"200"_s, u"300"_s},
         {true, false, false},
         {u"100.00"_s, u"200.00"_s, u"300.00"_s},
         "3000",
         "1650",
         "1350"},
        {"documents only", {u"301"_s, u"303"_s}, {}, {true, true}, {Nulo, Nulo}, "4500", "3150", "1350"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets a voucher number of its own, 0009-00000001-X onwards, so that
        // applications and entry lines inserted for an earlier case are not picked up by a later
        // one.
        const QString id = u"00090000000%1X"_s.arg(++n);
        for (const QString& d : caso.documentos) {
            // These amounts must agree with the applied totals in the table above. Any number
            // other than 302 and 303 falls through to 1500, so a new invoice in the table needs
            // its own branch here.
            const QString importe = d == u"303" ? u"1650"_s : d == u"302" ? u"2000"_s : u"1500"_s;
            aplica(u"CB"_s, id, u"FC"_s, u"000100000%1A"_s.arg(d), importe);
        }
        // Each cash line carries its own detail, Cobro 100, Cobro 200 and so on, which lets the
        // last check tell that the concept is taken from the first line.
        for (const QString& e : caso.efectivo)
            linea(u"CB"_s, id, u"1.1.01"_s, u"D"_s, e, u"DETALLE"_s, u"'Cobro %1'"_s.arg(e));
        Recibo r = recibo(u"CB"_s, id);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, id);
        ASSERT_EQ(filas.size(), caso.izquierda.size());
        for (std::size_t i = 0; i < filas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(filas[i].tipo, u"1"_s);
            if (caso.izquierda[i]) {
                EXPECT_NE(filas[i].col[2], Nulo);
            } else {
                esperaSinIzquierda(filas[i]);
            }
            EXPECT_EQ(filas[i].col[8], caso.pagos[static_cast<qsizetype>(i)]);
        }
        EXPECT_EQ(r.Totales.TotalCpte, *core::Currency::parse(QString::fromLatin1(caso.totalCpte)));
        EXPECT_EQ(r.Totales.TotalAplicado, *core::Currency::parse(QString::fromLatin1(caso.totalAplicado)));
        EXPECT_EQ(r.Totales.TotalSaldo, *core::Currency::parse(QString::fromLatin1(caso.totalSaldo)));
        EXPECT_EQ(r.Concepto, caso.efectivo.isEmpty() ? QString() : u"Cobro %1"_s.arg(caso.efectivo.front()))
            << "no line, no concept: the payment step never ran";
    }
}

TEST_P(ReceiptRowsTest, NothingToPrintDeletesTheStationsRowsAndLeavesTheFormulas)
{
    Recibo demo = recibo(u"CB"_s, u"000100000300X"_s);
    // Puts rows in the table for this station first; otherwise the empty result after the second
    // run would not show that anything was deleted.
    demo.run();
    ASSERT_FALSE(filasDeEstacion().empty());
    Recibo vacio = recibo(u"CB"_s, u"000999999999X"_s);
    vacio.Formulas = {u"Prm_Anterior = 'x'"_s};
    // Asking for three copies of ten items shows that fillers and copies depend on real rows: with
    // none found, the table stays empty.
    vacio.CopiasPorPagina = 3;
    vacio.ItemsPorRecibo = 10;
    vacio.run();
    EXPECT_TRUE(filasDeEstacion().empty());
    EXPECT_EQ(vacio.Formulas, QStringList{u"Prm_Anterior = 'x'"_s});
}

TEST_P(ReceiptRowsTest, DemoReceiptPairsThreeInvoicesWithItsFiveEntryLines)
{
    // The voucher type is given in both cases because the run must find the same applications and
    // entries for cb as for CB.
    for (const QString& tc : {u"CB"_s, u"cb"_s}) {
        SCOPED_TRACE(tc.toStdString());
        Recibo r = recibo(tc, u"000100000300X"_s);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(tc, u"000100000300X"_s);
        ASSERT_EQ(filas.size(), 5u) << "the entry lines drive";
        esperaIzquierda(filas[0], Fc301);
        esperaIzquierda(filas[1], Fc302);
        esperaIzquierda(filas[2], Fc303);
        esperaSinIzquierda(filas[3]);
        esperaSinIzquierda(filas[4]);
        EXPECT_EQ(filas[0].col[4], u"CAJA SUCURSAL O'HIGGINS"_s) << "an account coded with an apostrophe";
        EXPECT_EQ(filas[0].col[8], u"1000.00"_s);
        EXPECT_EQ(filas[0].col[10], u"1"_s);
        EXPECT_EQ(filas[0].col[12], u"1"_s);
        EXPECT_EQ(filas[0].col[13], u"1000"_s);
        EXPECT_EQ(filas[0].col[6], Nulo);
        EXPECT_EQ(filas[1].col[4], u"CHEQUES DE TERCEROS"_s);
        EXPECT_EQ(filas[2].col[4], u"TARJETAS DE CREDITO(Propio)"_s);
        for (std::size_t i = 3; i < 5; ++i)
            EXPECT_EQ(filas[i].col[4], Nulo) << "row " << i << ": the withholding and the customer's line";
        EXPECT_EQ(r.Totales.TotalCpte, core::Currency::fromInteger(6500));
        EXPECT_EQ(r.Totales.TotalAplicado, core::Currency::fromInteger(5150));
        EXPECT_EQ(r.Totales.TotalSaldo, core::Currency::fromInteger(1350));
        // The totals balance: 5000 in means of payment plus 150 withheld equals the 5150 applied.
        // The withholding is kept apart from the means of payment, and its row shows no account
        // name.
        EXPECT_EQ(r.Totales.TotalMediosDePago, core::Currency::fromInteger(5000));
        EXPECT_EQ(r.Totales.TotalRetIVA, core::Currency::fromInteger(150));
        EXPECT_EQ(r.Concepto, u"Cobranza Gomez facturas de julio"_s);
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

TEST_P(ReceiptRowsTest, PurchaseVouchersComeFromTheirTableWhenTheDocumentsDrive)
{
    // Without a system for their type the purchase invoices are found by their entries.
    Recibo pg = recibo(u"PG"_s, u"000100000320X"_s, u"2.1.01"_s);
    pg.run();
    std::vector<FilaRecibo> filas = filasRecibo(u"PG"_s, u"000100000320X"_s);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].col[1], u"15/07/2024"_s);
    EXPECT_EQ(filas[0].col[2], u"FCC-000100000901A"_s);
    EXPECT_EQ(filas[0].col[9], u"57000.00"_s);
    // A plain 0 marks a document with no balance row, while a stored balance of zero is formatted
    // as 0.00, as in the next row.
    EXPECT_EQ(filas[0].col[11], u"0"_s) << "no balance row";
    EXPECT_EQ(filas[1].col[1], u"22/07/2024"_s);
    EXPECT_EQ(filas[1].col[11], u"0.00"_s);
    EXPECT_EQ(filas[0].col[4], u"BANCO CUENTA CORRIENTE"_s) << "the supplier's own line passed over";
    EXPECT_EQ(filas[1].col[4], Nulo);
    EXPECT_EQ(pg.Totales.TotalCpte, core::Currency::fromInteger(95000));

    // A type of the purchases system ("compras" in any case) is read from the purchase vouchers.
    execute(u"INSERT INTO TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'FACTURA DE COMPRA', 'compras')"_s);
    execute(u"UPDATE C_MV_CPTE SET FECHA = '2024-07-16 00:00:00', IMPORTE = 57000.25 WHERE IDCOMPROBANTE = "
            "'000100000901A'"_s);
    // Date and amount now differ between the purchase voucher and its entry, so the values read
    // back tell which source was used. Running the same object again must replace its two rows,
    // not add to them.
    pg.run();
    filas = filasRecibo(u"PG"_s, u"000100000320X"_s);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].col[1], u"16/07/2024"_s);
    EXPECT_EQ(filas[0].col[9], u"57000.25"_s);

    // The same invoice when the entry lines drive: no system test, so the sales view and then its entry, with
    // the journal date and the header amount.
    execute(u"UPDATE MV_ASIENTOS SET FECHASUBDIARIO = '2024-07-31 00:00:00', CABIMPORTE = 56999.5 WHERE TC = 'FCC' "
            "AND NUMERO = '00000901'"_s);
    aplica(u"PG"_s, u"000100000321X"_s, u"FCC"_s, u"000100000901A"_s, u"57000"_s, u"2.1.01"_s);
    // Two entry lines against a single applied document make the lines the longer list, which is
    // what switches the run to the other way of finding the invoice.
    linea(u"PG"_s, u"000100000321X"_s, u"1.1.01"_s, u"H"_s, u"100"_s);
    linea(u"PG"_s, u"000100000321X"_s, u"1.1.01"_s, u"H"_s, u"200"_s);
    recibo(u"PG"_s, u"000100000321X"_s, u"2.1.01"_s).run();
    const std::vector<FilaRecibo> porAsientos = filasRecibo(u"PG"_s, u"000100000321X"_s);
    ASSERT_EQ(porAsientos.size(), 2u);
    EXPECT_EQ(porAsientos[0].col[1], u"31/07/2024"_s) << "the journal date";
    EXPECT_EQ(porAsientos[0].col[9], u"56999.50"_s) << "the header amount";
    EXPECT_EQ(porAsientos[0].col[11], u"0"_s) << "no balance row";
}

TEST_P(ReceiptRowsTest, EntryFallbackBalanceAndRounding)
{
    // A debit note known only by its entry, and an invoice of 1234.567 without balance row.
    linea(u"ND"_s, u"000100000777A"_s, u"1.3.01"_s, u"D"_s, u"321.5"_s);
    comprobanteDeVenta(u"FC"_s, u"000100000778A"_s, u"2024-09-20 00:00:00"_s, u"1234.567"_s);
    aplica(u"CB"_s, u"000900000020X"_s, u"ND"_s, u"000100000777A"_s, u"321.5"_s);
    aplica(u"CB"_s, u"000900000020X"_s, u"FC"_s, u"000100000778A"_s, u"1234.567"_s);
    saldo(u"ND"_s, u"000100000777A"_s, u"21.5"_s);
    Recibo r = recibo(u"CB"_s, u"000900000020X"_s);
    r.run();
    const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, u"000900000020X"_s);
    ASSERT_EQ(filas.size(), 2u);
    // The invoice was applied second but is expected first; it has the earlier date of the two.
    esperaIzquierda(filas[0], {u"20/09/2024"_s, u"FC-000100000778A"_s, u"1234.57"_s, u"1234.57"_s, u"0"_s});
    esperaIzquierda(filas[1], {u"01/10/2024"_s, u"ND-000100000777A"_s, u"321.50"_s, u"321.50"_s, u"21.50"_s});
    // The total is that of the printed amounts, 1234.57 + 321.50 = 1556.07, and not the raw sum of
    // 1556.067.
    EXPECT_EQ(r.Totales.TotalCpte, *core::Currency::parse(u"1556.07"));
    // Only the debit note has a balance row; the invoice without one counts as zero in this total.
    EXPECT_EQ(r.Totales.TotalSaldo, *core::Currency::parse(u"21.5"));

    const core::FormatLocale decimalComa{u',', u'.'};
    const core::ScopedFormatLocale coma{decimalComa};
    // Under a decimal comma the column text changes to 1234,57, but the total must stay the same.
    // It would not if an amount were written with one mark and read back with another.
    r.run();
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000900000020X"_s)[0].col[9], u"1234,57"_s) << "the user's decimal symbol";
    EXPECT_EQ(r.Totales.TotalCpte, *core::Currency::parse(u"1556.07"));
}

// Amounts of 1 to 4 decimals, and of a thousand and more, print with their own value in either format and add up
// exactly in the totals.
TEST_P(ReceiptRowsTest, AmountsKeepTheirValueUnderEitherDecimalMark)
{
    const QStringList importes{u"1.5"_s, u"2.25"_s, u"1.125"_s, u"12.3456"_s, u"1234.567"_s};
    // The @ stands for the decimal mark and is replaced below by that of the format in force, so
    // 1.5 is expected as 1.5000 or 1,5000. No thousands separator appears in 1234.5670.
    const QStringList impresos{u"1@5000"_s, u"2@2500"_s, u"1@1250"_s, u"12@3456"_s, u"1234@5670"_s};
    for (int i = 0; i < importes.size(); ++i) {
        const QString id = u"00010000079%1A"_s.arg(i);
        // The dates run from 10 to 14 September in the order of the amounts, and the loop below
        // relies on row i belonging to importes[i].
        comprobanteDeVenta(u"FC"_s, id, u"2024-09-1%1 00:00:00"_s.arg(i), importes[i]);
        aplica(u"CB"_s, u"000900000021X"_s, u"FC"_s, id, importes[i]);
    }
    // Four decimals are needed for the values to survive: at the two decimals seen in the other
    // tests, 12.3456 would already be rounded to 12.35.
    ModGlobal::gCantidadDecimales = u"4"_s;
    const core::FormatLocale coma{u',', u'.'};
    for (const core::FormatLocale& regional : {core::FormatLocale{}, coma}) {
        SCOPED_TRACE(QString(regional.decimal).toStdString());
        const core::ScopedFormatLocale usuario{regional};
        Recibo r = recibo(u"CB"_s, u"000900000021X"_s);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, u"000900000021X"_s);
        ASSERT_EQ(filas.size(), static_cast<std::size_t>(importes.size()));
        for (int i = 0; i < importes.size(); ++i) {
            const QString esperado = QString(impresos[i]).replace(u'@', regional.decimal);
            EXPECT_EQ(filas[static_cast<std::size_t>(i)].col[3], esperado);
            EXPECT_EQ(filas[static_cast<std::size_t>(i)].col[9], esperado);
        }
        // 1.5 + 2.25 + 1.125 + 12.3456 + 1234.567 is exactly 1251.7876, so a single amount rounded
        // or misread under either mark shows up here.
        EXPECT_EQ(r.Totales.TotalCpte, *core::Currency::parse(u"1251.7876"));
        EXPECT_EQ(r.Totales.TotalAplicado, *core::Currency::parse(u"1251.7876"));
    }
}

TEST_P(ReceiptRowsTest, OtherVouchersAppliedWithTheReceiptGetTheirRowsButNeverTheReceiptItself)
{
    // The receipt's own application stored with the type padded to its column's width, as fixed-width
    // columns keep it.
    execute(u"UPDATE MV_APLICACION SET TC = 'CB  ' WHERE IDCOMPROBANTE = '000100000310X'"_s);
    Recibo r = recibo(u"CB"_s, u"000100000310X"_s);
    r.run();
    const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, u"000100000310X"_s);
    // The rows are the invoice paired with the first entry line, the customer's line, and the
    // credit note applied with the receipt. If the padded type were not recognised as CB, the
    // receipt would be listed as a further voucher in a fourth row.
    ASSERT_EQ(filas.size(), 3u);
    esperaIzquierda(filas[0], {u"30/07/2024"_s, u"FC-000100000304A"_s, u"1000.00"_s, u"1000.00"_s, u"0.00"_s});
    EXPECT_EQ(filas[0].col[8], u"800.00"_s);
    EXPECT_EQ(filas[1].col[4], Nulo) << "the customer's line";
    EXPECT_EQ(filas[2].col[4], u"NC"_s);
    EXPECT_EQ(filas[2].col[6], u"NC 000100000020A"_s);
    EXPECT_EQ(filas[2].col[8], u"200.00"_s);
    EXPECT_EQ(filas[2].col[10], u"   1"_s);
    esperaSinIzquierda(filas[2]);
    // The credit note counts as a means of payment: 800 in the entry line plus its 200.
    EXPECT_EQ(r.Totales.TotalMediosDePago, core::Currency::fromInteger(1000));

    // A payment order keeps to its supplier's account.
    aplica(u"PG"_s, u"000100000320X"_s, u"FCC"_s, u"000100000902A"_s, u"10"_s, u"2.1.01"_s, u"NCC"_s,
           u"000100000003A"_s);
    // The same invoice applied on another account gets a document row, but the debit note applied
    // there must not follow it, since the run below is for account 2.1.01.
    aplica(u"PG"_s, u"000100000320X"_s, u"FCC"_s, u"000100000902A"_s, u"20"_s, u"2.1.99"_s, u"ND"_s,
           u"000100000004A"_s);
    recibo(u"PG"_s, u"000100000320X"_s, u"2.1.01"_s).run();
    const std::vector<FilaRecibo> pg = filasRecibo(u"PG"_s, u"000100000320X"_s);
    ASSERT_EQ(pg.size(), 4u) << "three applied documents (one per account) and the supplier's credit note";
    EXPECT_EQ(pg[3].col[6], u"NCC 000100000003A"_s);
    for (const FilaRecibo& f : pg)
        EXPECT_NE(f.col[6], u"ND 000100000004A"_s) << "another account's voucher";
}

TEST_P(ReceiptRowsTest, FillersCompleteTheFirstCopyAndCopiesRepeatIt)
{
    // Demo receipt 0001-00000310-X has three rows.
    struct Caso {
        // The rows expected in one copy and the number of copies are kept apart from what is asked
        // for, because neither request is always met as given.
        std::int32_t items, copias;
        std::size_t porCopia;
        int copiasHechas;
    };
    // Fillers only ever add: with 2, 0 or -1 items the three real rows stay whole. Zero copies
    // still leave the original. With 10 items and 3 copies, seven fillers complete the first copy
    // and the table ends with 30 rows.
    for (const Caso& caso : {Caso{10, 1, 10, 1}, Caso{-1, 1, 3, 1}, Caso{0, 1, 3, 1}, Caso{3, 1, 3, 1},
                             Caso{2, 1, 3, 1}, Caso{10, 3, 10, 3}, Caso{-1, 0, 3, 1}, Caso{-1, 2, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "items " << caso.items << ", copies " << caso.copias);
        Recibo r = recibo(u"CB"_s, u"000100000310X"_s);
        r.ItemsPorRecibo = caso.items;
        r.CopiasPorPagina = caso.copias;
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, u"000100000310X"_s);
        ASSERT_EQ(filas.size(), caso.porCopia * static_cast<std::size_t>(caso.copiasHechas));
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // The rows are read back copy after copy. With ten rows a copy, row 12 belongs to the
            // second copy, so its TIPO must be 2 and its columns must equal those of row 2.
            const std::size_t copia = i / caso.porCopia;
            const FilaRecibo& original = filas[i % caso.porCopia];
            EXPECT_EQ(filas[i].tipo, QString::number(copia + 1));
            EXPECT_EQ(filas[i].col, original.col) << "row " << i;
            if (i % caso.porCopia >= 3) {
                EXPECT_EQ(filas[i].col[4], u"  "_s) << "a filler";
            }
        }
    }
}

TEST_P(ReceiptRowsTest, AnotherStationsRowsAreNeitherDeletedCountedNorCopied)
{
    const QString otra = u"CAJA02|OTRO"_s;
    // These rows carry the very type and number of the receipt run below, so nothing but USUARIO
    // sets them apart from the station's own.
    for (int i = 0; i < 2; ++i)
        execute(u"INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA4) VALUES "
                "('%1', 'CB', '000100000310X', 0, '1', 'ajena')"_s.arg(otra));
    Recibo r = recibo(u"CB"_s, u"000100000310X"_s);
    r.ItemsPorRecibo = 5;
    r.CopiasPorPagina = 2;
    r.run();
    // Three real rows and two fillers, twice. Had the two foreign rows been counted towards the
    // five items, no filler would have been added and only six rows would be found.
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000100000310X"_s).size(), 10u);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = '%1'"_s.arg(otra)).toInt64(), 2);
}

TEST_P(ReceiptRowsTest, RejectedStatementsAreSkippedSilentlyAndOtherErrorsAsk)
{
    DB_Dll& db = ModGlobal::gDB();
    const QString id = u"000100000310X"_s;
    // Each call is a complete run on a new Recibo, with two fillers due after the three real rows,
    // so the five rows of the undisturbed run are the measure for the failures below.
    const auto corre = [&] {
        Recibo r = recibo(u"CB"_s, id);
        r.ItemsPorRecibo = 5;
        r.run();
        return filasRecibo(u"CB"_s, id);
    };
    // The log has to be on before the undisturbed run, because the positions of the statements to
    // break are worked out from it.
    db.gCnn->statementLog().setEnabled(true);
    ASSERT_EQ(corre().size(), 5u);
    // These counts aim the later faults at one particular INSERT. That holds only while every run
    // sends the same statements in the same order, so the items and the receipt in corre must not
    // vary between calls.
    const long relleno = llamadas({u"INSERT"_s, u"COLUMNA4,TIPO"_s});
    const long nc = llamadas({u"INSERT"_s, u"COLUMNA6"_s, u"COLUMNA10"_s});
    ASSERT_GT(relleno, 0);
    ASSERT_GT(nc, 0);

    // A filler the database rejects is lost without a word.
    db.gCnn->faultInjector().failAfter(static_cast<int>(relleno), 1, 102, u"Incorrect syntax near 'X'."_s);
    // One of the two fillers is missing, which leaves 3 + 1 rows: the run goes on after the
    // rejected statement and writes the other filler.
    EXPECT_EQ(corre().size(), 4u);
    EXPECT_TRUE(prompter.prompts().empty());

    // Another error asks: Retry writes the row after all, Ignore leaves it out.
    const QString titulo = u"FaultInjector - GeneraAuxiliarRecibo_PagoCobranza Aviso al operador!!! - 2 "_s;
    // The answers are MsgBox result codes: 4 is Retry, 5 Ignore and 3 Abort. Each has to be queued
    // before the run that asks. The fault strikes once, so the repeated statement succeeds after
    // Retry.
    prompter.expectMsgBox(titulo, u"Violation of PRIMARY KEY"_s).answer(4);
    db.gCnn->faultInjector().failAfter(static_cast<int>(nc), 1, 2627, u"Violation of PRIMARY KEY constraint."_s);
    std::vector<FilaRecibo> filas = corre();
    ASSERT_EQ(filas.size(), 5u);
    EXPECT_EQ(filas[2].col[4], u"NC"_s);

    prompter.expectMsgBox(titulo, u"Violation of PRIMARY KEY"_s).answer(5);
    db.gCnn->faultInjector().failAfter(static_cast<int>(nc), 1, 2627, u"Violation of PRIMARY KEY constraint."_s);
    filas = corre();
    ASSERT_EQ(filas.size(), 5u) << "one more filler takes the place of the row left out";
    EXPECT_EQ(filas[2].col[4], u"  "_s);

    // Abort undoes the run: the station keeps the rows of its previous run.
    recibo(u"CB"_s, u"000100000300X"_s).run();
    // These rows are of another receipt, and the failing run deletes them before it reaches the
    // credit note. Finding them all afterwards shows that the deletion was undone along with the
    // new rows.
    const std::size_t antes = filasDeEstacion().size();
    prompter.expectMsgBox(titulo, u"Violation of PRIMARY KEY"_s).answer(3);
    db.gCnn->faultInjector().failAfter(static_cast<int>(nc), 1, 2627, u"Violation of PRIMARY KEY constraint."_s);
    corre();
    EXPECT_EQ(filasDeEstacion().size(), antes);
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000100000300X"_s).size(), antes);
    EXPECT_TRUE(filasRecibo(u"CB"_s, id).empty());
}

TEST_P(ReceiptRowsTest, ThePublicEntryRunsTheWholeProcedure)
{
    QStringList formulas{u"Prm_X = '1'"_s};
    // The last two arguments are the copies and the items, in that order: five rows twice make
    // ten, whereas five copies of the three real rows would make 15.
    IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza(u"CB"_s, u"0001"_s, u"00000310"_s, u"X"_s, {}, formulas, 2, 5);
    EXPECT_EQ(filasRecibo(u"CB"_s, u"000100000310X"_s).size(), 10u);
}

BRENVAT_PRINT_RUN_BACKENDS(ReceiptRowsTest);

} // namespace
