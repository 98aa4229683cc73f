/*
 * Runs report definitions over in-memory tables and compares the printed texts and positions with
 * values worked out by hand or summed from the raw rows. The definitions are XML strings; some
 * hold upper-case placeholders that a test replaces before parsing, so one layout serves several
 * settings. Overrides such as formula values and selections are set on the report before it runs,
 * and the resulting document is read page by page in printing order. Many checks address a text by
 * its index on the page, so adding a band or field to a definition shifts them. The tests cover
 * page breaks, groups, totals, sub-reports, formula errors and the late filling in of the page
 * count.
 */
#include "core/format_locale.h"
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "support/qt_printers.h"
#include "table_provider.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using core::Currency;
using core::Variant;
using report_test::TableProvider;

Report reportFrom(const char* xml)
{
    return Report(readDefinition(QByteArray(xml), QStringLiteral("test"), QString()));
}

// A4 portrait, margins 567: the body runs from 567 to 16838 - 567 - footer.
const char* const PagedXml = R"(<report version="1" name="Paginas">
  <page size="A4" margins="567 567 567 567"/>
  <data tables="T">SELECT n FROM T</data>
  <band kind="report-header" height="600"><text x="0" y="0" w="4000" h="400">TITULO</text></band>
  <band kind="page-header" height="400"><text x="0" y="0" w="2000" h="240">CABECERA</text></band>
  <band kind="detail" height="240"><field x="0" y="0" w="2000" h="240">{T.n}</field></band>
  <band kind="page-footer" height="300"><field x="0" y="0" w="4000" h="240">'Página ' &amp; PageNumber &amp; ' de ' &amp; TotalPageCount</field></band>
  <band kind="report-footer" height="400"><text x="0" y="0" w="2000" h="240">FIN</text></band>
</report>)";

// Values run from 1 to count, so sums are count * (count + 1) / 2. A count of 0 gives a table that
// still has its column but no rows.
DataTable numbers(int count)
{
    DataTable t{{QStringLiteral("n")}, {}, {}};
    for (int i = 1; i <= count; ++i)
        t.rows.append({Variant(i)});
    return t;
}

TEST(Layout, EightyDetailLinesMakeTwoPagesWithHeadersAndFooters)
{
    Report r = reportFrom(PagedXml);
    TableProvider data(numbers(80));
    const Document doc = r.run(data);
    // The size is asserted, not just expected, because the lines below index into the pages and
    // must not run when one is absent.
    ASSERT_EQ(doc.pages.size(), 2u);
    // Page 1: 567 + 600 + 400 = 1567; the footer starts at 16838 - 567 - 300 = 15971: 60 lines fit.
    const QStringList first = doc.pageTexts(0);
    EXPECT_EQ(first.first(), u"TITULO");
    EXPECT_EQ(first.at(1), u"CABECERA");
    EXPECT_EQ(first.at(2), u"1");
    // Two texts come before the details, so row k is at index k + 1. Sixty rows end at 1567 + 60 *
    // 240 = 15967, only 4 above the footer: making a band above them 5 taller would push row 60 to
    // the next page.
    EXPECT_EQ(first.at(61), u"60");
    EXPECT_EQ(first.last(), u"Página 1 de 2");
    const QStringList second = doc.pageTexts(1);
    // The exact list also shows that the title is not repeated on page 2 and that the report
    // footer comes before the page footer.
    EXPECT_EQ(second, (QStringList{u"CABECERA"_qs, u"61"_qs} << [] {
                  QStringList rest;
                  for (int i = 62; i <= 80; ++i)
                      rest << QString::number(i);
                  return rest;
              }() << u"FIN"_qs << u"Página 2 de 2"_qs));
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items) {
            // The footer keeps its place on a part-filled page too: page 2 ends its contents at
            // 567 + 400 + 20 * 240 + 400 = 6167, yet its footer still prints at 15971.
            const bool footer = doc.lines[size_t(item.line)].band == BandKind::PageFooter;
            if (footer)
                EXPECT_EQ(item.rect.top(), 15971);
            else
                EXPECT_LE(item.rect.top() + item.rect.height(), 15971) << item.text.toStdString();
        }
}

