/*
 * Checks that a summary report prints the same whether the database groups and adds the rows or
 * the program reads every row. A cash report runs with push-down on and off, both printouts are
 * turned into lists of items and compared, and the recorded SQL tells which way was taken. Further
 * tests replay recorded queries and refuse the grouped one. The last part needs no database: it
 * asks which report definitions may be grouped at all, and by which columns.
 */
#include "platform/ado/backend_fixture.h"
#include "platform/ado/demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "platform/report/saved_document.h"
#include "platform/report/summary_query.h"
#include "support/qt_printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// Everything a page shows: position, text and the value behind it (what spreadsheets get).
QStringList printedItems(const Document& doc)
{
    // Text and value are filled in by one call, which replaces both places in a single pass; a
    // printed text that itself contains a percent sign and a digit is therefore left alone.
    QStringList out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const PageItem& item : doc.pages[p].items)
            out << u"%1 %2,%3 %4x%5 %6 [%7]"_s.arg(p)
                       .arg(item.rect.x())
                       .arg(item.rect.y())
                       .arg(item.rect.width())
                       .arg(item.rect.height())
                       .arg(item.text, item.value.isNull() ? u"null"_s : item.value.toText());
    return out;
}

// The first item the two printouts show differently, as "position: one | other"; empty when they agree.
QString firstDifference(const QStringList& a, const QStringList& b)
{
    // Runs to the end of the longer list. A missing item reads as (none), so a printout that stops
    // early differs as well: with 3 and 4 items the answer starts with 3.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i, u"(none)"_s), y = b.value(i, u"(none)"_s);
        if (x != y)
            return u"%1: %2 | %3"_s.arg(i).arg(x, y);
    }
    // Callers compare the result with an empty QString, so that a failure shows the first
    // difference instead of two whole printouts.
    return {};
}

struct SummaryRun {
    const char* name;
    // Becomes a text in the report's formula, while totalDiario below becomes a number.
    const char* resumido;
    const char* totalDiario;
    QString selection;
    bool grouped; // the database groups the rows
};

// A half-open range, so the last second of 31 December 2024 is inside and midnight of 1 January
// 2025 is not.
const QString Year =
    u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,1,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2025,1,1)"_s;

// The methods are written 'ef' and 'TJ  ' so that the database has to ignore case and trailing
// blanks as the program does. The collections case is not grouped because its IN text is tested in
// memory and needs the single rows. The detail case is not grouped because it prints them.
std::vector<SummaryRun> summaryRuns()
{
    // Begins with AND and is only usable after another condition.
    const QString desk =
        u" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND {V_COBRANZASPORUSUARIO.IdCajas} = '   1'"_s;
    return {
        {"summary_year", "-1", "0", Year, true},
        {"summary_year_with_daily_totals", "-1", "-1", Year, true},
        {"summary_desk", "-1", "-1", Year + desk, true},
        {"summary_methods", "-1", "0",
         Year + u" and ( {V_CobranzasPorUsuario.MedioDePago} = 'ef' OR {V_CobranzasPorUsuario.MedioDePago} = 'TJ  ')"_s,
         true},
        {"summary_without_selection", "-1", "-1", QString(), true},
        {"summary_only_collections_tests_rows_in_memory", "-1", "0",
         Year + u" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')"_s, false},
        {"detail", "0", "-1", Year, false},
    };
}

class SummaryTest : public BackendTest {
protected:
    // Every test starts from the demo data plus five entries that summaries easily get wrong. The
    // one at 23:59:59 on 30 June must still count for that day, and the one of desk 2 must not
    // reach the totals of desk 1.
    void SetUp() override
    {
        BackendTest::SetUp();
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
        // Days with one side only, a desk of its own, a day at its last second.
        insert(
            u"(900, 1, '1.1.01', '2024-05-03 00:00:00', 'CB', '0001', '00000900', 'X', 'D', 700, 'a', '   1', '   1'),"
            "(900, 2, '1.1.01', '2024-05-03 00:00:00', 'CB', '0001', '00000900', 'X', 'D', 1200, 'b', '   1', '   1'),"
            "(901, 1, '1.1.02', '2024-05-03 00:00:00', 'CB', '0001', '00000901', 'X', 'H', 1234567, 'c', '   2', '   1'),"
            "(902, 1, '1.1.03', '2024-06-30 23:59:59', 'CBFP', '0001', '00000902', 'X', 'D', 7, 'd', '   1', '   1'),"
            "(903, 1, '1.1.01', '2024-05-03 00:00:00', 'CB', '0001', '00000903', 'X', 'H', 3333, 'e', '   1', '   1')"_s);
    }

