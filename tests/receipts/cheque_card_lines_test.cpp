/*
 * Stores entry lines for a voucher, runs the receipt on it and compares the payment half of the
 * rows and the payment total. The path is the same throughout: `aplica` and `linea` write the
 * input, `recibo` holds the parameters, `run` produces rows and totals, and `filasRecibo` reads
 * the rows back. The cases of a loop share one database, so each takes a voucher number of its
 * own; otherwise lines of an earlier case would join its receipt.
 */
#include "receipt_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using ChequeCardLinesTest = ReceiptTest;

// `linea` pastes these names and the values of a case into one INSERT, so the ten values must
// follow this order. They are raw SQL: texts carry their own quotes and an absent value is NULL.
const QString Columnas = u"CHPROPIO, NROCOMPROBANTEBANCARIO, TJ_OBSERVACIONES, IDBANCO, VENCIMIENTO, TJ_NROCUPON, "
                         "TJ_NROSOCIO, TJ_CUOTAS, MONEDA, COTIZACION"_s;

// The payment half that one entry line of each kind prints on a receipt of its own.
TEST_P(ChequeCardLinesTest, EachKindOfLinePrintsItsColumns)
{
    struct Caso {
        const char* nombre;
        const char16_t* cuenta;
        const char16_t* lado;
        const char16_t* valores; // SQL values of Columnas
        bool incluirCuit;
        std::array<const char16_t*, 8> esperado; // COLUMNA4 to COLUMNA8, COLUMNA10, COLUMNA12, COLUMNA13
    };
    // The text `filasRecibo` gives for Null, so a case can tell a column the run left Null from
    // one it filled with a text.
    const char16_t* n = u"<null>";
    // Each line stores 2500, so the differences come from the account, the side and the fields.
    // With the setting on, the drawer's number ' 20-1234/5 ' loses blanks, hyphen and slash and
    // follows the cheque number as 'AB12 (2012345)'. Bank 999 prints without a name, as '999-'.
    // Only the DC line shows a quantity, 2500 / 2 = 1250; the debit at rate 950 leaves those
    // columns Null.
    const Caso casos[] = {
        {"own cheque",
         u"1.1.03",
         u"D",
         u"1, 'ab12', NULL, '011', '2024-08-30 00:00:00', NULL, NULL, NULL, '1', 1",
         false,
         {u"CHEQUES DE TERCEROS(Propio)", u"AB12", u"011-BANCO DE LA NACION ARGENTINA", u"30/08/2024", u"2500.00",
          u"   1", n, n}},
        {"third party's cheque, blanks of the number kept",
         u"1.1.03",
         u"D",
         u"0, ' ab 12 ', ' 20-1234/5 ', '007', NULL, NULL, NULL, NULL, '1', 1",
         false,
         {u"CHEQUES DE TERCEROS", u" AB 12 ", u"007-BANCO GALICIA", u"", u"2500.00", u"   1", n, n}},
        {"cheque without own flag, with the drawer's tax number",
         u"1.1.03",
         u"D",
         u"NULL, 'ab12', ' 20-1234/5 ', '999', NULL, NULL, NULL, NULL, '1', 1",
         true,
         {u"CHEQUES DE TERCEROS", u"AB12 (2012345)", u"999-", u"", u"2500.00", u"   1", n, n}},
        {"blank drawer's tax number",
         u"1.1.03",
         u"D",
         u"NULL, 'ab12', '   ', NULL, NULL, NULL, NULL, NULL, '1', 1",
         true,
         {u"CHEQUES DE TERCEROS", u"AB12", u"-", u"", u"2500.00", u"   1", n, n}},
        {"cheque on the credit side keeps its stored sign",
         u"1.1.03",
         u"H",
         u"NULL, '1', NULL, '011', NULL, NULL, NULL, NULL, '1', 1",
         false,
         {u"CHEQUES DE TERCEROS", u"1", u"011-BANCO DE LA NACION ARGENTINA", u"", u"2500.00", u"   1", n, n}},
        {"debit account prints as a cheque",
         u"1.1.05",
         u"D",
         u"NULL, 'tr-1', NULL, '007', NULL, NULL, NULL, NULL, '2', 950",
         false,
         {u"BANCO CUENTA CORRIENTE", u"TR-1", u"007-BANCO GALICIA", u"", u"2500.00", u"   1", n, n}},
        {"card, own whatever its fields",
         u"1.1.02",
         u"H",
         u"0, NULL, NULL, NULL, NULL, 'c-44', '5555', 3, '1', 1",
         false,
         {u"TARJETAS DE CREDITO(Propio)", u"C-44", u"Socio: 5555", u" Nº Cuotas 3", u"2500.00", u"   1", n, n}},
        {"card without member or instalments",
         u"1.1.02",
         u"D",
         u"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1', 1",
         false,
         {u"TARJETAS DE CREDITO(Propio)", u"", n, u" Nº Cuotas ", u"2500.00", u"   1", n, n}},
        {"DC line on the credit side follows the payment sign rule",
         u"1.1.04",
         u"H",
         u"NULL, 'x', NULL, '011', NULL, NULL, NULL, NULL, '2', 2",
         false,
         {u"DOCUMENTOS A COBRAR", n, u"Cotiz: 2 Cant: 1250", n, u"-2500.00", u"2", u"2", u"1250"}},
    };
    int i = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Written for each case, also when it is off, so that a case does not inherit the setting
        // of the one before. Being an UPDATE, it has an effect only if the key already has a row.
        execute(u"UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'IncluirCuitLibrador'"_s.arg(
            caso.incluirCuit ? u"si"_s : u"NO"_s));
        // The id has to come to 13 characters: pass 1 gives 004900001001X, which `Recibo::run`
        // cuts into 0049, 00001001 and X. Padding to two digits keeps that length.
        const QString id = u"0049000010%1X"_s.arg(++i, 2, 10, QChar(u'0'));
        linea(u"CB"_s, id, QString::fromUtf16(caso.cuenta), QString::fromUtf16(caso.lado), u"2500"_s, Columnas,
              QString::fromUtf16(caso.valores));
        Recibo r = recibo(u"CB"_s, id);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, id);
        ASSERT_EQ(filas.size(), 1u);
        // Column numbers in the order of `esperado`; one index walks both arrays, so they change
        // together.
        const std::array<std::size_t, 8> columnas{4, 5, 6, 7, 8, 10, 12, 13};
        for (std::size_t c = 0; c < columnas.size(); ++c)
            EXPECT_EQ(filas[0].col[columnas[c]], QString::fromUtf16(caso.esperado[c])) << "COLUMNA" << columnas[c];
        // Element 4 of `esperado` is COLUMNA8 and serves again here, so it must be a text Currency
        // can parse. The total takes the printed sign: -2500.00 for the DC line, 2500.00 for the
        // others.
        EXPECT_EQ(r.Totales.TotalMediosDePago, *core::Currency::parse(QString::fromUtf16(caso.esperado[4])));
    }
}