// Without rows the bands that do not depend on one still print once, and the page count is 1, not
// 0.
TEST(Layout, EmptyReportStillHasOnePageWithHeaderAndFooter)
{
    Report r = reportFrom(PagedXml);
    TableProvider data(numbers(0));
    const Document doc = r.run(data);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{u"TITULO"_qs, u"CABECERA"_qs, u"FIN"_qs, u"Página 1 de 1"_qs}));
}

TEST(Layout, RollPageIsAsLongAsItsContents)
{
    QByteArray xml(PagedXml);
    // The replacement must match the attributes in the definition letter for letter; otherwise the
    // report would silently stay on A4 and the page checks below would fail.
    xml.replace(R"(size="A4" margins="567 567 567 567")", R"(size="roll80" margins="100 100 100 100")");
    Report r(readDefinition(xml, QStringLiteral("roll"), QString()));
    TableProvider data(numbers(200));
    const Document doc = r.run(data);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Top margin, title, page header, 200 details, report footer, page footer and bottom margin
    // add up to 49900. The footer follows the contents directly, and no page break falls between
    // the rows however many there are.
    EXPECT_EQ(doc.pages[0].height, 100 + 600 + 400 + 200 * 240 + 400 + 300 + 100);
    EXPECT_EQ(doc.setup.width, 4535);
}

// Cash entries: payment method, day (with times), amount, voucher type.
DataTable cashEntries()
{
    // Makes 4 days * 3 methods * 4 rows = 48 rows, with the days descending and the methods out of
    // order, so that a report which does not sort cannot pass. The times differ within a day,
    // which shows whether grouping by day ignores them.
    DataTable t{
        {QStringLiteral("MedioDePago"), QStringLiteral("fecha"), QStringLiteral("importe"), QStringLiteral("tc")},
        {},
        {}};
    // One code has trailing blanks and one is in lower case. Compared by plain character codes,
    // "ch" would sort after "TJ"; the tests expect it first.
    const QString methods[] = {QStringLiteral("TJ"), QStringLiteral("EF  "), QStringLiteral("ch")};
    int k = 0;
    for (int day = 5; day >= 2; --day)
        for (const QString& m : methods)
            for (int i = 0; i < 4; ++i, ++k)
                t.rows.append({Variant(m),
                               Variant(QStringLiteral("2026-03-%1 %2:15:00").arg(day, 2, 10, QChar(u'0')).arg(9 + i)),
                               Variant(Currency::fromRaw(1000 * k + 3333)), Variant(k % 5 == 0 ? u"CBFP" : u"CB")});
    return t;
}

