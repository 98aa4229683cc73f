/*
 * Checks the item section of printed vouchers: prices with and without VAT, lots and dispatches,
 * and the items an order still owes. The fixture's vouchers are added to the demo data, a run
 * writes the print rows, and seccion reads back just the item section's rows as lists of text to
 * compare with golden rows. Most variants sit in one table of cases that share the database, so
 * the settings and the lumber flag are put back to a base state before each case. The other tests
 * look at column width, repeated dispatches, failing inserts and decimal marks. The whole suite
 * runs on both back ends.
 */
#include "section_fixture.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "state/most_used_settings.h"

#include "platform/ado/connection.h"

#include "core/format_locale.h"
#include "core/text.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Vouchers that only these tests need: notes and invoices whose letter or type keeps the stored prices, a
// consumer's proforma, a work order, items at the edges of the lot rules, an order delivered in full and a
// delivery note made from a budget. A dispatch numbered "|" catches a lookup of an item whose lot is "|".
const QString Fixture = uR"(
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO,
                     MONEDA, CONDICIONIVA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES
    (120, 'ND', '0001', '00000009', 'B', '2024-07-20', '1.3.01', 100, '   1', '   1', 0, '   1', 'CF', NULL, NULL, NULL),
    (121, 'FC', '0001', '00000104', 'A', '2024-07-20', '1.3.01', 100, '   1', '   1', 0, '   1', 'RI', NULL, NULL, NULL),
    (122, 'FP', '0001', '00000006', 'X', '2024-07-20', '1.3.01', 200, '   1', '   1', 0, '   1', '5', NULL, NULL, NULL),
    (123, 'FC', '0001', '00000105', 'B', '2024-07-20', '1.3.01', 100, '   1', '   1', 0, '   1', 'CF', NULL, NULL, NULL),
    (124, 'NP', '0001', '00000021', 'X', '2024-07-20', '1.3.01', 100, '   1', '   1', 0, '   1', 'RI', NULL, NULL, NULL),
    (125, 'RM', '0001', '00000034', 'R', '2024-07-21', '1.3.01', 100, '   1', '   1', 0, '   1', 'RI', 'NP',
     '000100000021X', 0),
    (126, 'RM', '0001', '00000035', 'R', '2024-07-21', '1.3.01', 100, '   1', '   1', 0, '   1', 'RI', 'PR',
     '000100000020X', 0),
    (127, 'OT', '0001', '00000051', 'X', '2024-07-21', '1.3.01', 100, '   1', '   1', 0, '   1', 'CF', NULL, NULL, NULL);
INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, DESCRIPCION, CANTIDAD, PRECIO, IMPORTE, IMPORTE_S_IVA,
                            ALICIVA, NRO_LOTE, NRO_SERIE) VALUES
    (120, 1, 'A001', NULL, 1, 100, 100, 100, 10.5, NULL, NULL),
    (121, 1, 'A001', NULL, 1, 100, 100, 100, 10.5, NULL, NULL),
    (122, 1, 'A001', NULL, 2, 100, 200, 100, 21, NULL, NULL),
    (123, 1, 'A001', NULL, 1, 1.234, 1.234, 1, 10.5,
     '|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx', '|1'),
    (123, 2, 'A002', NULL, 1, 100, 100, 100, 0, '|', ''),
    (123, 3, 'B001', NULL, 1, 100, 100, 100, 0, '|L1|L2|L3', NULL),
    (123, 4, 'O''X1', 'D''Angelo', 1, 100, 100, 100, 0, NULL, NULL),
    (124, 1, 'A002', NULL, 1, 1100, 1100, 909.09, 21, NULL, NULL),
    (125, 1, 'A002', NULL, 1, 1100, 1100, 909.09, 21, NULL, NULL),
    (127, 1, 'B001', NULL, 1, 900, 900, 743.80, 21, NULL, NULL);
INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('|', 'NO', 'NINGUNO');
)"_s;