    // Takes one or more bracketed rows separated by commas, with 13 values each in the order of
    // the columns named here.
    void insert(const QString& values)
    {
        cnn.Execute(u"INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, "
                    "[DEBE-HABER], IMPORTE, DETALLE, IDCAJAS, UNEGOCIO) VALUES "_s
                    + values);
    }

    // Whether the rows laid out were the database's groups (the last query is the one that gave them).
    static bool groupedByTheDatabase(const std::vector<RecordedQuery>& queries)
    {
        // Only the last query counts, since a grouped query may have been tried and given up
        // before it. The check for an empty list must come first.
        return !queries.empty() && queries.back().sql.contains(u" GROUP BY "_s);
    }

    // Row by row on the embedded back end, over the same database file.
    Document everyRowEmbedded(const SummaryRun& c)
    {
        // Takes the longest run without an equals sign or semicolon that ends in .db: from
        // Source=/tmp/x.db;Mode=1 it would take /tmp/x.db.
        const QString file = QRegularExpression(u"[^=;]*\\.db"_s).match(connectionString).captured();
        ado::Connection embedded;
        // The first back end of the list is taken as the embedded one, so the order of that list
        // matters here.
        embedded.Open(allBackends().front().connectionString(file));
        return run(c, false, nullptr, &embedded);
    }

    // Loads the report anew for each run and sets its selection and three formulas. With the
    // values -1 and -1 the formulas read Resumido='-1', a text, and TotalDiario=-1, a number.
    static Report cashReport(const SummaryRun& c)
    {
        Report r = Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_CobrVdor.rpt"));
        r.setSelection(c.selection);
        r.setFormula(u"empresa = 'Empresa'"_s);
        r.setFormula(u"Resumido='"_s + QString::fromLatin1(c.resumido) + u'\'');
        r.setFormula(u"TotalDiario="_s + QString::fromLatin1(c.totalDiario));
        return r;
    }

    // Runs one case and returns the printout. The fixture's connection is used unless another is
    // given, and push-down false gives the reference in which every row is read.
    Document run(const SummaryRun& c, bool pushDown, std::vector<RecordedQuery>* queries = nullptr,
                 ado::Connection* on = nullptr)
    {
        Report r = cashReport(c);
        r.setPushDown(pushDown);
        AdoProvider ado(on ? *on : cnn);
        RecordingProvider recording(ado);
        Document doc = r.run(recording);
        // The recorder ends with this function, so its queries are copied out.
        if (queries)
            *queries = recording.queries();
        return doc;
    }
};

TEST_P(SummaryTest, GroupedInTheDatabasePrintsWhatEveryRowPrints)
{
    // Each case is printed both ways, and the way really taken is checked too; otherwise a report
    // that never grouped would pass by comparing one method with itself.
    for (const SummaryRun& c : summaryRuns()) {
        std::vector<RecordedQuery> queries;
        const QStringList grouped = printedItems(run(c, true, &queries));
        const QStringList reference = printedItems(run(c, false));
        EXPECT_EQ(firstDifference(grouped, reference), QString()) << c.name;
        // Two empty printouts would also agree, so the reference must have some content.
        EXPECT_GT(reference.size(), 20) << c.name;
        EXPECT_EQ(groupedByTheDatabase(queries), c.grouped) << c.name;
    }
}