const char* const GroupedXml = R"(<report version="1" name="Caja">
  <data tables="V_COBRANZASPORUSUARIO">SELECT MedioDePago, fecha, importe, tc FROM V_COBRANZASPORUSUARIO</data>
  <formula name="empresa">'Sin nombre'</formula>
  <formula name="TotalDiario">0</formula>
  <group field="{V_COBRANZASPORUSUARIO.MedioDePago}"/>
  <group field="{V_COBRANZASPORUSUARIO.fecha}" by="day"/>
  <total name="PorMedio" field="{V_COBRANZASPORUSUARIO.importe}" reset="group" group="1"/>
  <total name="PorDia" field="{V_COBRANZASPORUSUARIO.importe}" reset="group" group="2"/>
  <total name="Total" field="{V_COBRANZASPORUSUARIO.importe}"/>
  <total name="Cantidad" op="count" field="{V_COBRANZASPORUSUARIO.importe}"/>
  <total name="Promedio" op="average" field="{V_COBRANZASPORUSUARIO.importe}"/>
  <total name="Menor" op="minimum" field="{V_COBRANZASPORUSUARIO.importe}" reset="group" group="1"/>
  <total name="Mayor" op="maximum" field="{V_COBRANZASPORUSUARIO.importe}" reset="group" group="1"/>
  <band kind="report-header" height="300"><field x="0" y="0" w="4000" h="300">{@empresa}</field></band>
  <band kind="group-header" group="1" height="240"><field x="0" y="0" w="4000" h="240">'MEDIO ' &amp; {V_COBRANZASPORUSUARIO.MedioDePago} &amp; ' ' &amp; {#PorMedio}</field></band>
  <band kind="detail" height="240" suppress="{@Resumido} = '-1'"><field x="0" y="0" w="2000" h="240" format="dd/mm/yyyy">{V_COBRANZASPORUSUARIO.fecha}</field><field x="2000" y="0" w="2000" h="240" format="0.00" align="right">{V_COBRANZASPORUSUARIO.importe}</field></band>
  <band kind="group-footer" group="2" height="240" suppress="{@TotalDiario} = 0"><field x="0" y="0" w="4000" h="240">'DIA ' &amp; {#PorDia}</field></band>
  <band kind="group-footer" group="1" height="240"><field x="0" y="0" w="4000" h="240">'SUBTOTAL ' &amp; {#PorMedio} &amp; ' ' &amp; {#Menor} &amp; '..' &amp; {#Mayor}</field></band>
  <band kind="report-footer" height="240"><field x="0" y="0" w="6000" h="240">'TOTAL ' &amp; {#Total} &amp; ' ' &amp; {#Cantidad} &amp; ' ' &amp; {#Promedio}</field></band>
  <formula name="Resumido">'0'</formula>
</report>)";

// Gathers matching texts over all pages in printing order, so a check does not depend on where the
// pages break. The prefix is case-sensitive and should end in its blank.
QStringList textsStartingWith(const Document& doc, const QString& prefix)
{
    QStringList out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const QString& t : doc.pageTexts(int(p)))
            if (t.startsWith(prefix))
                out << t;
    return out;
}

TEST(Layout, GroupsSortAndTotalExactly)
{
    // The expected date 02/03/2026 depends on the date format in force, so the locale is set
    // before the report runs.
    const core::FormatLocale plain{}; // dd/mm/yyyy with "/"
    const core::ScopedFormatLocale locale{plain};
    Report r = reportFrom(GroupedXml);
    r.setFormula(QStringLiteral("empresa = 'O'Brien SA'"));
    // The definition suppresses the day footers while this formula is 0, so the value -1 makes
    // them print.
    r.setFormula(QStringLiteral("TotalDiario=-1"));
    const DataTable table = cashEntries();
    TableProvider data(table);
    const Document doc = r.run(data);

    // Expected sums from the raw rows, per method and per method and day.
    std::map<QString, Currency> byMethod;
    // The key is the method and the first ten characters of the timestamp. Dates written year
    // first sort as text in calendar order, so walking the map gives the days as the report should
    // print them.
    std::map<std::pair<QString, QString>, Currency> byDay;
    Currency total;
    for (const auto& row : table.rows) {
        // Trimming and upper-casing make the map sort the codes as the report is expected to: CH,
        // EF, TJ.
        const QString m = row[0].toText().trimmed().toUpper();
        byMethod[m] += row[2].toCurrency();
        byDay[{m, row[1].toText().left(10)}] += row[2].toCurrency();
        total += row[2].toCurrency();
    }
    QStringList expectedSubtotals, expectedDays;
    Currency sumOfSubtotals;
    for (const auto& [m, sum] : byMethod) { // CH, EF, TJ: the order the groups print in
        expectedSubtotals << QStringLiteral("SUBTOTAL ") + sum.toString();
        sumOfSubtotals += sum;
        for (const auto& [key, daySum] : byDay)
            if (key.first == m)
                expectedDays << QStringLiteral("DIA ") + daySum.toString();
    }
    // Only the word and the sum are kept for this comparison, since the same line goes on with the
    // smallest and largest amounts.
    QStringList subtotals = textsStartingWith(doc, QStringLiteral("SUBTOTAL "));
    for (QString& s : subtotals)
        s = s.section(u' ', 0, 1);
    EXPECT_EQ(subtotals, expectedSubtotals);
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("DIA ")), expectedDays);
    // Exact equality is possible because the amounts are fixed-point values; sums of binary
    // fractions could differ in the last digits.
    EXPECT_EQ(sumOfSubtotals, total);
    // The raw amounts add up to 1287984 ten-thousandths, so the line shows 128.7984, the count 48,
    // and the average 128.7984 / 48 = 2.6833, which comes out even. Comparing with a list of one
    // also proves that the line prints once.
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("TOTAL ")),
              QStringList{QStringLiteral("TOTAL %1 48 %2").arg(total.toString(), (total / 48).toString())});
    // Headers show their group's total before its lines; min and max per group.
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("MEDIO ")).first(),
              QStringLiteral("MEDIO ch ") + byMethod[QStringLiteral("CH")].toString());
    // CH rows have k from 8 to 47. The smallest is 8 * 1000 + 3333 = 11333 and the largest 47 *
    // 1000 + 3333 = 50333, shown with four decimals.
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("SUBTOTAL ")).first().section(u' ', 2), u"1.1333..5.0333");
    // The title keeps the quote that its caller did not double.
    EXPECT_EQ(doc.pageTexts(0).first(), u"O'Brien SA");
    // Details within a day keep the source order; days ascend.
    EXPECT_EQ(doc.pageTexts(0).at(2), u"02/03/2026");
}

