/*
 * Compares the totals printed by the sample report with sums that SQL takes straight from the same
 * view. run executes a loaded report against the demo database, and bandLines turns one kind of
 * band into texts such as "Total X|1,234.50", the same shape in which the expected lists are
 * built. A second test switches to the summary form and checks that details vanish while totals
 * remain.
 */
#include "demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/report.h"
#include "support/qt_printers.h"

#include "core/format.h"
#include "core/format_locale.h"

#include <gtest/gtest.h>

#include <map>

namespace report {
namespace {

using core::Currency;

class DemoReport : public report_test::DemoDatabase {
protected:
    // The provider is needed only while the report runs; the returned document is read after it is
    // gone.
    Document run(Report& r)
    {
        AdoProvider data(cnn);
        return r.run(data);
    }

    // Texts of the lines of one band kind, each line's texts joined by "|".
    static QStringList bandLines(const Document& doc, BandKind band, int group = 0)
    {
        // Keyed by the line's index in the document, so the lines come out in document order even
        // when a page's items do not. The default group of 0 serves bands that belong to no group.
        std::map<int, QStringList> lines;
        for (const Page& page : doc.pages)
            for (const PageItem& item : page.items)
                if (item.kind == PageItem::Kind::Text && doc.lines[size_t(item.line)].band == band
                    && doc.lines[size_t(item.line)].group == group)
                    lines[item.line] << item.text;
        QStringList out;
        for (const auto& [line, texts] : lines)
            out << texts.join(u'|');
        return out;
    }

    const core::FormatLocale plain{}; // "." decimals, "," thousands, dd/mm/yyyy
    const core::ScopedFormatLocale locale{plain};
};

TEST_F(DemoReport, GroupAndGrandTotalsEqualSqlSums)
{
    Report r = Report::load(report_test::sampleReport());
    // Turns on the daily totals, which are the second group's footers; the summary test leaves
    // this alone and finds none.
    r.setFormula(QStringLiteral("TotalDiario=-1"));
    // The upper bound is the first day of June and is excluded, so payments at any hour of 31 May
    // count. The SQL below uses the same bounds, and the two must change together.
    r.setSelection(QStringLiteral(
        "{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)"));
    const Document doc = run(r);

    QStringList expectedMethods, expectedDays;
    Currency grand;
    ado::Recordset sums = cnn.Execute(QStringLiteral(
        "SELECT MEDIODEPAGO, SUM(IMPORTE) FROM V_COBRANZASPORUSUARIO WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01' "
        "GROUP BY MEDIODEPAGO ORDER BY MEDIODEPAGO"));
    // The days are queried inside the loop over payment methods because the report nests them that
    // way. bandLines returns the day footers of all methods in one flat list, so the expected days
    // must be gathered method by method.
    for (; !sums.Eof(); sums.MoveNext()) {
        const Currency sum = sums.Fields(1L).Value().toCurrency();
        expectedMethods << QStringLiteral("Total %1|%2")
                               .arg(sums.Fields(0L).Value().toText(), core::format(core::Variant(sum), u"#,##0.00"));
        grand += sum;
        // The first 10 characters of FECHA are the date without its time, so payments made at
        // different hours fall into one day. Ordering by the first column puts the days in date
        // order.
        ado::Recordset days = cnn.Execute(
            QStringLiteral(
                "SELECT MIN(FECHA), SUM(IMPORTE) FROM V_COBRANZASPORUSUARIO WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01' "
                "AND MEDIODEPAGO = '%1' GROUP BY SUBSTR(FECHA, 1, 10) ORDER BY 1")
                .arg(sums.Fields(0L).Value().toText()));
        for (; !days.Eof(); days.MoveNext()) {
            expectedDays << QStringLiteral("Total del día %1|%2")
                                .arg(days.Fields(0L).Value().toText(),
                                     core::format(core::Variant(days.Fields(1L).Value().toCurrency()), u"#,##0.00"));
        }
    }
    // Keeps the comparisons from passing on empty or nearly empty data.
    ASSERT_GE(expectedMethods.size(), 3);
    EXPECT_EQ(bandLines(doc, BandKind::GroupFooter, 1), expectedMethods);
    EXPECT_EQ(bandLines(doc, BandKind::GroupFooter, 2), expectedDays);
    const QString count = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM V_COBRANZASPORUSUARIO WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01'"));
    EXPECT_EQ(bandLines(doc, BandKind::ReportFooter),
              QStringList{QStringLiteral("TOTAL GENERAL (%1 movimientos)|%2")
                              .arg(count, core::format(core::Variant(grand), u"#,##0.00"))});
    // Cross-checks the grand total built up from the methods against a single SUM over the period.
    // The sum arrives as text and is parsed with a decimal point, which the fixture's locale
    // provides; turning it into Currency removes the binary rounding noise before the exact
    // comparison.
    EXPECT_EQ(
        Currency::fromDouble(
            scalar(
                QStringLiteral(
                    "SELECT SUM(IMPORTE) FROM V_COBRANZASPORUSUARIO WHERE FECHA >= '2024-05-01' AND FECHA < '2024-06-01'"))
                .toDouble()),
        grand);
}

TEST_F(DemoReport, SummaryHidesDetailsButKeepsTotals)
{
    Report r = Report::load(report_test::sampleReport());
    // This formula takes its -1 as text, unlike TotalDiario, which takes a number. No selection is
    // set, so the whole view is summarised.
    r.setFormula(QStringLiteral("Resumido='-1'"));
    const Document doc = run(r);
    EXPECT_TRUE(bandLines(doc, BandKind::Detail).isEmpty());
    EXPECT_EQ(bandLines(doc, BandKind::GroupFooter, 2), QStringList()); // TotalDiario stays 0
    EXPECT_FALSE(bandLines(doc, BandKind::GroupFooter, 1).isEmpty());
    // With the details gone, the remaining lines fit on one page.
    EXPECT_EQ(doc.pages.size(), 1u);
}

} // namespace
} // namespace report