TEST_P(SummaryTest, RowsThatDifferWithinOneGroupAreLaidOutOneByOne)
{
    // The day's footer shows the date and hour of the day's last entry, which only every row tells.
    insert(u"(904, 1, '1.1.01', '2024-05-07 09:15:00', 'CB', '0001', '00000904', 'X', 'D', 10, 'f', '   1', '   1'),"
           "(905, 1, '1.1.01', '2024-05-07 18:40:00', 'CB', '0001', '00000905', 'X', 'D', 20, 'g', '   1', '   1'),"
           "(906, 1, '1.1.01', '2024-05-07 12:00:00', 'CB', '0001', '00000906', 'X', 'H', 5, 'h', '   1', '   1')"_s);
    // Entry 906 comes last but its hour, 12:00, lies between the other two. Neither the earliest
    // nor the latest hour of the group would give the right footer, so the rows cannot be replaced
    // by one group.
    const SummaryRun c{"hours", "-1", "-1", Year, false};
    std::vector<RecordedQuery> queries;
    const QStringList printed = printedItems(run(c, true, &queries));
    // Push-down was on, yet the rows laid out must have come from a query without GROUP BY.
    EXPECT_FALSE(groupedByTheDatabase(queries));
    EXPECT_EQ(firstDifference(printed, printedItems(run(c, false))), QString());
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const QString& item) { return item.endsWith(u"[07/05/2024 12:00:00]"_s); }));
    // Without the day's footer the days are not kept apart, and the hours do not matter.
    const SummaryRun methodsOnly{"hours_without_days", "-1", "0", Year, true};
    // The same rows with the daily total switched off; this run also replaces the recorded
    // queries.
    EXPECT_EQ(firstDifference(printedItems(run(methodsOnly, true, &queries)), printedItems(run(methodsOnly, false))),
              QString());
    EXPECT_TRUE(groupedByTheDatabase(queries));
}

TEST_P(SummaryTest, SumsOfManyCentsAreExact)
{
    // 0.10 a thousand times in one group: a floating-point sum would drift off the cent.
    QStringList rows;
    // The entry numbers run from 5000 to 5999 and so stay clear of those used by the other
    // inserted rows.
    for (int i = 0; i < 1000; ++i)
        rows << u"(%1, 1, '1.1.04', '2024-09-02 00:00:00', 'CB', '0001', '%2', 'X', 'D', 0.1, 'x', '   1', '   1')"_s
                    .arg(5000 + i)
                    .arg(QString::number(i).rightJustified(8, u'0'));
    insert(rows.join(u','));
    const SummaryRun c{
        "september", "-1", "0",
        u"{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,9,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,10,1)"_s, true};
    std::vector<RecordedQuery> queries;
    const Document doc = run(c, true, &queries);
    EXPECT_TRUE(groupedByTheDatabase(queries));
    // 1000 times 0.10 must be shown as exactly 100.00, as an item of its own on the first page.
    EXPECT_TRUE(doc.pageTexts(0).contains(u"100.00"_s)) << doc.pageTexts(0).join(u" | "_s).toStdString();
    EXPECT_EQ(firstDifference(printedItems(doc), printedItems(run(c, false))), QString());
}

TEST_P(SummaryTest, EveryRowPrintsWhatTheEmbeddedBackEndPrints)
{
    // The view's debits and credits are computed: amounts with cents after a whole first one among them.
    for (const SummaryRun& c : summaryRuns()) {
        // Both sides read every row here, so a difference comes from the back end and not from
        // grouping.
        const QStringList printed = printedItems(run(c, false));
        EXPECT_EQ(firstDifference(printed, printedItems(everyRowEmbedded(c))), QString()) << c.name;
        // Matches a printed amount whose cents are not zero, just before the bracket that opens
        // the value: 12.05 and 12.50 match, 12.00 does not. Without such an amount, lost cents
        // would go unnoticed.
        static const QRegularExpression cents(u"\\d\\.(0[1-9]|[1-9]\\d) \\["_s);
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const QString& item) {
            return item.contains(cents);
        })) << c.name;
    }
}

TEST_P(SummaryTest, SavedDocumentOfASummaryReopensWithoutTheDatabase)
{
    // The first case is the summary of the whole year, which is grouped.
    Report r = cashReport(summaryRuns().front());
    AdoProvider ado(cnn);
    RecordingProvider recording(ado);
    const Document doc = r.run(recording);
    EXPECT_TRUE(groupedByTheDatabase(recording.queries()));
    // The replay answers from the recorded queries alone. The same report object asks again with
    // unchanged settings, and even the grouped rows must be found there.
    ReplayProvider replay(recording.queries());
    EXPECT_EQ(printedItems(r.run(replay)), printedItems(doc));
}