// Suppressing a band hides its output but not its rows: the count at the end is still 48 although
// no detail prints.
TEST(Layout, SuppressedDetailsStillCountInTotals)
{
    Report r = reportFrom(GroupedXml);
    r.setFormula(QStringLiteral("Resumido='-1'"));
    TableProvider data(cashEntries());
    const Document doc = r.run(data);
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("DIA ")), QStringList()); // TotalDiario stays 0
    int details = 0;
    // Each comparison adds 0 or 1, which counts the detail lines. A suppressed band must leave no
    // line in the document at all, not even an empty one.
    for (const PrintedLine& l : doc.lines)
        details += l.band == BandKind::Detail;
    EXPECT_EQ(details, 0);
    EXPECT_TRUE(textsStartingWith(doc, QStringLiteral("TOTAL ")).first().contains(u" 48 "));
}

TEST(Layout, InMemorySelectionWithPaddedAndLowerCaseCodes)
{
    Report r = reportFrom(GroupedXml);
    // With push-down off, the report itself applies the selection to the fetched rows, which is
    // where codes must match in spite of padding and case: 'ef' finds "EF  " and 'CH' finds "ch".
    // The table name in the selection is also spelled in two ways on purpose.
    r.setPushDown(false);
    r.setSelection(QStringLiteral(
        "{V_COBRANZASPORUSUARIO.fecha} >= Date(2026,3,3) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2026,3,4)"
        " and ( {V_CobranzasPorUsuario.MedioDePago} = 'ef'  OR {V_CobranzasPorUsuario.MedioDePago} = 'CH' )"
        " and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )"));
    TableProvider data(cashEntries());
    const Document doc = r.run(data);
    EXPECT_EQ(data.queries.size(), 1u);
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("MEDIO ")).size(), 2);
    // Day 3 holds k = 24 to 35, and EF and CH are k = 28 to 35. Of these eight rows, 30 and 35 are
    // multiples of 5 and carry CBFP, so six remain.
    EXPECT_TRUE(textsStartingWith(doc, QStringLiteral("TOTAL ")).first().contains(u" 6 "))
        << doc.pageTexts(0).join(u'|').toStdString();
}

TEST(Layout, UnknownFieldInSelectionIsAnError)
{
    Report r = reportFrom(GroupedXml);
    // Keeps the selection in the report's own evaluation, so the unknown field is found there and
    // raises the formula error checked below.
    r.setPushDown(false);
    r.setSelection(QStringLiteral("{V_COBRANZASPORUSUARIO.NoExiste} = 1"));
    TableProvider data(cashEntries());
    try {
        r.run(data);
        // Reached only if no error was thrown. FAIL records the failure and returns from the test;
        // it throws nothing that the handler below could catch.
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), FormulaRunError);
        EXPECT_TRUE(e.description().contains(u"NoExiste"));
    }
}

