/*
 * Exports one small report as HTML, RTF, spreadsheet, PDF and saved document, then reads the
 * results back to compare texts, types and layout. The Exports fixture joins the XML definition
 * with an in-memory table: report() prepares the report, doc() runs it into pages, and
 * saveDocument() writes a file that later steps reopen. Saved documents carry their query results,
 * so they can be run again through ReplayProvider with no data source. Several tests damage such a
 * file on purpose and expect either harmless reading or a clear refusal.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/report_error.h"
#include "platform/report/report_export.h"
#include "platform/report/saved_document.h"
#include "platform/report/text_exports.h"
#include "run_program.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"
#include "table_provider.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace report {
namespace {

using core::Currency;
using core::Variant;

// The horizontal positions matter to the HTML test. Detail fields start at 0, 900, 2500 and 4100.
// The title is 6000 wide and so covers all four columns; the TOTAL caption is 2000 wide and covers
// two, which leaves the sum under the amounts.
const char* const Xml = R"(<report version="1" name="Cobranzas">
  <data tables="V">SELECT codigo, fecha, importe, nota FROM V</data>
  <formula name="TITULO">'Reportes de Caja'</formula>
  <total name="Total" field="{V.importe}"/>
  <band kind="page-header" height="400"><field x="0" y="0" w="6000" h="300" bold="true" class="Titulo">{@TITULO}</field></band>
  <band kind="detail" height="240">
    <field x="0" y="0" w="800" h="240" class="Codigo">{V.codigo}</field>
    <field x="900" y="0" w="1500" h="240" format="dd/mm/yyyy">{V.fecha}</field>
    <field x="2500" y="0" w="1500" h="240" format="#,##0.00" align="right" class="Importe">{V.importe}</field>
    <field x="4100" y="0" w="3000" h="240">{V.nota}</field>
  </band>
  <band kind="report-footer" height="300"><text x="0" y="0" w="2000" h="240" class="Total Final">TOTAL</text><field x="2500" y="0" w="1500" h="240" format="#,##0.00" align="right">{#Total}</field></band>
</report>)";

// Three rows chosen for their awkward values. Raw currency counts ten-thousandths, so the amounts
// are 1234.5678, -0.5 and 2, and the report total is 1236.0678.
DataTable rows()
{
    // Values in each row below must follow this column order.
    DataTable t{
        {QStringLiteral("codigo"), QStringLiteral("fecha"), QStringLiteral("importe"), QStringLiteral("nota")}, {}, {}};
    // Leading blanks in the code, plus characters that are special in HTML and XML (angle
    // brackets, ampersand) and in RTF (braces).
    t.rows.append({Variant(u"   1"), Variant(u"2026-03-02"), Variant(Currency::fromRaw(12345678)),
                   Variant(u"<pago> & {vuelto}")});
    // A date with a time of day, a negative amount, and a backslash with non-ASCII letters, which
    // RTF has to escape.
    t.rows.append(
        {Variant(u"EF"), Variant(u"2026-03-03 10:30:00"), Variant(Currency::fromRaw(-5000)), Variant(u"Peña \\ niño")});
    // Null date and null note must come out as blank cells without shifting the amount.
    t.rows.append({Variant(u"TJ"), Variant::null(), Variant(Currency::fromInteger(2)), Variant::null()});
    return t;
}

class Exports : public ::testing::Test {
protected:
    // Returned by value, so a test can add a selection without touching another report.
    Report report() const
    {
        Report r(readDefinition(QByteArray(Xml), QStringLiteral("cobranzas"), QString()));
        // Replaces the TITULO formula of the definition, whose own text is 'Reportes de Caja'.
        // Finding "Caja del día" in an export therefore proves that the assignment was applied.
        r.setFormula(QStringLiteral("TITULO='Caja del día'"));
        return r;
    }
    Document doc() const
    {
        Report r = report();
        report_test::TableProvider data(rows());
        return r.run(data);
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // The report saved as a document under `name`; its path.
    QString saveDocument(const char* name) const
    {
        Report r = report();
        report_test::TableProvider data(rows());
        exportReport(r, data, ExportSavedDocument, path(name));
        return path(name);
    }

    // Each test gets its own fixture object and so its own directory, which is removed with it.
    // Tests can reuse file names.
    QTemporaryDir dir_;
};

TEST_F(Exports, HtmlHasClassesAndNonBreakingBlanks)
{
    const QString html = QString::fromUtf8(htmlDocument(doc()));
    EXPECT_TRUE(html.contains(u"<td class=Titulo colspan=4 style=\"font-weight:bold;\">Caja del día</td>"))
        << html.toStdString();
    // Browsers collapse ordinary blanks, so the padding of the code has to become non-breaking
    // blanks to stay visible.
    EXPECT_TRUE(html.contains(u"<td class=Codigo>&nbsp;&nbsp;&nbsp;1</td>"));
    // Accepts the amount with all four decimals or rounded to two.
    EXPECT_TRUE(html.contains(u"<td class=Importe style=\"text-align:right;\">1,234.5678</td>")
                || html.contains(u"<td class=Importe style=\"text-align:right;\">1,234.57</td>"));
    EXPECT_TRUE(html.contains(u"&lt;pago&gt; &amp; {vuelto}"));
    // The total under the amounts: the caption spans the first two columns.
    EXPECT_TRUE(
        html.contains(
            u"<tr><td class=TotalFinal colspan=2>TOTAL</td><td style=\"text-align:right;\">1,236.07</td></tr>")
        || html.contains(
            u"<tr><td class=TotalFinal colspan=2>TOTAL</td><td style=\"text-align:right;\">1,236.0678</td></tr>"));
    EXPECT_TRUE(html.contains(u"<td>&nbsp;</td>")); // the row without a note
}

// Headings at 0, 2000 and 5000 twips; the detail texts land on that grid.
TEST(HtmlGrid, TextsTakeTheirHeadingsColumnsAndSpanWhereWider)
{
    // "ancho" is wide enough for all three columns, but "tercera" starts at 5000 and stops it
    // after two. The footer's four texts start between 2100 and 2400, all inside the second
    // column: "a" takes that cell, "b" moves to the third, and "c" and "d" have no column left and
    // join "b" there. The first cell stays empty.
    Report r(readDefinition(QByteArray(R"(<report version="1" name="Grilla"><page size="A4" margins="0 0 0 0"/>
        <data tables="T">SELECT a FROM T</data>
        <band kind="page-header" height="240">
          <text x="0" y="0" w="2000" h="240">Uno</text><text x="2000" y="0" w="3000" h="240">Dos</text>
          <text x="5000" y="0" w="2000" h="240" align="right">Tres</text></band>
        <band kind="detail" height="240">
          <text x="0" y="0" w="7000" h="240">ancho</text><text x="5000" y="0" w="2000" h="240">tercera</text></band>
        <band kind="report-footer" height="240">
          <text x="2100" y="0" w="500" h="240">a</text><text x="2200" y="0" w="500" h="240">b</text>
          <text x="2300" y="0" w="500" h="240">c</text><text x="2400" y="0" w="500" h="240">d</text></band>
        </report>)"),
                            QStringLiteral("grilla"), QString()));
    report_test::TableProvider data(DataTable{{QStringLiteral("a")}, {{Variant(1)}}, {}});
    const QString html = QString::fromUtf8(htmlDocument(r.run(data)));
    // Twenty twips make a point: 2000 twips give 100 and 3000 give 150. The last column takes the
    // rest of the A4 width without margins, 595.30 - 250 = 345.30, not the 2000 twips of its
    // heading.
    EXPECT_TRUE(html.contains(u"<colgroup><col style=\"width:100.00pt\"><col style=\"width:150.00pt\">"
                              u"<col style=\"width:345.30pt\"></colgroup>"))
        << html.toStdString();
    // Wider than its column: spans until the next text's column.
    EXPECT_TRUE(html.contains(u"<tr><td colspan=2>ancho</td><td>tercera</td></tr>"));
    // Texts crowding into one column move right; the last columns' texts share the last cell.
    EXPECT_TRUE(html.contains(u"<tr><td></td><td>a</td><td>b c d</td></tr>"));
}

// Plain text of our RTF: groups and control words dropped, \cell a tab, \par and \row a line end.
QStringList rtfLines(const QByteArray& rtf)
{
    QString text;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : ' ';
            // An escaped backslash or brace is text. It must be handled before the control words,
            // and the braces must not change the group depth.
            if (next == '\\' || next == '{' || next == '}') {
                text += QChar(char16_t(next));
                ++i;
                continue;
            }
            // A control word is a run of letters, then an optional signed number, then at most one
            // blank that ends the word and is not text. j stops after the letters and k after the
            // rest.
            qsizetype j = i + 1;
            while (j < rtf.size() && QChar(char16_t(rtf[j])).isLetter())
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < rtf.size() && (QChar(char16_t(rtf[k])).isDigit() || rtf[k] == '-'))
                ++k;
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            if (word == "u") {
                text += QChar(char16_t(number));
                ++k; // the ? that stands in for it
            } else if (word == "cell") {
                text += u'\t';
            } else if (word == "par" || word == "row") {
                text += u'\n';
            } else if (word == "fonttbl") {
                // The brace that opened the font table is already counted, hence the start at 1.
                // The loop runs past the matching closing brace, which the main loop will then
                // never see, so depth is lowered here.
                int inner = 1;
                while (k < rtf.size() && inner > 0)
                    inner += rtf[k] == '{' ? 1 : (rtf[k] == '}' ? -1 : 0), ++k;
                --depth;
            }
            // The for loop adds one, which lands on the first character after the control word.
            i = k - 1;
        } else if (c != '\n' && depth > 0) {
            text += QChar(char16_t(c));
        }
    }
    // Any unbalanced brace in the export shows up here.
    EXPECT_EQ(depth, 0);
    QStringList lines;
    for (const QString& l : text.split(u'\n', Qt::SkipEmptyParts))
        lines << l.split(u'\t', Qt::SkipEmptyParts).join(u'|');
    return lines;
}

TEST_F(Exports, RtfReadsBackAsTheSameLines)
{
    const Document d = doc();
    const QByteArray rtf = rtfDocument(d);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    QStringList expected;
    const Page first = d.pages[0];
    for (const auto& line : pageLines(first)) {
        QStringList cells;
        // Skips empty texts to match rtfLines(), which cannot tell an empty cell from none.
        for (const PageItem* item : line)
            if (!item->text.isEmpty())
                cells << item->text;
        expected << cells.join(u'|');
    }
    EXPECT_EQ(rtfLines(rtf), expected);
    EXPECT_TRUE(expected.contains(u"EF|03/03/2026|-0.50|Peña \\ niño")
                || expected.join(u'\n').contains(u"Peña \\ niño"));
}

TEST_F(Exports, SpreadsheetKeepsNumbersAndDates)
{
    const QString file = path("r.xlsx");
    writeDocument(doc(), ExportSpreadsheet, file);
    // Starts as a failure, so a helper that never sets the code cannot pass for a successful run.
    int code = -1;
    const QStringList lines = report_test::workbookRows(file, &code);
    ASSERT_EQ(code, 0) << lines.join(u'\n').toStdString();
    // Title, three detail rows and the footer. The indexes below depend on this count, so a
    // mismatch must end the test.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"str:Caja del día:General");
    // Cells read as type:value:format. The padded code must stay text with its blanks, and the
    // amount keeps four decimals although its format shows two.
    EXPECT_EQ(
        lines[1],
        u"str:   1:General|datetime:2026-03-02 00:00:00:dd/mm/yyyy|float:1234.5678:#,##0.00|str:<pago> & {vuelto}:General");
    EXPECT_EQ(lines[2],
              u"str:EF:General|datetime:2026-03-03 10:30:00:dd/mm/yyyy|float:-0.5:#,##0.00|str:Peña \\ niño:General");
    // The null date and note leave no cell at all, and the whole amount 2 reads back as an
    // integer.
    EXPECT_EQ(lines[3], u"str:TJ:General|int:2:#,##0.00");
    EXPECT_EQ(lines[4], u"str:TOTAL:General|float:1236.0678:#,##0.00");
}

TEST_F(Exports, SavedDocumentReopensWithoutDatabase)
{
    const QString saved = path("r.rpt");
    {
        // This report and its data end with the block, so what follows has only the file to work
        // from.
        Report r = report();
        r.setSelection(QStringLiteral("{V.codigo} <> 'TJ'"));
        r.setPushDown(false);
        report_test::TableProvider data(rows());
        exportReport(r, data, ExportSavedDocument, saved);
    }
    ASSERT_TRUE(isSavedDocument(saved));
    const QString pdf = path("r.pdf");
    exportSavedDocument(saved, ExportPdf, pdf);
    const QString text = report_test::pdfText(pdf);
    EXPECT_TRUE(text.contains(u"Caja del día")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Peña \\ niño"));
    EXPECT_FALSE(text.contains(u"TJ"));
    // Without the TJ row the total is 1234.5678 - 0.5 = 1234.0678, shown as 1,234.07. The blanks
    // between caption and amount depend on how the PDF text is extracted, so their number is left
    // open.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(TOTAL\s+1,234.07)"))));

    // The same pages as a run against the data.
    SavedDocument reopened = readSavedDocument(saved);
    // Answers the report's queries with the results stored in the file.
    ReplayProvider replay(reopened.queries);
    const Document again = reopened.report.run(replay);
    Report direct = report();
    direct.setSelection(QStringLiteral("{V.codigo} <> 'TJ'"));
    direct.setPushDown(false);
    report_test::TableProvider data(rows());
    EXPECT_EQ(again.pageTexts(0), direct.run(data).pageTexts(0));
}

TEST_F(Exports, SavedDocumentWithPicturesOfNoColumnStillOpens)
{
    const QString saved = saveDocument("damaged.rpt");
    QByteArray xml = readBytes(saved);
    const int row = xml.indexOf("<row>");
    ASSERT_GE(row, 0);
    // The 5 is the length of "<row>", so the pictures become the first children of the row. Their
    // columns are negative, far too large and not a number; none may be used as an index.
    xml.insert(row + 5,
               "<blob column=\"-1\">AAAA</blob><blob column=\"2000000000\">AAAA</blob><blob column=\"x\">AAAA</blob>");
    writeBytes(saved, xml);

    const SavedDocument reopened = readSavedDocument(saved);
    ASSERT_FALSE(reopened.queries.empty());
    for (const auto& q : reopened.queries)
        for (const auto& pictures : q.table.blobs)
            for (const QByteArray& b : pictures)
                EXPECT_TRUE(b.isEmpty());
    // Reading is not enough: the damaged file must also get through a full export.
    exportSavedDocument(saved, ExportPdf, path("damaged.pdf"));
    EXPECT_TRUE(report_test::pdfText(path("damaged.pdf")).contains(u"Caja del día"));
}

// Fields are read by position: a saved row of another width than its columns must never be read.
TEST_F(Exports, SavedDocumentWhoseRowsDoNotMatchTheirColumnsIsRefused)
{
    const QString saved = saveDocument("shape.rpt");
    const QByteArray good = readBytes(saved);
    // Starts at the first row, so a value element anywhere earlier in the file is not hit.
    const auto firstValue = [](const QByteArray& xml) { return xml.indexOf("<v ", xml.indexOf("<row>")); };
    struct Damage {
        const char* name;
        // Takes the bytes by value, so each damage starts from the intact file and they do not add
        // up.
        std::function<QByteArray(QByteArray)> apply;
    };
    const Damage damages[] = {
        {"a row one value short",
         [&](QByteArray xml) {
             const qsizetype v = firstValue(xml);
             // Cuts the whole element; the 4 is the length of "</v>".
             return xml.remove(v, xml.indexOf("</v>", v) + 4 - v);
         }},
        {"a row one value long", [&](QByteArray xml) { return xml.insert(firstValue(xml), "<v t=\"s\">extra</v>"); }},
        {"no columns",
         [](QByteArray xml) {
             // Removes column elements until none is left, while the rows keep their values. The 9
             // is the length of "</column>".
             for (qsizetype c; (c = xml.indexOf("<column>")) >= 0;)
                 xml.remove(c, xml.indexOf("</column>", c) + 9 - c);
             return xml;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const QByteArray damaged = d.apply(good);
        // If the file format changes and a damage no longer finds its target, the test fails here
        // instead of checking an intact file.
        ASSERT_NE(damaged, good);
        writeBytes(saved, damaged);
        try {
            readSavedDocument(saved);
            // Records the failure without leaving the loop, so the other damages are still tried.
            ADD_FAILURE() << "read";
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), DefinitionError);
            EXPECT_TRUE(e.description().contains(u"columnas")) << e.description().toStdString();
        }
        EXPECT_THROW(exportSavedDocument(saved, ExportPdf, path("shape.pdf")), core::VbError);
    }
}

TEST_F(Exports, UnknownTypeIsRefused)
{
    Report r = report();
    report_test::TableProvider data(rows());
    try {
        // 0 must match no export type and raise the export error, whatever the file extension
        // suggests.
        exportReport(r, data, 0, path("r.doc"));
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), ExportError);
    }
}

TEST_F(Exports, SavedDocumentOfNewerVersionIsRefused)
{
    QFile f(path("new.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><brenvat-document version=\"9\"/>");
    // Writes are buffered; closing puts the text on disk before the reader opens the same file.
    f.close();
    EXPECT_THROW(readSavedDocument(f.fileName()), core::VbError);
}

} // namespace
} // namespace report