// A database without the grouped query's SQL, or a saved document that kept every row instead.
class RefusesGrouping : public DataProvider {
public:
    // Keeps a reference only, so the wrapped provider must outlive this one.
    explicit RefusesGrouping(DataProvider& inner) : inner_(inner) {}
    DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override
    {
        // Thrown before the wrapped provider is asked, as a database would reject the statement;
        // other queries pass through unchanged.
        if (sql.contains(u" GROUP BY "_s))
            throw core::VbError(-2147217900, u"Incorrect syntax near 'BIGINT'"_s);
        return inner_.query(sql, parameters);
    }

private:
    DataProvider& inner_;
};

TEST_P(SummaryTest, ADatabaseThatRefusesTheGroupedQueryPrintsFromEveryRow)
{
    Report r = cashReport(summaryRuns().front());
    AdoProvider ado(cnn);
    RefusesGrouping refusing(ado);
    // The refusal must not reach the caller: the report has to ask again for the single rows and
    // print from them.
    const QStringList printed = printedItems(r.run(refusing));
    // The same report then runs without grouping and on the unwrapped provider, as the reference.
    r.setPushDown(false);
    EXPECT_EQ(firstDifference(printed, printedItems(r.run(ado))), QString());
}

BRENVAT_ALL_BACKENDS(SummaryTest);

// Which definitions the database may group: only those whose printout reads nothing of a row but
// its group values and the sums of its totals.
struct Shape {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores.
    const char* name;
    std::string totals; // <total> elements
    std::string bands;  // bands besides the detail
    // A condition that hides the detail band; empty means that the band prints.
    const char* detailSuppress;
    std::vector<int> groups; // the columns the database groups by; none: it does not group
};

void PrintTo(const Shape& s, std::ostream* os)
{
    *os << s.name;
}

// Separate from SummaryTest, since the decision is made from the definition and the column names.
class SummaryShape : public ::testing::TestWithParam<Shape> {};

TEST_P(SummaryShape, GroupsInTheDatabaseOnlyWhenNothingElseOfARowPrints)
{
    const Shape& s = GetParam();
    // Totals and bands are finished XML and go in as they are. The suppress condition is a plain
    // formula placed in an attribute, so it is escaped: {V.N} > 0 would otherwise enter the XML
    // with a bare sign. All three are filled in one pass.
    const QByteArray xml =
        QStringLiteral(R"(<report version="1" name="s"><data tables="V">SELECT M, F, D, H, N FROM V</data>
        <formula name="Resumido">'-1'</formula><formula name="Etiqueta">'Medio ' &amp; {V.M}</formula>
        <formula name="Otro">{V.N}</formula>
        <group field="{V.M}"/><group field="{V.F}" by="day"/>%1
        <band kind="detail" height="240" suppress="%3"><field x="0" y="0" w="900" h="240">{V.N}</field></band>%2</report>)")
            .arg(QString::fromStdString(s.totals), QString::fromStdString(s.bands),
                 QString::fromLatin1(s.detailSuppress).toHtmlEscaped())
            .toUtf8();
    const Definition d = readDefinition(xml, u"s"_s, QString());
    // The formulas are compiled first because bands refer to them by name, and a reference such as
    // {@Otro} leads to the column V.N.
    FormulaSet formulas;
    for (const FormulaDef& f : d.formulas)
        formulas.entries.push_back({f.name, compileExpression(f.text)});
    // Column numbers follow this order: M is 0, F is 1, D is 2, H is 3 and N is 4. There are no
    // rows.
    const DataTable shape{{u"M"_s, u"F"_s, u"D"_s, u"H"_s, u"N"_s}, {}, {}};
    const std::optional<SummaryColumns> columns = summaryColumns(d, formulas, shape);
    // An empty list of groups stands for no grouping. The assertion stops the test before the
    // columns are compared.
    ASSERT_EQ(columns.has_value(), !s.groups.empty());
    if (columns) {
        EXPECT_EQ(columns->groups, s.groups);
    }
}