const char* const CarriedXml = R"(<report version="1" name="Transporte">
  <data tables="T">SELECT n FROM T</data>
  <total name="Pagina" field="{T.n}" reset="page"/>
  <total name="Acumulado" field="{T.n}" running="true"/>
  <total name="Total" field="{T.n}"/>
  <band kind="page-header" height="300"><field x="0" y="0" w="3000" h="240">'TRANSPORTE ' &amp; {#Acumulado}</field></band>
  <band kind="detail" height="1000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band>
  <band kind="page-footer" height="300"><field x="0" y="0" w="3000" h="240">'PAGINA ' &amp; {#Pagina} &amp; ' ACUMULADO ' &amp; {#Acumulado}</field></band>
  <band kind="report-footer" height="300"><field x="0" y="0" w="3000" h="240">'TOTAL ' &amp; {#Total}</field></band>
</report>)";

// At 15 rows a page the pages sum to 120, 345 and 355. Page 2 must therefore open with 120 carried
// forward and close with 345 for itself and 465 accumulated.
TEST(Layout, PageSubtotalsAndCarriedForwardAddUp)
{
    Report r = reportFrom(CarriedXml);
    TableProvider data(numbers(40));
    const Document doc = r.run(data);
    ASSERT_GT(doc.pages.size(), 2u);
    long long carried = 0, sumOfPages = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = doc.pageTexts(int(p));
        // The header shows the running total as it stood before the page's first row, so it is
        // compared before this page's sum is added. On page 1 that is 0.
        EXPECT_EQ(texts.first(), QStringLiteral("TRANSPORTE %1").arg(carried));
        long long page = 0;
        // Only the details print a bare number; the other bands print a word, a blank and a value.
        // A text without a blank is therefore a row.
        for (const QString& t : texts)
            if (!t.contains(u' '))
                page += t.toLongLong();
        sumOfPages += page;
        carried += page;
        EXPECT_EQ(texts.last(), QStringLiteral("PAGINA %1 ACUMULADO %2").arg(page).arg(carried));
    }
    // Page totals must cover each row exactly once. A row counted on both sides of a page break
    // would push the sum above 820.
    EXPECT_EQ(sumOfPages, 40 * 41 / 2);
    EXPECT_EQ(textsStartingWith(doc, QStringLiteral("TOTAL ")), QStringList{QStringLiteral("TOTAL 820")});
}

const char* const KeepXml = R"(<report version="1" name="Grupos">
  <data tables="T">SELECT g, n FROM T</data>
  <group field="{T.g}" keep-together="KEEP" repeat-header="REPEAT"/>
  <band kind="page-header" height="300"><text x="0" y="0" w="2000" h="240">CABECERA</text></band>
  <band kind="group-header" group="1" height="300"><field x="0" y="0" w="2000" h="240">'GRUPO ' &amp; {T.g}</field></band>
  <band kind="detail" height="1000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band>
</report>)";

// Takes the number of rows for each group: {8, 10} gives eight rows of G1 and ten of G2. The
// second column counts on across groups, so no two rows print the same number.
DataTable groupsOf(const std::vector<int>& sizes)
{
    DataTable t{{QStringLiteral("g"), QStringLiteral("n")}, {}, {}};
    int n = 0;
    for (size_t g = 0; g < sizes.size(); ++g)
        for (int i = 0; i < sizes[g]; ++i)
            t.rows.append({Variant(QStringLiteral("G%1").arg(g + 1)), Variant(++n)});
    return t;
}

Report keepReport(bool keep, bool repeat)
{
    QByteArray xml(KeepXml);
    // Both placeholders must be replaced before the definition is read. The match is
    // case-sensitive, so the lower-case attribute names keep-together and repeat-header are left
    // alone.
    xml.replace("KEEP", keep ? "true" : "false").replace("REPEAT", repeat ? "true" : "false");
    return Report(readDefinition(xml, QStringLiteral("keep"), QString()));
}

