// The demo cash report as a user gets it out of the engine: HTML printed by a real browser, and the
// spreadsheet read back by a spreadsheet library.
#include "demo_database.h"
#include "platform/report/ado_provider.h"
#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "run_program.h"
#include "support/qt_printers.h"

#include "core/format_locale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace report {
namespace {

using namespace Qt::StringLiterals;

const QRegularExpression Amount(u"^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$"_s);

// Runs the sample report once for each test and keeps the finished document, so the tests differ
// only in how they export it and read it back.
class DemoOutputs : public report_test::DemoDatabase {
protected:
    void SetUp() override
    {
        // The base opens and fills the database, which the run below needs.
        DemoDatabase::SetUp();
        Report r = Report::load(report_test::sampleReport());
        // Formulas are set as one text, the name, an equals sign and the new expression, so a
        // string value carries its own quotes.
        r.setFormula(u"empresa = 'DEMO COMERCIAL S.A.'"_s);
        r.setFormula(u"TotalDiario = -1"_s);
        AdoProvider data(cnn);
        doc = r.run(data);
        ASSERT_GE(doc.pages.size(), 2u); // the headings repeat on every page
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    const core::FormatLocale plain{}; // "." decimals, "," thousands, dd/mm/yyyy
    // Built from the member above, so their order matters. Both exist before SetUp runs, so the
    // report and its exports use these separators whatever the machine's own settings are.
    const core::ScopedFormatLocale locale{plain};
    Document doc;
};

// Prints a page to PDF with headless Chromium, its profile and home in a scratch folder.
void printWithChromium(const QString& html, const QString& pdf, const QString& scratch)
{
    // Gives an empty string when the program is not on the PATH.
    const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is not installed (scripts/packages.txt)";
    // Creates the scratch folder too if it is not there yet.
    QDir(scratch).mkpath(u"profile"_s);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set on a copy of the environment that only the child process receives, which keeps the
    // browser away from the user's own home.
    env.insert(u"HOME"_s, scratch);
    p.setProcessEnvironment(env);
    p.start(chromium,
            {u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--no-first-run"_s,
             u"--disable-background-networking"_s, u"--disable-component-update"_s, u"--disable-sync"_s,
             u"--user-data-dir="_s + scratch + u"/profile"_s, u"--no-pdf-header-footer"_s, u"--print-to-pdf="_s + pdf,
             QUrl::fromLocalFile(html).toString()});
    // Waits up to two minutes, well past the half minute that waitForFinished allows by default.
    ASSERT_TRUE(p.waitForFinished(120000)) << "chromium did not finish";
    // Success is judged by the PDF being there, not by the exit code; the browser's error output
    // goes into the message.
    ASSERT_TRUE(QFile::exists(pdf)) << p.readAllStandardError().toStdString();
}

struct Word {
    QString text;
    double xMax = 0;
};

// The words of a PDF with their right edges (pdftotext -bbox).
std::vector<Word> pdfWords(const QString& pdf)
{
    // The dash sends the result to standard output, where runProgram can collect it.
    const QString xhtml = report_test::runProgram(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    static const QRegularExpression word(
        u"<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"_s);
    std::vector<Word> out;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        // The right edge comes before the text in the markup, so it is capture 1 and the text is
        // capture 2.
        out.push_back({m.captured(2), m.captured(1).toDouble()});
    }
    return out;
}

// The code starts at -1 so that a script whose exit code is never stored also counts as failed.
// The lines are returned even then, and they appear in the failure message.
QStringList checkedPythonLines(const QString& script, const QString& file)
{
    int code = -1;
    const QStringList lines = report_test::pythonLines(script, file, &code);
    EXPECT_EQ(code, 0) << lines.join(u'\n').toStdString();
    return lines;
}

// The HTML's tables as rows of "column:text" cells, colspans counted (Python's HTML parser).
QStringList htmlRows(const QString& html)
{
    // Each cell records the column where it starts, then moves the counter on by its colspan:
    // after a cell spanning three columns from 0, the next starts at 3. Blank cells are left out
    // of the output but still move the counter, so the printed numbers stay true to the layout.
    const QString script = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "    def __init__(self):\n"
        "        super().__init__(); self.row = None; self.cell = None; self.col = 0\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        if tag == 'tr': self.row = []; self.col = 0\n"
        "        if tag == 'td': self.cell = [self.col, '']; self.col += int(dict(attrs).get('colspan', 1))\n"
        "    def handle_data(self, data):\n"
        "        if self.cell is not None: self.cell[1] += data\n"
        "    def handle_endtag(self, tag):\n"
        "        if tag == 'td':\n"
        "            if self.cell[1].strip(): self.row.append('%d:%s' % (self.cell[0], self.cell[1].strip()))\n"
        "            self.cell = None\n"
        "        if tag == 'tr': print('|'.join(self.row))\n"
        "P().feed(open(sys.argv[1], encoding='utf-8').read())\n");
    return checkedPythonLines(script, html);
}

TEST_F(DemoOutputs, HtmlInABrowserKeepsAmountsUnderTheirHeading)
{
    const QString html = path(u"caja.html"_s);
    writeDocument(doc, ExportHtml, html);

    // The table: every amount sits in the Importe column, one to a row.
    const QStringList rows = htmlRows(html);
    // No heading seen yet. An amount met before the heading is compared with -1 and fails.
    int importe = -1;
    int amounts = 0;
    for (const QString& row : rows) {
        int inRow = 0;
        for (const QString& cell : row.split(u'|', Qt::SkipEmptyParts)) {
            const int column = cell.section(u':', 0, 0).toInt();
            // Takes everything after the first colon, so a text with colons of its own stays
            // whole: 4:10:30 gives column 4 and 10:30.
            const QString text = cell.section(u':', 1);
            if (text == u"Importe")
                importe = column;
            if (Amount.match(text).hasMatch()) {
                EXPECT_EQ(column, importe) << row.toStdString();
                ++inRow;
            }
        }
        EXPECT_LE(inRow, 1) << row.toStdString();
        amounts += inRow;
    }
    // Columns count from 0, so this is the fifth.
    EXPECT_EQ(importe, 4);
    EXPECT_GE(amounts, 20);
    // Each page's subtotal has its caption.
    EXPECT_EQ(rows.filter(QRegularExpression(u"^0:Página \\d+ de \\d+\\|3:Total de la página\\|4:[\\d,.]+$"_s)).size(),
              qsizetype(doc.pages.size()))
        << rows.join(u'\n').toStdString();

    // Printed by a browser: each amount's right edge is the heading's.
    const QString pdf = path(u"caja.pdf"_s);
    printWithChromium(html, pdf, path(u"chromium"_s));
    // Negative until the first heading is found, since real edges are not.
    double headingRight = -1;
    int printed = 0;
    // Relies on pdftotext giving each page's heading before the amounts beneath it.
    for (const Word& w : pdfWords(pdf)) {
        if (w.text == u"Importe") {
            // The heading repeats, and each one must line up with the one before to within half a
            // point. Amounts get a full point.
            if (headingRight >= 0) {
                EXPECT_NEAR(w.xMax, headingRight, 0.5);
            }
            headingRight = w.xMax;
        } else if (Amount.match(w.text).hasMatch()) {
            ASSERT_GE(headingRight, 0) << "an amount before the heading: " << w.text.toStdString();
            EXPECT_NEAR(w.xMax, headingRight, 1.0) << w.text.toStdString();
            ++printed;
        }
    }
    // The PDF must show as many amounts as the HTML table; one lost, or split into two words,
    // would change the count.
    EXPECT_EQ(printed, amounts);
}

// The workbook as a spreadsheet library reads it: "freeze:<cell>", "width:<column>:<width>", then
// "<row number>>" and the row's "column:type:value" cells, for each row that holds any.
QStringList workbookLines(const QString& xlsx)
{
    // Prints each value's Python type with it, so the test can tell real numbers and dates from
    // text that only looks like them. Empty cells and empty rows are skipped, which is why each
    // row carries its own number.
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print('freeze:%s' % ws.freeze_panes)\n"
        "for letter, dim in sorted(ws.column_dimensions.items()):\n"
        "    if dim.width: print('width:%s:%.2f' % (letter, dim.width))\n"
        "for row in ws.iter_rows():\n"
        "    cells = ['%s:%s:%s' % (c.column_letter, type(c.value).__name__, c.value) for c in row if c.value is not None]\n"
        "    if cells: print('%d>%s' % (row[0].row, '|'.join(cells)))\n");
    return checkedPythonLines(script, xlsx);
}