// DM starts again with each value of M, while H adds up the whole report.
const char* const Sums = R"(<total name="DM" field="{V.D}" reset="group" group="1"/><total name="H" field="{V.H}"/>)";
// Prints a label that depends only on M, and the sum of that group.
const char* const Footer =
    R"(<band kind="group-footer" group="1" height="240"><field x="0" y="0" w="900" h="240">{@Etiqueta}</field><field x="900" y="0" w="900" h="240">{#DM}</field></band>)";

// Group 1 is M and group 2 the day of F. With nothing shown for the day, column 0 is enough; a
// visible day footer, or a day total in the method footer, requires {0, 1}. A footer hidden by the
// constant {@Resumido} = '-1' does not count, even if it contains V.N. Nothing is grouped when the
// detail may print, when a visible field or a suppress condition reads V.N, or when a total is a
// count, a page or running total, a sum of an expression or a sum of the group column M.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryShape,
    ::testing::Values(
        Shape{"group_values_and_sums", Sums, Footer, "{@Resumido} = '-1'", {0}},
        Shape{
            "page_header_with_page_number",
            Sums,
            (std::string(Footer)
             + R"(<band kind="page-header" height="240"><field x="0" y="0" w="900" h="240">PageNumber &amp; ' ' &amp; {V.M}</field></band>)"),
            "{@Resumido} = '-1'",
            {0}},
        Shape{"page_header_shows_the_day_of_a_level_that_does_not_show",
              Sums,
              R"(<band kind="page-header" height="240"><field x="0" y="0" w="900" h="240">{V.F}</field></band>)",
              "{@Resumido} = '-1'",
              {}},
        Shape{
            "day_footer_shown",
            Sums,
            R"(<band kind="group-footer" group="2" height="240"><field x="0" y="0" w="900" h="240">{V.F}</field></band>)",
            "{@Resumido} = '-1'",
            {0, 1}},
        Shape{
            "day_footer_never_shown",
            Sums,
            std::string(Footer)
                + R"(<band kind="group-footer" group="2" height="240" suppress="{@Resumido} = '-1'"><field x="0" y="0" w="900" h="240">{V.N}</field></band>)",
            "{@Resumido} = '-1'",
            {0}},
        Shape{
            "day_total_shown_in_the_method_footer",
            R"(<total name="DD" field="{V.D}" reset="group" group="2"/>)",
            R"(<band kind="group-footer" group="1" height="240"><field x="0" y="0" w="900" h="240">{#DD}</field></band>)",
            "{@Resumido} = '-1'",
            {0, 1}},
        Shape{"detail_prints", Sums, Footer, "{@Resumido} = '0'", {}},
        Shape{"detail_hidden_by_a_row_value", Sums, Footer, "{V.N} > 0", {}},
        Shape{"detail_without_suppression", Sums, Footer, "", {}},
        Shape{"count", R"(<total name="C" op="count" field="{V.D}"/>)", Footer, "{@Resumido} = '-1'", {}},
        Shape{"page_total", R"(<total name="P" field="{V.D}" reset="page"/>)", Footer, "{@Resumido} = '-1'", {}},
        Shape{"running_total", R"(<total name="R" field="{V.D}" running="true"/>)", Footer, "{@Resumido} = '-1'", {}},
        Shape{"sum_of_an_expression", R"(<total name="X" field="{V.D} - {V.H}"/>)", Footer, "{@Resumido} = '-1'", {}},
        Shape{"sum_of_a_group_column", R"(<total name="X" field="{V.M}"/>)", Footer, "{@Resumido} = '-1'", {}},
        Shape{
            "footer_shows_another_column",
            Sums,
            R"(<band kind="group-footer" group="1" height="240"><field x="0" y="0" w="900" h="240">{@Otro}</field></band>)",
            "{@Resumido} = '-1'",
            {}},
        Shape{
            "header_hidden_by_another_column",
            Sums,
            R"(<band kind="group-header" group="1" height="240" suppress="{V.N} = 0"><text x="0" y="0" w="900" h="240">x</text></band>)",
            "{@Resumido} = '-1'",
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace report