// The titles separate three situations: items of the voucher itself, materials a work order has
// yet to use, and items of the originating order not delivered so far. All three begin with
// "Insumos", which is what the query in seccion looks for in title rows.
const QString TituloUtilizados = u"Insumos - Materiales Utilizados - Productos"_s;
const QString TituloAUtilizar = u"Insumos - Materiales a Utilizar - Productos"_s;
const QString TituloPendientes = u"Insumos - Materiales Utilizados - Productos (Sin Preparacion)"_s;
// Sixty characters, ten more than the lot column takes. The fixture stores it with a leading "|",
// which the printed lot no longer has; the first 50 characters end at the lower-case "n".
const QString Lote60 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwx"_s;

// Gives the cases a reader for the item section and makes sure lumber mode does not leak out of a
// test. The public using-declarations of the base let the prepara functions of the cases, which
// are not members, call setting and name Llamada.
class VoucherItemsTest : public SectionRunTest {
public:
    VoucherItemsTest() : SectionRunTest(Fixture) {}

protected:
    void TearDown() override
    {
        // The flag is global and an ASSERT can leave a test while it is on, so it is switched off
        // here rather than at the end of the test body.
        ModGlobal::gMaderera = false;
        SectionRunTest::TearDown();
    }

    // The item section's rows of the voucher in print order: its titles, items, dispatches and closing row, each
    // as TIPO and the given columns (blanks on the right cut, Null as "NULL").
    std::vector<QStringList> seccion(const QString& tc, const QString& id, const QStringList& columnas)
    {
        // The frame rows have an empty TIPO and the filler rows around a title have "3", so
        // neither is read. A title row of another section is left out by the SECCION condition. A
        // voucher with no item section therefore gives an empty list.
        ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
            u"SELECT TIPO, "_s + columnas.join(u", "_s) + u" FROM AUX_MV_CPTE WHERE USUARIO = '"_s + Estacion
            + u"' AND TC = '"_s + tc + u"' AND IDCOMPROBANTE = '"_s + id
            + u"' AND (TIPO IN ('IN', 'XX', 'ZZ') OR (TIPO = 'M' AND SECCION LIKE 'Insumos%')) ORDER BY ID"_s);
        std::vector<QStringList> out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            // The loop starts at TIPO, so each list is one longer than columnas.
            for (long i = 0; i < rs.Fields().Count(); ++i) {
                const core::Variant v = rs(i).Value();
                // "NULL" and "" stay different in the result: an item column never set reads
                // "NULL", one written as blanks reads "". Cutting the blanks on the right hides
                // the padding of the lot columns, which has a test of its own below.
                fila << (v.isNull() ? u"NULL"_s : core::trimRight(v.toText()));
            }
            out.push_back(fila);
        }
        return out;
    }
};

// One run and the rows it must leave. prepara, if given, runs after the base settings are in place
// and just before the run, so it can change a setting, the lumber flag or the parameters of the
// run for this case alone.
struct Case {
    const char* name;
    QString tc;
    QString id;
    QStringList columnas;
    std::vector<QStringList> filas;
    std::function<void(VoucherItemsTest&, VoucherItemsTest::Llamada&)> prepara = nullptr;
};

// A title, dispatch or closing row: SECCION holds its text, the item columns are not set.
QStringList marca(const QString& tipo, const QStringList& columnas, const QString& seccion)
{
    QStringList fila{tipo};
    for (const QString& columna : columnas)
        fila << (columna == u"SECCION" ? seccion : u"NULL"_s);
    return fila;
}