TEST(Layout, GroupKeptTogetherStartsOnNewPageWhenItFitsThere)
{
    // Body per page: 16838 - 2*567 - 300 = 15404; detail 1000: a group of 10 needs 10300.
    Report kept = keepReport(true, false);
    // Group 1 takes 300 + 8 * 1000 = 8300 and leaves 7104, less than the 10300 that group 2 needs.
    // A fresh page has 15404, so moving the group helps.
    TableProvider data(groupsOf({8, 10}));
    const Document doc = kept.run(data);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pageTexts(1).at(1), u"GRUPO G2");

    // Control run on equal data: without keeping together, the second group starts in the space
    // left on page 1, so the break above comes from the attribute alone.
    Report loose = keepReport(false, false);
    TableProvider again(groupsOf({8, 10}));
    const Document looseDoc = loose.run(again);
    EXPECT_TRUE(looseDoc.pageTexts(0).contains(u"GRUPO G2"));
}

// With the header repeated, 15404 - 300 = 15104 holds fifteen details a page, so forty rows spread
// as 15, 15 and 10. The group header must follow the page header each time.
TEST(Layout, GroupHeaderRepeatsOnEachPageItRunsOnto)
{
    Report r = keepReport(false, true);
    TableProvider data(groupsOf({40}));
    const Document doc = r.run(data);
    ASSERT_EQ(doc.pages.size(), 3u);
    for (size_t p = 0; p < doc.pages.size(); ++p)
        EXPECT_EQ(doc.pageTexts(int(p)).mid(0, 2), (QStringList{u"CABECERA"_qs, u"GRUPO G1"_qs})) << p;
}

TEST(Layout, GroupHeaderIsNotLeftAloneAtPageFoot)
{
    // Fifteen details of 1000 fill 15000 of 15404 after a 300 header: the next header needs 1300.
    Report r = keepReport(false, false);
    // Group 1 takes 300 + 14 * 1000 = 14300 and leaves 1104. The next header alone would fit in
    // that, but not together with its first detail, so both move to page 2 even with keep-together
    // off.
    TableProvider data(groupsOf({14, 2}));
    const Document doc = r.run(data);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pageTexts(1).at(1), u"GRUPO G2");
}

const char* const SubreportXml = R"(<report version="1" name="Comprobantes">
  <data tables="C">SELECT id, numero FROM CPTE</data>
  <band kind="detail" height="300">
    <field x="0" y="0" w="3000" h="240">'Comprobante ' &amp; {C.numero}</field>
    <subreport x="500" y="300" w="6000" h="240" name="Items"/>
  </band>
  <subreport name="Items">
    <data tables="I">SELECT id, articulo, importe FROM ITEMS</data>
    <link main="{C.id}" sub="{I.id}"/>
    <total name="Suma" field="{I.importe}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{I.articulo}</field></band>
    <band kind="report-footer" height="240"><field x="0" y="0" w="3000" h="240">'Items ' &amp; {#Suma}</field></band>
  </subreport>
</report>)";

TEST(Layout, SubreportPrintsTheLinkedRowsUnderEachMainRow)
{
    Report r(readDefinition(QByteArray(SubreportXml), QStringLiteral("sub"), QString()));
    DataTable vouchers{{QStringLiteral("id"), QStringLiteral("numero")}, {}, {}};
    vouchers.rows = {{Variant(1), Variant(u"A-1")}, {Variant(2), Variant(u"A-2")}};
    DataTable items{{QStringLiteral("id"), QStringLiteral("articulo"), QStringLiteral("importe")}, {}, {}};
    // The rows of voucher 1 are split around the row of voucher 2, so the expected order shows
    // that rows are picked by the link and keep their source order.
    items.rows = {{Variant(1), Variant(u"Yerba"), Variant(Currency::fromInteger(3))},
                  {Variant(2), Variant(u"Mate"), Variant(Currency::fromInteger(10))},
                  {Variant(1), Variant(u"Azucar"), Variant(Currency::fromInteger(2))}};
    TableProvider data(vouchers);
    // The name is the table in the sub-report's own SELECT, so that query gets these rows while
    // the main one gets the vouchers.
    data.add(QStringLiteral("ITEMS"), items);
    const Document doc = r.run(data);
    // The sub-report's total starts afresh for each main row: 3 + 2 = 5 for the first and 10 for
    // the second, where a total carried over would show 15.
    EXPECT_EQ(doc.pageTexts(0),
              (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs, u"Azucar"_qs, u"Items 5"_qs, u"Comprobante A-2"_qs,
                           u"Mate"_qs, u"Items 10"_qs}));
    // The sub-report's lines sit at its object's left edge, below the main line.
    for (const PageItem& item : doc.pages[0].items) {
        if (item.text == u"Yerba") {
            // The page margin of 567 plus the sub-report object's x of 500; the field inside it
            // has x = 0.
            EXPECT_EQ(item.rect.left(), 567 + 500);
        }
    }
}