// A line on the caller's own account: a cheque account still prints, a debit, card or DC account does not.
TEST_P(ChequeCardLinesTest, TheCallersOwnAccountIsACheque)
{
    execute(u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL) VALUES "
            "('1.7.01', 'BANCO DEBITOS', 'DB  ', NULL, 0)"_s);
    struct Caso {
        const char16_t* cuenta;
        const char16_t* columna4;
    };
    const Caso casos[] = {{u"1.1.03", u"CHEQUES DE TERCEROS"},
                          {u"1.5.01", u"BANCO PROVINCIA CHEQUES PROPIOS"},
                          {u"1.1.05", nullptr},
                          {u"1.7.01", nullptr},
                          {u"1.1.02", nullptr},
                          {u"1.1.04", nullptr}};
    int i = 0;
    for (const Caso& caso : casos) {
        const QString cuenta = QString::fromUtf16(caso.cuenta);
        SCOPED_TRACE(cuenta.toStdString());
        const QString id = u"0049000020%1X"_s.arg(++i, 2, 10, QChar(u'0'));
        // Uses the `i` that the line above has just raised, so receipt and document share a number
        // and differ in the letter: 004900002001X and 004900002001A.
        const QString documento = u"0049000020%1A"_s.arg(i, 2, 10, QChar(u'0'));
        // Document, application and entry line all sit on the account that `recibo` gets below,
        // which makes it the caller's own.
        comprobanteDeVenta(u"FC"_s, documento, u"2024-09-01 00:00:00"_s, u"100"_s, cuenta);
        aplica(u"PG"_s, id, u"FC"_s, documento, u"100"_s, cuenta);
        linea(u"PG"_s, id, cuenta, u"H"_s, u"100"_s);
        Recibo r = recibo(u"PG"_s, id, cuenta);
        r.run();
        const std::vector<FilaRecibo> filas = filasRecibo(u"PG"_s, id);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].col[4], caso.columna4 ? QString::fromUtf16(caso.columna4) : Nulo);
        EXPECT_EQ(r.Totales.TotalMediosDePago, caso.columna4 ? core::Currency::fromInteger(100) : core::Currency());
        // Not on the caller's account, a debit account prints (with a trailing blank in its kind too).
        if (!caso.columna4 && cuenta.startsWith(u"1.7")) {
            // The same voucher runs again without an account. The first run left COLUMNA4 Null, so
            // this also needs the second run to replace that row, since `filasRecibo` does not
            // tell runs apart.
            Recibo otra = recibo(u"PG"_s, id);
            otra.run();
            EXPECT_EQ(filasRecibo(u"PG"_s, id).at(0).col[4], u"BANCO DEBITOS"_s);
        }
    }
}