// Every item case on the demo vouchers: each golden row is TIPO and the case's columns.
TEST_P(VoucherItemsTest, ItemSectionsWriteTheirGoldenRows)
{
    // With a comma as the user's decimal mark the amount texts read "110,50", while COLUMNA17
    // still gives its number as "10.5". Golden rows with both forms show which columns are text
    // made for the user and which hold a number.
    core::FormatLocale coma;
    coma.decimal = u',';
    coma.group = u'.';
    const core::ScopedFormatLocale regional(coma);
    // In the B invoice, A001 is stored at 100,00 without its 10.5 % VAT, so it prints 110,50 and,
    // for three units, 331,50. B001 is stored at 900 with 743,80 as its net amount: the VAT is
    // already inside and the price stays. COLUMNA7 shows the net amount in both cases. The B debit
    // note and the A invoice print their 100,00 unchanged although it equals the net amount.
    const QStringList precios{u"COLUMNA1"_s, u"COLUMNA5"_s, u"COLUMNA6"_s, u"COLUMNA7"_s, u"COLUMNA17"_s};
    // A002 and B001 both carry D-100, yet its XX row appears once, after the first of them.
    // COLUMNA9 is an empty text, not Null, for an item whose lot is a dispatch.
    const QStringList lotes{u"COLUMNA1"_s, u"COLUMNA8"_s, u"COLUMNA9"_s, u"SECCION"_s};
    // COLUMNA16 repeats the description outside lumber mode, and PIEDEPAGINA holds the supplier's
    // code. An item with no such code, like B001, gets an empty text there.
    const QStringList leidos{u"COLUMNA2"_s,  u"COLUMNA3"_s,        u"COLUMNA4"_s,  u"COLUMNA10"_s,  u"COLUMNA12"_s,
                             u"COLUMNA13"_s, u"CANTIDAD_ORIGEN"_s, u"COLUMNA16"_s, u"PIEDEPAGINA"_s};
    // In lumber mode these columns change their meaning: COLUMNA16 takes the unit and COLUMNA17
    // the price of that unit instead of the VAT rate. PIEDEPAGINA is then left Null, not empty,
    // and the golden rows tell the two apart.
    const QStringList maderera{u"COLUMNA16"_s, u"COLUMNA17"_s, u"PIEDEPAGINA"_s};
    // For voucher 123. Its description "D'Angelo" comes out as "DAngelo", while the article code
    // "O'X1" keeps its apostrophe. The price 1.234 is above its net amount of 1, so no VAT is
    // added and it prints as 1,23. The lot "|L1|L2|L3" has no quantities beside it and is printed
    // whole, bars included.
    const QStringList bordes{u"COLUMNA1"_s,  u"COLUMNA2"_s,    u"COLUMNA5"_s, u"COLUMNA8"_s,
                             u"COLUMNA16"_s, u"PIEDEPAGINA"_s, u"SECCION"_s};
    // A pending item has 0 in COLUMNA4, the quantity on the note, and what is still owed in
    // CANTIDAD_ORIGEN. COLUMNA6 follows the owed quantity: 2.5 units at 1100,00 give 2750,00.
    const QStringList pendientes{u"COLUMNA1"_s, u"COLUMNA2"_s,  u"COLUMNA3"_s,        u"COLUMNA4"_s,
                                 u"COLUMNA5"_s, u"COLUMNA6"_s,  u"COLUMNA7"_s,        u"COLUMNA8"_s,
                                 u"COLUMNA9"_s, u"COLUMNA12"_s, u"CANTIDAD_ORIGEN"_s, u"SECCION"_s};
    // For cases where only the presence, order and titles of the rows matter; an item row shows up
    // as Null in SECCION.
    const QStringList solo{u"SECCION"_s};
    // The text of a dispatch row, written under the first item that uses the dispatch.
    const QString despacho100 = u"D-100 - 24001IC04000123K Orig.CHINA"_s;
    // This one has no XX row: the dispatch and its origin go into COLUMNA8 of the item itself, and
    // the closing row carries the plain D-200.
    const QString lote200 = u"D-200 /24001IC04000456M/Orig.BRASIL"_s;
    const QString nulo = u"NULL"_s;
    // Voucher 103B appears several times, each time with other columns, so that a failure points
    // at one group of rules. Two delivery notes mark the limits of the pending section. Note 34
    // delivers the one unit its order asked for, so the title is written with no item under it.
    // Note 35 has no items and comes from a PR voucher, not an NP order, and gives no rows at all,
    // not even that title.
    const Case cases[] = {
        {"B invoice: VAT added where the price leaves it out",
         u"FC"_s,
         u"000100000103B"_s,
         precios,
         {marca(u"M"_s, precios, {}),
          {u"IN"_s, u"A001"_s, u"110,50"_s, u"331,50"_s, u"100,00"_s, u"10.5"_s},
          {u"IN"_s, u"A002"_s, u"1210,00"_s, u"2420,00"_s, u"1000,00"_s, u"21"_s},
          marca(u"XX"_s, precios, {}),
          {u"IN"_s, u"B001"_s, u"900,00"_s, u"900,00"_s, u"743,80"_s, u"21"_s},
          {u"IN"_s, u"A001"_s, u"1032,50"_s, u"1032,50"_s, u"853,31"_s, u"21"_s},
          marca(u"ZZ"_s, precios, {})}},
        {"B invoice: lots kept by quantity, one dispatch row for two items, completed lot, closing row",
         u"FC"_s,
         u"000100000103B"_s,
         lotes,
         {marca(u"M"_s, lotes, TituloUtilizados),
          {u"IN"_s, u"A001"_s, u"L1 L3"_s, u"201"_s, nulo},
          {u"IN"_s, u"A002"_s, u"D-100"_s, u""_s, nulo},
          marca(u"XX"_s, lotes, despacho100),
          {u"IN"_s, u"B001"_s, u"D-100"_s, u""_s, nulo},
          {u"IN"_s, u"A001"_s, lote200, u"1"_s, nulo},
          marca(u"ZZ"_s, lotes, u"L1 L3   D-200"_s)}},
        {"B invoice: the other columns as read, the supplier's code below",
         u"FC"_s,
         u"000100000103B"_s,
         leidos,
         {marca(u"M"_s, leidos, {}),
          {u"IN"_s, u"YERBA MATE 1 KG"_s, u"UN"_s, u"3"_s, u"0"_s, u"2"_s, u"3"_s, u"0"_s, u"YERBA MATE 1 KG"_s,
           u"PRV-YM1"_s},
          {u"IN"_s, u"AZUCAR 1 KG"_s, u"UN"_s, u"2"_s, u"5"_s, u"2"_s, u"2"_s, u"2"_s, u"AZUCAR 1 KG"_s, u"PRV-AZ1"_s},
          marca(u"XX"_s, leidos, {}),
          {u"IN"_s, u"AGUA MINERAL 2 L"_s, u"UN"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"AGUA MINERAL 2 L"_s,
           u""_s},
          {u"IN"_s, u"YERBA MATE 1 KG"_s, u"UN"_s, u"1"_s, u"0"_s, u"2"_s, u"1"_s, u"0"_s, u"YERBA MATE 1 KG"_s,
           u"PRV-YM1"_s},
          marca(u"ZZ"_s, leidos, {})}},
        {"delivered at the counter",
         u"FC"_s,
         u"000100000103B"_s,
         {u"COLUMNA2"_s},
         {{u"M"_s, nulo},
          {u"IN"_s, u"YERBA MATE 1 KG *** ENTREGADO : 1.5 ***"_s},
          {u"IN"_s, u"AZUCAR 1 KG"_s},
          {u"XX"_s, nulo},
          {u"IN"_s, u"AGUA MINERAL 2 L"_s},
          {u"IN"_s, u"YERBA MATE 1 KG"_s},
          {u"ZZ"_s, nulo}},
         [](VoucherItemsTest& t, VoucherItemsTest::Llamada&) { t.setting(u"entregado_mostrador"_s, u"si"_s); }},
        {"lumber mode: unit and its price, no second description, no supplier's code",
         u"FC"_s,
         u"000100000103B"_s,
         maderera,
         {marca(u"M"_s, maderera, {}),
          {u"IN"_s, u"UN"_s, u"100"_s, nulo},
          {u"IN"_s, u"UN"_s, u"1210"_s, nulo},
          marca(u"XX"_s, maderera, {}),
          {u"IN"_s, u"UN"_s, u"900"_s, nulo},
          {u"IN"_s, u"UN"_s, u"1032.5"_s, nulo},
          marca(u"ZZ"_s, maderera, {})},
         [](VoucherItemsTest&, VoucherItemsTest::Llamada&) { ModGlobal::gMaderera = true; }},
        {"proforma of a taxpayer",
         u"FP"_s,
         u"000100000005X"_s,
         precios,
         {marca(u"M"_s, precios, {}), {u"IN"_s, u"A001"_s, u"121,00"_s, u"242,00"_s, u"100,00"_s, u"21"_s}}},
        {"proforma of a consumer",
         u"FP"_s,
         u"000100000006X"_s,
         precios,
         {marca(u"M"_s, precios, {}), {u"IN"_s, u"A001"_s, u"100,00"_s, u"200,00"_s, u"100,00"_s, u"21"_s}}},
        {"proforma without the setting",
         u"FP"_s,
         u"000100000005X"_s,
         precios,
         {marca(u"M"_s, precios, {}), {u"IN"_s, u"A001"_s, u"100,00"_s, u"200,00"_s, u"100,00"_s, u"21"_s}},
         [](VoucherItemsTest& t, VoucherItemsTest::Llamada&) { t.setting(u"RobaIvaProforma"_s, u"NO"_s); }},
        {"B debit note keeps the stored prices",
         u"ND"_s,
         u"000100000009B"_s,
         precios,
         {marca(u"M"_s, precios, {}), {u"IN"_s, u"A001"_s, u"100,00"_s, u"100,00"_s, u"100,00"_s, u"10.5"_s}}},
        {"A invoice keeps the stored prices",
         u"FC"_s,
         u"000100000104A"_s,
         precios,
         {marca(u"M"_s, precios, {}), {u"IN"_s, u"A001"_s, u"100,00"_s, u"100,00"_s, u"100,00"_s, u"10.5"_s}}},
        {"credit note lists its lots joined",
         u"NC"_s,
         u"000100000012B"_s,
         lotes,
         {marca(u"M"_s, lotes, TituloUtilizados),
          {u"IN"_s, u"A002"_s, u"L1 L2"_s, u"11"_s, nulo},
          marca(u"ZZ"_s, lotes, u"L1L2"_s)}},
        {"a long series cut to 50, a lot of \"|\" never looked up, a whole lot without quantities, apostrophes",
         u"FC"_s,
         u"000100000105B"_s,
         bordes,
         {marca(u"M"_s, bordes, TituloUtilizados),
          {u"IN"_s, u"A001"_s, u"YERBA MATE 1 KG"_s, u"1,23"_s, Lote60.left(50), u"YERBA MATE 1 KG"_s, u"PRV-YM1"_s,
           nulo},
          {u"IN"_s, u"A002"_s, u"AZUCAR 1 KG"_s, u"100,00"_s, u"|"_s, u"AZUCAR 1 KG"_s, u"PRV-AZ1"_s, nulo},
          {u"IN"_s, u"B001"_s, u"AGUA MINERAL 2 L"_s, u"100,00"_s, u"|L1|L2|L3"_s, u"AGUA MINERAL 2 L"_s, u""_s, nulo},
          {u"IN"_s, u"O'X1"_s, u"DAngelo"_s, u"100,00"_s, u""_s, u"DAngelo"_s, u""_s, nulo},
          marca(u"ZZ"_s, bordes, Lote60.left(50))}},
        {"a voucher without items", u"PG"_s, u"000100000007X"_s, solo, {}},
        {"a task run",
         u"FC"_s,
         u"000100000103B"_s,
         solo,
         {},
         [](VoucherItemsTest&, VoucherItemsTest::Llamada& l) { l.IdTarea = u"7"_s; }},
        {"a work order's materials are still to use",
         u"OT"_s,
         u"000100000051X"_s,
         solo,
         {{u"M"_s, TituloAUtilizar}, {u"IN"_s, nulo}}},
        {"a delivery note lists what its order still owes",
         u"RM"_s,
         u"000100000033R"_s,
         pendientes,
         {marca(u"M"_s, pendientes, TituloUtilizados),
          {u"IN"_s, u"A001"_s, u"YERBA MATE 1 KG"_s, u"UN"_s, u"3"_s, u"1000,00"_s, u"3000,00"_s, u"826,45"_s, u""_s,
           u""_s, u"0"_s, u"3"_s, nulo},
          marca(u"M"_s, pendientes, TituloPendientes),
          {u"IN"_s, u"A002"_s, u"AZUCAR 1 KG"_s, u"KG"_s, u"0"_s, u"1100,00"_s, u"2750,00"_s, u"909,09"_s, u"P1P2"_s,
           u"11.5"_s, u"2"_s, u"2.5"_s, nulo}}},
        {"RETAIL off: no pending items",
         u"RM"_s,
         u"000100000033R"_s,
         solo,
         {{u"M"_s, TituloUtilizados}, {u"IN"_s, nulo}},
         [](VoucherItemsTest& t, VoucherItemsTest::Llamada&) { t.setting(u"RETAIL"_s, u"NO"_s); }},
        {"an order delivered in full gives its title alone",
         u"RM"_s,
         u"000100000034R"_s,
         solo,
         {{u"M"_s, TituloUtilizados}, {u"IN"_s, nulo}, {u"M"_s, TituloPendientes}}},
        {"a delivery note from a budget", u"RM"_s, u"000100000035R"_s, solo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same settings, because the ones before it may have changed
        // them: "RETAIL off" would otherwise leave the later delivery notes without their pending
        // items. This must come before prepara, or it would undo the case's own change.
        setting(u"entregado_mostrador"_s, u"NO"_s);
        setting(u"RobaIvaProforma"_s, u"SI"_s);
        setting(u"RETAIL"_s, u"si"_s);
        ModGlobal::gMaderera = false;
        Llamada l = comprobante(c.tc, c.id);
        if (c.prepara)
            c.prepara(*this, l);
        l.run();
        const std::vector<QStringList> filas = seccion(c.tc, c.id, c.columnas);
        // Must be fatal: the loop below indexes the golden rows by the position of the rows read,
        // and a different count would run past the end.
        ASSERT_EQ(filas.size(), c.filas.size());
        // Whole rows are compared as one joined text, so a failure prints all the columns of the
        // row and not just the one that differs.
        for (std::size_t i = 0; i < filas.size(); ++i)
            EXPECT_EQ(filas[i].join(u" | "_s).toStdString(), c.filas[i].join(u" | "_s).toStdString()) << "row " << i;
    }
    // Checked once for all cases: none of them, odd lots and apostrophes included, may leave an
    // entry in the error log.
    EXPECT_EQ(registroDeErrores(), u""_s);
}

// Reads the columns directly because seccion cuts the blanks on the right. A short lot such as
// "D-100" has to come back padded to 50 characters.
TEST_P(VoucherItemsTest, LotColumnsHaveExactlyFiftyCharacters)
{
    comprobante(u"FC"_s, u"000100000105B"_s).run();
    comprobante(u"FC"_s, u"000100000103B"_s).run();
    ado::Recordset rs =
        ModGlobal::gDB().gCnn->Execute(u"SELECT COLUMNA8, COLUMNA16 FROM AUX_MV_CPTE WHERE TIPO = 'IN' ORDER BY ID"_s);
    int filas = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++filas) {
        EXPECT_EQ(rs(0L).Value().toText().size(), 50) << rs(0L).Value().toText().toStdString();
        EXPECT_EQ(rs(1L).Value().toText().size(), 50) << rs(1L).Value().toText().toStdString();
    }
    // A run first clears the station's rows unless told to keep them, so these are the four items
    // of the second voucher.
    EXPECT_EQ(filas, 4);
}