TEST_F(DemoOutputs, SpreadsheetHasTitleRowsAmountsUnderImporteAndWidths)
{
    const QString xlsx = path(u"caja.xlsx"_s);
    writeDocument(doc, ExportSpreadsheet, xlsx);
    const QStringList lines = workbookLines(xlsx);
    QStringList rows;
    QList<int> numbers;
    // The pattern keeps only lines that begin with a row number, leaving out the freeze and width
    // lines. The two lists stay in step: numbers[i] is the sheet row of rows[i], and the two
    // differ wherever the sheet has blank rows.
    for (const QString& line : lines.filter(QRegularExpression(u"^\\d+>"_s))) {
        numbers << line.section(u'>', 0, 0).toInt();
        rows << line.section(u'>', 1);
    }
    ASSERT_GE(rows.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(rows[0], u"A:str:Reportes de Caja");
    EXPECT_EQ(rows[1], u"A:str:DEMO COMERCIAL S.A.");
    EXPECT_EQ(numbers[1], 2);
    const qsizetype header = rows.indexOf(u"A:str:Fecha|B:str:Tipo|C:str:Comprobante|D:str:Detalle|E:str:Importe"_s);
    // indexOf gives -1 when no row matches, which fails here too. The freeze cell is the first one
    // that scrolls, so headings on row 4 would mean A5; that is why 1 is added to the sheet row
    // below.
    ASSERT_GE(header, 2) << lines.join(u'\n').toStdString();
    // The rows down to the headings stay in view.
    EXPECT_TRUE(lines.contains(QStringLiteral("freeze:A%1").arg(numbers[header] + 1)))
        << lines.join(u'\n').toStdString();

    int amounts = 0, dates = 0;
    for (const QString& row : rows.mid(header + 1))
        for (const QString& cell : row.split(u'|')) {
            // Reads only the middle field, because a date's value has colons in its time part.
            const QString type = cell.section(u':', 1, 1);
            // openpyxl gives a whole amount as int and others as float, so both count as amounts.
            if (type == u"float" || type == u"int") {
                EXPECT_TRUE(cell.startsWith(u"E:")) << row.toStdString();
                ++amounts;
            } else if (type == u"datetime") {
                EXPECT_TRUE(cell.startsWith(u"A:")) << row.toStdString();
                ++dates;
            }
        }
    EXPECT_GE(amounts, 30);
    EXPECT_GE(dates, 20);

    // Each column as wide as its widest text, the title not counted.
    std::map<QString, double> widths;
    for (const QString& line : lines.filter(QRegularExpression(u"^width:"_s)))
        widths[line.section(u':', 1, 1)] = line.section(u':', 2).toDouble();
    // One width for each of the columns A to E.
    ASSERT_EQ(widths.size(), 5u) << lines.join(u'\n').toStdString();
    EXPECT_GE(widths[u"A"_s], 10.0); // 31/05/2024
    // The title "Reportes de Caja" in this column has 16 characters and the company name 19, so a
    // width below 16 shows that neither was measured.
    EXPECT_LT(widths[u"A"_s], 16.0);
    EXPECT_GE(widths[u"C"_s], 13.0); // 000100000112X
    EXPECT_GE(widths[u"D"_s], 34.0); // Transferencia desde caja principal
    EXPECT_GE(widths[u"E"_s], 10.0); // 113,555.06
}

} // namespace
} // namespace report