// Formulas a and b refer to each other. The run must end with an error that says so, instead of
// recursing until the stack is used up.
TEST(Layout, FormulaErrorsAreReportedNotLooped)
{
    const QByteArray xml(R"(<report version="1" name="F"><data tables="T">SELECT n FROM T</data>
        <formula name="a">{@b} &amp; 'x'</formula><formula name="b">{@a}</formula>
        <band kind="detail" height="240"><field x="0" y="0" w="10" h="10">{@a}</field></band></report>)");
    Report r(readDefinition(xml, QStringLiteral("f"), QString()));
    r.setFormula(QStringLiteral("NoExiste = 'x'")); // ignored
    TableProvider data(numbers(1));
    try {
        r.run(data);
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), FormulaRunError);
        EXPECT_TRUE(e.description().contains(u"se usa a sí misma")) << e.what();
    }
    // The same report is used again after its failed run. A constant for b ends the cycle, and a
    // then gives 'fin' & 'x' = "finx".
    r.setFormula(QStringLiteral("b = 'fin'"));
    EXPECT_EQ(r.run(data).pageTexts(0), QStringList{u"finx"_qs});
    // A value that cannot be parsed is refused when it is set, not later during the run. It begins
    // with a quote but does not end with one, so it does not count as quoted text.
    EXPECT_THROW(r.setFormula(QStringLiteral("b = 'a' +* 1")), core::VbError);
}

// What a caller hands over between single quotes prints as written, whatever it holds.
TEST(Layout, QuotedFormulaValuesAreDataNeverCode)
{
    const QByteArray xml(
        R"(<report version="1" name="F"><data tables="TA_USUARIOS">SELECT nombre, PASSWORD FROM TA_USUARIOS</data>
        <formula name="empresa">'Sin nombre'</formula><formula name="TotalDiario">0</formula>
        <band kind="detail" height="240"><field x="0" y="0" w="10" h="10">{@empresa}</field>
        <field x="0" y="0" w="10" h="10">{@TotalDiario}</field></band></report>)");
    // One case: the assignment exactly as a caller passes it, and the text that must come out of
    // the field it sets.
    struct Row {
        const char* name;
        const char16_t* assigned;
        const char16_t* printed;
    };
    // For the quoted cases the expected text is what lies between the first and the last quote,
    // unchanged. In the "paren" case the second quote is therefore part of the text and not its
    // end. The last case has no quotes and is a plain number for the other formula.
    const Row rows[] = {
        {"column_injection", u"empresa = 'x' & {TA_USUARIOS.PASSWORD} & '", u"x' & {TA_USUARIOS.PASSWORD} & "},
        {"or_injection", u"empresa = 'x' OR '1'='1'", u"x' OR '1'='1"},
        {"statement", u"empresa = 'x'; DELETE FROM TA_CONFIG_FORM; --'", u"x'; DELETE FROM TA_CONFIG_FORM; --"},
        {"paren", u"empresa = '' ) OR 1=1 --'", u"' ) OR 1=1 --"},
        {"apostrophe", u"empresa = 'O'Brien SA'", u"O'Brien SA"},
        {"brackets_and_quotes", u"empresa = '[x] \"y\"'", u"[x] \"y\""},
        {"line_break", u"empresa = 'a\r\nb'", u"a\r\nb"},
        {"number", u"TotalDiario=-1", u"-1"},
    };
    for (const Row& row : rows) {
        // Each case gets a new report, so an assignment made for one cannot show in the next.
        Report r(readDefinition(xml, QStringLiteral("f"), QString()));
        r.setFormula(QString::fromUtf16(row.assigned));
        TableProvider data(DataTable{{QStringLiteral("nombre"), QStringLiteral("PASSWORD")},
                                     {{Variant(u"ANA"_qs), Variant(u"secreto"_qs)}},
                                     {}});
        const QStringList texts = r.run(data).pageTexts(0);
        // The numeric case changes only the total and the others only the name, so the untouched
        // formula must keep its default. Comparing through a string_view compares the characters,
        // not the pointers.
        const QString expectedTotal = row.name == std::string_view("number") ? u"-1"_qs : u"0"_qs;
        const QString expectedName =
            row.name == std::string_view("number") ? u"Sin nombre"_qs : QString::fromUtf16(row.printed);
        // The list must match in full, so a column reference inside a quoted value has to print as
        // its own letters. Had it been evaluated, the row's "secreto" would appear here.
        EXPECT_EQ(texts, (QStringList{expectedName, expectedTotal})) << row.name;
        // The value survives the saved form of the assignments.
        Report again(readDefinition(xml, QStringLiteral("f"), QString()));
        // The assignments are carried over to a fresh report with the same definition, which must
        // print the same. Values with inner quotes or line breaks would show a loss in either
        // direction.
        for (const QString& a : r.formulaAssignments())
            again.restoreFormula(a);
        EXPECT_EQ(again.run(data).pageTexts(0), texts) << row.name;
    }
}

} // namespace
} // namespace report