// Invoice 103B uses D-100 on two items and gets one dispatch row for them. Here invoice 104A uses
// it too, within the same run. The rule that a dispatch is written once must hold per voucher:
// remembering it for the whole run would leave the second voucher without its row.
TEST_P(VoucherItemsTest, TheSameDispatchOnTwoVouchersGivesEachItsRow)
{
    execute(u"INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE, NRO_LOTE) "
            "VALUES (121, 2, 'B001', 1, 900, 900, 'D-100')"_s);
    Llamada ambos;
    ambos.ListaIdComprobante = u"'000100000103B', '000100000104A'"_s;
    ambos.run();
    // Title, two items, the dispatch row, two more items and the closing row.
    EXPECT_EQ(seccion(u"FC"_s, u"000100000103B"_s, {u"SECCION"_s}).size(), 7u);
    const auto despachos = [&](const QString& id) {
        return scalar(u"SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TIPO = 'XX' AND IDCOMPROBANTE = '"_s + id + u'\'')
            .toInt64();
    };
    EXPECT_EQ(despachos(u"000100000103B"_s), 1);
    EXPECT_EQ(despachos(u"000100000104A"_s), 1);
}

// A failing item row is reported with its own error and left out; the next rows are still written. An error
// left by an earlier statement of the run, or a value too long for its column, shows nothing.
TEST_P(VoucherItemsTest, AFailingItemRowIsShownWithItsErrorAlone)
{
    // A first run without faults finds the positions of the title and item inserts. The settings
    // cache is emptied before it and before each later run, so that all of them read their
    // settings again and the positions stay the same.
    DB_Dll& db = ModGlobal::gDB();
    db.gCnn->statementLog().setEnabled(true);
    ModGlobal::gCfgCache.reset();
    comprobante(u"FP"_s, u"000100000005X"_s).run();
    const long titulo = llamadas({u"INSERT"_s, u"'M'"_s});
    const long item = llamadas({u"INSERT"_s, u"Columna1"_s});
    // A position of -1 means that no such statement was logged, and the faults below would then
    // strike nowhere.
    ASSERT_GT(titulo, 0);
    ASSERT_GT(item, titulo);
    // at is the position of the call to fail, native the error number it fails with, and shown
    // tells whether the user must get a message box for it.
    struct Caso {
        const char* name;
        long at;
        long native;
        bool shown;
    };
    for (const Caso& caso :
         {Caso{"the item row fails", item, 2627, true}, Caso{"the title row failed before", titulo, 2627, false},
          Caso{"the item's value is too long", item, 8152, false}}) {
        SCOPED_TRACE(caso.name);
        const QString texto = u"Falla de prueba "_s + QString::number(caso.native);
        // The box is expected only for the failing item row. The same number 2627 on the earlier
        // title row must not be shown in the item's name, and 8152 on the item itself stays silent
        // too.
        if (caso.shown)
            prompter.expectMsgBox(u""_s, texto).buttons(ui::vbOKOnly).answer(ui::vbOK);
        db.gCnn->statementLog().clear();
        ModGlobal::gCfgCache.reset();
        // One call fails and the ones after it go through again, which is what lets the rest of
        // the run be checked.
        db.gCnn->faultInjector().failAfter(static_cast<int>(caso.at), 1, caso.native, texto);
        comprobante(u"FP"_s, u"000100000005X"_s).run();
        // The voucher has one title and one item. Whichever of the two inserts fails, the other
        // row must still be there.
        EXPECT_EQ(seccion(u"FP"_s, u"000100000005X"_s, {u"SECCION"_s}).size(), 1u) << "one of title and item";
        // The amount in words is that of the voucher's total of 242, and finding it on the last
        // row shows that the steps after the item section were reached.
        EXPECT_EQ(filasDeEstacion().back().letras, u" doscientos cuarenta y dos Pesos con 00/100"_s)
            << "the run went on";
        // All three errors are logged, whether or not a box was shown.
        EXPECT_TRUE(registroDeErrores().contains(texto));
    }
}