// Lines that no test settles take no row: the next line fills the same row, and the entry lines make no more rows.
TEST_P(ChequeCardLinesTest, UnclassifiedLinesAreSkippedInsideTheRow)
{
    const QString id = u"004900003001X"_s;
    aplica(u"CB"_s, id, u"FC"_s, u"000100000301A"_s, u"1500"_s);
    // The three lines hold 100, 7 and 200; the total of 300 below shows that the skipped 7 is not
    // counted either.
    linea(u"CB"_s, id, u"1.1.01"_s, u"D"_s, u"100"_s);
    linea(u"CB"_s, id, u"1.1.06"_s, u"D"_s, u"7"_s, u"DETALLE"_s, u"'sin clase'"_s); // a kind no test knows
    linea(u"CB"_s, id, u"1.1.03"_s, u"D"_s, u"200"_s, u"DETALLE"_s, u"'cheque'"_s);
    Recibo r = recibo(u"CB"_s, id);
    r.run();
    std::vector<FilaRecibo> filas = filasRecibo(u"CB"_s, id);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].col[2], u"FC-000100000301A"_s);
    EXPECT_EQ(filas[0].col[4], u"CAJA EFECTIVO"_s);
    EXPECT_EQ(filas[1].col[2], Nulo);
    EXPECT_EQ(filas[1].col[4], u"CHEQUES DE TERCEROS"_s);
    EXPECT_EQ(filas[1].col[8], u"200.00"_s);
    EXPECT_EQ(r.Totales.TotalMediosDePago, core::Currency::fromInteger(300));

    // The applied documents drive: the skip shifts the pairs, and an unknown account as the last line leaves the
    // payment half empty.
    const QString id2 = u"004900003002X"_s;
    aplica(u"CB"_s, id2, u"FC"_s, u"000100000301A"_s, u"1500"_s);
    aplica(u"CB"_s, id2, u"FC"_s, u"000100000302A"_s, u"2000"_s);
    aplica(u"CB"_s, id2, u"FC"_s, u"000100000303A"_s, u"1650"_s);
    // Of these three lines only the card of 300 prints. It moves up to the first document's row,
    // and the other two rows have Null in COLUMNA4.
    linea(u"CB"_s, id2, u"4.1.01"_s, u"D"_s, u"5"_s);
    linea(u"CB"_s, id2, u"1.1.02"_s, u"D"_s, u"300"_s);
    linea(u"CB"_s, id2, u"1.1.06"_s, u"D"_s, u"5"_s);
    Recibo r2 = recibo(u"CB"_s, id2);
    r2.run();
    filas = filasRecibo(u"CB"_s, id2);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].col[4], u"TARJETAS DE CREDITO(Propio)"_s);
    EXPECT_EQ(filas[1].col[4], Nulo);
    EXPECT_EQ(filas[1].col[8], Nulo);
    EXPECT_EQ(filas[2].col[4], Nulo);
    EXPECT_EQ(r2.Totales.TotalMediosDePago, core::Currency::fromInteger(300));
}

BRENVAT_PRINT_RUN_BACKENDS(ChequeCardLinesTest);

} // namespace
