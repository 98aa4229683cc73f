/*
 * Runs printer lookup and printing against a fixed list of two printers whose output goes to PDF
 * files in a temporary directory. A document of five known pages is printed with different ranges
 * and copy settings, and pdftotext reads the file back so that the pages can be compared by their
 * text. The fixture puts its own list in place of the computer's, while the last test works on the
 * real one.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/printer_output.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "run_program.h"
#include "support/pdf_printers.h"
#include "support/qt_printers.h"
#include "table_provider.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// Five pages, "Página n" alone on page n.
Document fivePages()
{
    // A detail band 15000 high leaves no room for a second one, so the five rows give five pages.
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Cinco"><data tables="T">SELECT n FROM T</data>
        <band kind="detail" height="15000"><field x="0" y="0" w="3000" h="240">'Página ' &amp; {T.n}</field></band></report>)"),
                            u"cinco"_s, QString()));
    DataTable t{{u"n"_s}, {}, {}};
    for (int i = 1; i <= 5; ++i)
        t.rows.append({core::Variant(i)});
    report_test::TableProvider data(t);
    return r.run(data);
}

// The "Página n" texts of a PDF, page by page.
QStringList printedPages(const QString& pdf)
{
    QStringList out;
    // pdftotext ends each page with a form feed. runProgram adds the tool's errors after its
    // output, so an error message would count as an extra page and fail the comparison.
    const QString text = report_test::runProgram(u"pdftotext"_s, {pdf, u"-"_s});
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            out << page.trimmed();
    return out;
}

class Printers : public ::testing::Test {
protected:
    // Declared before printers, whose initializer takes its path, and therefore destroyed after
    // it.
    QTemporaryDir dir;
    PdfPrinters printers{dir.path(),
                         {{u"Oficina"_s, false, u"ipp://10.0.0.5/printers/oficina"_s},
                          {u"Caja 1 (redirected 2)"_s, true, u"usb://Epson/TM-T20"_s}}};
};

TEST_F(Printers, ListNamesThePrintersWithDefaultAndDevice)
{
    const std::vector<InstalledPrinter> list = installedPrinters();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, u"Oficina");
    EXPECT_FALSE(list[0].isDefault);
    EXPECT_EQ(list[0].port, u"ipp://10.0.0.5/printers/oficina");
    EXPECT_EQ(list[1].name, u"Caja 1 (redirected 2)");
    // The default is the second entry, so simply taking the first printer of the list would not
    // pass for finding the default.
    EXPECT_TRUE(list[1].isDefault);
}

TEST_F(Printers, NameIsMatchedTrimmedInAnyCaseAndBlankMeansTheDefault)
{
    EXPECT_EQ(openPrinter(u"  oficina "_s)->outputFileName(), printers.fileOf(u"Oficina"_s));
    EXPECT_EQ(openPrinter(QString())->outputFileName(), printers.fileOf(u"Caja 1 (redirected 2)"_s));
}

TEST_F(Printers, UnknownNameIsAnErrorNotThePrintOfAnotherPrinter)
{
    try {
        // This is only the beginning of an installed name, and a partial match must not count.
        openPrinter(u"Caja 1"_s);
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), PrinterError);
        EXPECT_EQ(e.description(), u"La impresora 'Caja 1' no está instalada en este equipo");
    }
    // The second list takes over from the fixture's; otherwise the blank name would still open the
    // default printer of the first one.
    PdfPrinters none(dir.path(), {{u"Oficina"_s, false, {}}});
    EXPECT_THROW(openPrinter(QString()), core::VbError); // no default printer
}

struct RangeCase {
    const char* name;
    QPrinter::PrintRange range;
    int from, to, copies;
    bool collate;
    const char16_t* pages; // the printed pages, joined by ","
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Printers already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PrintRange : public Printers, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrintRange, PrintsThePagesAndCopiesAsked)
{
    const RangeCase& c = GetParam();
    const std::unique_ptr<QPrinter> printer = openPrinter(u"Oficina"_s);
    printer->setPrintRange(c.range);
    printer->setFromTo(c.from, c.to);
    printer->setCopyCount(c.copies);
    printer->setCollateCopies(c.collate);
    printDocument(fivePages(), *printer);
    // The short form is expanded first: P2,P3 becomes Página 2,Página 3.
    EXPECT_EQ(printedPages(printer->outputFileName()).join(u','),
              QString::fromUtf16(c.pages).replace(u"P"_s, u"Página "_s));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintRange,
    ::testing::Values(RangeCase{"all", QPrinter::AllPages, 0, 0, 1, true, u"P1,P2,P3,P4,P5"},
                      RangeCase{"pages_2_to_3", QPrinter::PageRange, 2, 3, 1, true, u"P2,P3"},
                      RangeCase{"range_past_the_end", QPrinter::PageRange, 4, 9, 1, true, u"P4,P5"},
                      RangeCase{"two_collated_copies", QPrinter::PageRange, 2, 3, 2, true, u"P2,P3,P2,P3"},
                      RangeCase{"two_uncollated_copies", QPrinter::PageRange, 2, 3, 2, false, u"P2,P2,P3,P3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printers, RangeWithoutPagesIsAnError)
{
    const std::unique_ptr<QPrinter> printer = openPrinter(u"Oficina"_s);
    printer->setPrintRange(QPrinter::PageRange);
    // Both ends lie after page 5, so nothing is left to print, unlike the range 4 to 9 above,
    // which is cut to pages 4 and 5.
    printer->setFromTo(7, 8);
    EXPECT_THROW(printDocument(fivePages(), *printer), core::VbError);
    // The error has to come before the PDF is created.
    EXPECT_FALSE(QFile::exists(printer->outputFileName()));
}

// The platform's own list (whatever this computer has): a name it does not hold is refused too.
TEST(SystemPrinters, NameNotInstalledIsRefused)
{
    for (const InstalledPrinter& p : installedPrinters())
        EXPECT_FALSE(p.name.isEmpty());
    try {
        openPrinter(u"Brenvat sin impresora 7f3a"_s);
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), PrinterError);
    }
}

} // namespace
} // namespace report