namespace report {
namespace {

// The page count filled in after the pages are known must show with the state of its own page:
// its page number, the page's running totals, the row it printed at.
const char* const PageCountXml = R"(<report version="1" name="Paginas">
  <data tables="T">SELECT n FROM T</data>
  <formula name="dePaginas">' de ' &amp; TotalPageCount</formula>
  <total name="Pagina" field="{T.n}" reset="page"/>
  <band kind="detail" height="1000"><field x="0" y="0" w="2000" h="240">{T.n}</field></band>
  <band kind="page-footer" height="300"><field x="0" y="0" w="6000" h="240">'P' &amp; PageNumber &amp; {@dePaginas} &amp; ' suma ' &amp; {#Pagina} &amp; ' ultimo ' &amp; {T.n}</field></band>
  <band kind="report-footer" height="300"><field x="0" y="0" w="4000" h="240" GROW>'Fin de ' &amp; TotalPageCount</field></band>
</report>)";

// The footer reaches the page count through a formula, not directly, so its text must be completed
// late while its other values stay those of its own page. By the end of the run the last row is 40
// and the last page sum 355; neither may leak into the footers of pages 1 and 2.
TEST(Layout, PageCountShowsWithTheStateOfItsOwnPage)
{
    // 16838 - 2 * 567 - 300 = 15404 of body: fifteen rows of 1000 a page. A growing object that
    // shows the count lays the report out twice; the footers come out the same either way.
    std::vector<QStringList> footers;
    for (const bool grow : {false, true}) {
        QByteArray xml(PageCountXml);
        // The placeholder stands where an attribute may go, so replacing it with nothing still
        // leaves valid XML.
        xml.replace("GROW", grow ? R"(grow="true")" : "");
        Report r(readDefinition(xml, QStringLiteral("paginas"), QString()));
        TableProvider data(numbers(40));
        const Document doc = r.run(data);
        ASSERT_EQ(doc.pages.size(), 3u);
        // Fifteen rows give 1 + ... + 15 = 120, the next fifteen 345, and the last ten 355. For
        // the first two pages the row number at the end is not fixed here; it is only compared
        // between the two runs.
        EXPECT_TRUE(doc.pageTexts(0).last().startsWith(u"P1 de 3 suma 120 ultimo ")) << grow;
        EXPECT_TRUE(doc.pageTexts(1).last().startsWith(u"P2 de 3 suma 345 ultimo ")) << grow;
        EXPECT_EQ(doc.pageTexts(2).last(), u"P3 de 3 suma 355 ultimo 40") << grow;
        EXPECT_TRUE(doc.pageTexts(2).contains(u"Fin de 3")) << grow;
        // Only pages 1 and 2 are stored, because the last footer is already checked in full above.
        footers.push_back({doc.pageTexts(0).last(), doc.pageTexts(1).last()});
    }
    EXPECT_EQ(footers[0], footers[1]);
}

} // namespace
} // namespace report