// Quantities and amounts of 1 to 4 decimals, and of a thousand and more, keep their value under either decimal
// mark: the numeric columns get the number itself, the amount texts the user's mark.
TEST_P(VoucherItemsTest, NumbersKeepTheirValueUnderEitherDecimalMark)
{
    struct Valor {
        const char16_t* sql;     // as stored, and as a number column reads it back
        const char16_t* importe; // amount text with four decimals, the decimal mark as "@"
    };
    // The values with three decimals are the telling ones. If the "." were taken for the group
    // mark of a user who writes a decimal comma, 1.125 would turn into 1125 and 1234.567 into
    // 1234567. The amount texts have no group mark, so a thousand and more reads "1234@5000".
    const Valor valores[] = {
        {u"1.5", u"1@5000"},
        {u"2.25", u"2@2500"},
        {u"1.125", u"1@1250"},
        {u"12.3456", u"12@3456"},
        {u"1234.5", u"1234@5000"},
        {u"1234.567", u"1234@5670"},
        {u"12345.6789", u"12345@6789"},
    };
    // An A invoice (prices as stored) and an order still owed in full by its delivery note.
    execute(u"INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, "
            u"IDCOMPLEMENTO, MONEDA, CONDICIONIVA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES "
            u"(140, 'FC', '0001', '00000140', 'A', '2024-07-22', '1.3.01', 1, '   1', '   1', 0, '   1', 'RI', NULL, "
            u"NULL, NULL), "
            u"(141, 'NP', '0001', '00000041', 'X', '2024-07-22', '1.3.01', 1, '   1', '   1', 0, '   1', 'RI', NULL, "
            u"NULL, NULL), "
            u"(142, 'RM', '0001', '00000042', 'R', '2024-07-22', '1.3.01', 1, '   1', '   1', 0, '   1', 'RI', 'NP', "
            u"'000100000041X', 0)"_s);
    // Both vouchers get the same items, with one value in every numeric column. Since the VAT rate
    // and IMPORTE_UD are equal, COLUMNA17 must show the same number in lumber mode and outside it.
    // Delivery note 142 gets no items, which leaves its whole order 141 pending.
    int renglon = 0;
    for (const Valor& v : valores) {
        ++renglon;
        const QString n = QString::fromUtf16(v.sql);
        for (int cpte : {140, 141})
            execute(u"INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE, "
                    u"IMPORTE_S_IVA, ALICIVA, CANTIDAD_ORIGEN, IMPORTE_UD) VALUES (%1, %2, 'A001', %3, %3, %3, %3, %3, "
                    u"%3, %3)"_s.arg(cpte)
                        .arg(renglon)
                        .arg(n));
    }
    setting(u"RETAIL"_s, u"SI"_s);
    // Replaces the two decimals of the fixture; with two, 12.3456 could not come back whole from
    // an amount text. The fixture's TearDown clears the value.
    ModGlobal::gCantidadDecimales = u"4"_s;
    const QStringList columnas{u"CANTIDAD_ORIGEN"_s, u"COLUMNA17"_s, u"COLUMNA5"_s, u"COLUMNA6"_s, u"COLUMNA7"_s};
    for (const QChar marca : {u',', u'.'}) {
        core::FormatLocale regional;
        regional.decimal = marca;
        // The group mark is always the other one of the two, so that a number read with the wrong
        // mark changes its value instead of passing by chance.
        regional.group = marca == u',' ? u'.' : u',';
        const core::ScopedFormatLocale usuario(regional);
        for (const bool maderera : {false, true}) {
            SCOPED_TRACE(QString(marca).toStdString() + (maderera ? " lumber" : ""));
            ModGlobal::gMaderera = maderera;
            comprobante(u"FC"_s, u"000100000140A"_s).run();
            std::vector<QStringList> filas = seccion(u"FC"_s, u"000100000140A"_s, columnas);
            // One more than the values: the title comes first, hence the i + 1 below. There is no
            // closing row, as these items have no lots.
            ASSERT_EQ(filas.size(), std::size(valores) + 1);
            for (std::size_t i = 0; i < std::size(valores); ++i) {
                const QString n = QString::fromUtf16(valores[i].sql);
                const QString importe = QString::fromUtf16(valores[i].importe).replace(u'@', marca);
                // For 1.5 under a decimal comma the row is "IN | 1.5 | 1.5 | 1,5000 | 1,5000 |
                // 1,5000". The letter A matters here: a B invoice would add VAT to these prices.
                EXPECT_EQ(filas[i + 1].join(u" | "_s).toStdString(),
                          QStringList({u"IN"_s, n, n, importe, importe, importe}).join(u" | "_s).toStdString());
            }
        }
        // The loop ends with lumber mode on, and the pending items are checked without it.
        ModGlobal::gMaderera = false;
        SCOPED_TRACE(QString(marca).toStdString() + " pending");
        comprobante(u"RM"_s, u"000100000042R"_s).run();
        const std::vector<QStringList> pendientes =
            seccion(u"RM"_s, u"000100000042R"_s, {u"CANTIDAD_ORIGEN"_s, u"COLUMNA4"_s, u"COLUMNA5"_s});
        ASSERT_EQ(pendientes.size(), std::size(valores) + 1);
        for (std::size_t i = 0; i < std::size(valores); ++i) {
            const QString n = QString::fromUtf16(valores[i].sql);
            const QString importe = QString::fromUtf16(valores[i].importe).replace(u'@', marca);
            // The 0 is the quantity on the note. For 12.3456 under a decimal point the row is "IN
            // | 12.3456 | 0 | 12.3456", the owed quantity and then the price text.
            EXPECT_EQ(pendientes[i + 1].join(u" | "_s).toStdString(),
                      QStringList({u"IN"_s, n, u"0"_s, importe}).join(u" | "_s).toStdString());
        }
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

// Each test runs twice, with "SQLite" and with "SQLite3" as its parameter, under the names Sqlite
// and SqliteOdbc.
BRENVAT_PRINT_RUN_BACKENDS(VoucherItemsTest);

} // namespace
