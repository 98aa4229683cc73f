/*
 * Lays out small in-memory tables through XML report definitions and checks where fields that grow
 * with their text end up, then tests the line breaking on its own. Most report tests take one
 * path: a definition is read, a report runs over a table provider, and the resulting document is
 * searched for items by their text. Positions are compared with sums worked out from the band
 * heights in the XML, so a changed height there means new numbers in the tests. The PDF check also
 * needs the pdftotext program. The wrapping tests measure with the same report font, so they hold
 * whatever its metrics are.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/report_fonts.h"
#include "platform/report/text_wrap.h"
#include "run_program.h"
#include "table_provider.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using core::Variant;
using report_test::TableProvider;

// The body of a page runs from 567 + 300 = 867 to 16838 - 567 - 300 = 15971.
const char* const NotesXml = R"(<report version="1" name="Notas">
  <page size="A4" margins="567 567 567 567"/>
  <data tables="T">SELECT n, nota, importe FROM T</data>
  <total name="Pagina" field="{T.importe}" reset="page"/>
  <total name="Total" field="{T.importe}"/>
  <band kind="page-header" height="300"><text x="0" y="0" w="2000" h="240">CABECERA</text></band>
  <band kind="detail" height="480">
    <field x="0" y="0" w="800" h="240">{T.n}</field>
    <field x="1000" y="0" w="3000" h="240" grow="true">{T.nota}</field>
    <field x="5000" y="0" w="1500" h="240" align="right">{T.importe}</field>
    <line x="0" y="300" w="6500" h="0"/>
    <field x="1000" y="300" w="3000" h="180">'fin ' &amp; {T.n}</field>
  </band>
  <band kind="page-footer" height="300"><field x="0" y="0" w="4000" h="240">'PAGINA ' &amp; PageNumber &amp; ' SUMA ' &amp; {#Pagina}</field></band>
  <band kind="report-footer" height="300"><field x="0" y="0" w="4000" h="240">'TOTAL ' &amp; {#Total}</field></band>
</report>)";

// 400 characters: "p001 p002 ... p080 ".
QString longNote()
{
    // Zero padding gives each word the same four characters and makes it unique, so a lost,
    // doubled or swapped word shows up in a comparison. The text ends in a blank, which is why the
    // tests trim it before comparing.
    QString note;
    for (int i = 1; i <= 80; ++i)
        note += QStringLiteral("p%1 ").arg(i, 3, 10, QChar(u'0'));
    return note;
}

// Row i gets i + 1 both as its number and as its amount, so expected sums are plain series: three
// rows add up to 1 + 2 + 3 = 6.
DataTable notes(const std::vector<QString>& texts)
{
    DataTable t{{QStringLiteral("n"), QStringLiteral("nota"), QStringLiteral("importe")}, {}, {}};
    for (size_t i = 0; i < texts.size(); ++i)
        t.rows.append({Variant(int(i) + 1), Variant(texts[i]), Variant(int(i) + 1)});
    return t;
}

Document run(const char* xml, const DataTable& table)
{
    Report r(readDefinition(QByteArray(xml), QStringLiteral("notas"), QString()));
    TableProvider data(table);
    return r.run(data);
}

// Returns the first item whose whole text matches, as a reference into the page, so the page must
// outlive it. A missing text throws, which ends the test with the text named instead of handing
// back a dummy item.
const PageItem& itemWithText(const Page& page, const QString& text)
{
    for (const PageItem& item : page.items)
        if (item.text == text)
            return item;
    throw std::runtime_error("no item " + text.toStdString());
}

TEST(GrowingText, LongFieldPrintsEveryWordInOrderAndPushesTheBandDown)
{
    const Document doc = run(NotesXml, notes({longNote(), QStringLiteral("corta")}));
    ASSERT_EQ(doc.pages.size(), 1u);
    const Page& page = doc.pages[0];
    // The item keeps its full unwrapped text even when it prints on several lines; the pieces are
    // in its line list. That is why the whole note can serve as the search key.
    const PageItem& note = itemWithText(page, longNote());
    ASSERT_GT(note.lines.size(), 3);
    // Joining with one blank restores the note only if each break replaced exactly one blank and
    // no word was lost or moved.
    EXPECT_EQ(note.lines.join(u' '), longNote().trimmed());
    EXPECT_EQ(note.rect.height(), int(note.lines.size()) * lineSpacing(note.style->font));
    const QFontMetricsF metrics(reportFont(note.style->font));
    for (const QString& line : note.lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), 3000) << line.toStdString();
    }

    // What sat below the field's box moves down by its growth; the band grows as much.
    const int growth = note.rect.height() - 240;
    EXPECT_EQ(itemWithText(page, QStringLiteral("fin 1")).rect.top(), note.rect.top() + 300 + growth);
    // The number sits beside the note, not below it, so it stays at the top of the band.
    EXPECT_EQ(itemWithText(page, QStringLiteral("1")).rect.top(), note.rect.top());
    EXPECT_EQ(itemWithText(page, QStringLiteral("corta")).rect.top(), note.rect.top() + 480 + growth);
    // A short text stays one line in its box.
    EXPECT_TRUE(itemWithText(page, QStringLiteral("corta")).lines.isEmpty());
    // Two offsets add up here: the whole grown first band, then the 300 at which this field sits
    // in the second band, which does not grow.
    EXPECT_EQ(itemWithText(page, QStringLiteral("fin 2")).rect.top(), note.rect.top() + 480 + growth + 300);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notas.pdf"));
    writePdf(doc, pdf);
    QStringList words;
    // The "-" sends the extracted text to standard output. Only the numbered words are picked from
    // it, so headers, footers and the line layout of the extraction do not matter.
    const QString text = report_test::runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const auto& m : QRegularExpression(QStringLiteral(R"(\bp\d{3}\b)")).globalMatch(text))
        words << m.captured();
    EXPECT_EQ(words.join(u' '), longNote().trimmed()) << text.toStdString();
}

TEST(GrowingText, BandThatWouldCrossThePageFootStartsTheNextPageAndPageTotalsFollowIt)
{
    // Thirty rows of 480 end at 15267; the long one needs more than the 704 left.
    std::vector<QString> texts(30, QStringLiteral("breve"));
    texts.push_back(longNote());
    texts.push_back(QStringLiteral("otra"));
    texts.push_back(QStringLiteral("ultima"));
    const Document doc = run(NotesXml, notes(texts));
    ASSERT_EQ(doc.pages.size(), 2u);
    // Rows 1 to 30 add up to 465, and 31 + 32 + 33 = 96. Had the moved row been counted before the
    // page break, page 1 would show 496.
    EXPECT_EQ(doc.pageTexts(0).last(), u"PAGINA 1 SUMA 465");
    EXPECT_EQ(doc.pageTexts(1).last(), u"PAGINA 2 SUMA 96");
    EXPECT_TRUE(doc.pageTexts(1).contains(u"TOTAL 561"));
    const Page second = doc.pages[1];
    const PageItem& moved = itemWithText(second, longNote());
    EXPECT_EQ(moved.rect.top(), 867);
    EXPECT_EQ(itemWithText(doc.pages[1], QStringLiteral("31")).rect.top(), 867);
    for (const PageItem& item : doc.pages[0].items) {
        // An item reaches its band through its line index into the document's lines. Page footers
        // are left out because they print below the body, from 15971 on.
        if (doc.lines[size_t(item.line)].band != BandKind::PageFooter) {
            EXPECT_LE(item.rect.bottom(), 15971) << item.text.toStdString();
        }
    }
}

TEST(GrowingText, TextTallerThanAPageGoesOnOverTheNextPages)
{
    // About 1,600 lines of text: many pages of body.
    QString huge;
    for (int i = 1; i <= 8000; ++i)
        huge += QStringLiteral("q%1 ").arg(i, 4, 10, QChar(u'0'));
    // The page count below the text is filled in where the text ends.
    QByteArray xml(NotesXml);
    // The replacement works on the XML source, so the ampersands must be written as entities and
    // the searched text must match the definition exactly.
    xml.replace("'fin ' &amp; {T.n}", "'fin ' &amp; {T.n} &amp; ' de ' &amp; TotalPageCount");
    const Document doc = run(xml.constData(), notes({QStringLiteral("antes"), huge, QStringLiteral("despues")}));
    ASSERT_GT(doc.pages.size(), 3u);
    const QStringList lastPage = doc.pageTexts(int(doc.pages.size()) - 1);
    EXPECT_TRUE(lastPage.contains(QStringLiteral("fin 2 de %1").arg(doc.pages.size())))
        << lastPage.join(u'|').toStdString();
    QStringList words;
    int sum = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        for (const PageItem& item : doc.pages[p].items) {
            const BandKind band = doc.lines[size_t(item.line)].band;
            if (band != BandKind::PageFooter) {
                EXPECT_LE(item.rect.top() + item.rect.height(), 15971) << p << item.text.left(20).toStdString();
            }
            // Only wrapped items have lines, so the short texts add nothing here. Going page by
            // page and item by item puts the pieces of the long text back in printing order.
            for (const QString& line : item.lines)
                words << line.split(u' ');
        }
        // The footer is the last text of a page. Split at blanks, "PAGINA 1 SUMA 3" has the sum as
        // its part number 3, counted from 0.
        const QString footer = doc.pageTexts(int(p)).last();
        ASSERT_TRUE(footer.startsWith(QStringLiteral("PAGINA %1 SUMA ").arg(p + 1))) << footer.toStdString();
        sum += footer.section(u' ', 3).toInt();
    }
    // Every word once, in order; the row counts once in the page totals.
    EXPECT_EQ(words.join(u' '), huge.trimmed());
    // The three rows carry 1, 2 and 3. Counting the long row again on each page it continues on
    // would give more than 6.
    EXPECT_EQ(sum, 6);
    EXPECT_TRUE(doc.pageTexts(int(doc.pages.size()) - 1).contains(u"despues"));
}

// A group kept together measures its details as they print, grown.
const char* const KeptNotesXml = R"(<report version="1" name="Grupos">
  <data tables="T">SELECT g, n, nota FROM T</data>
  <group field="{T.g}" keep-together="KEEP"/>
  <band kind="page-header" height="300"><text x="0" y="0" w="2000" h="240">CABECERA</text></band>
  <band kind="group-header" group="1" height="300"><field x="0" y="0" w="2000" h="240">'GRUPO ' &amp; {T.g}</field></band>
  <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240" grow="true">{T.nota}</field></band>
</report>)";

// The same rows run with and without keeping together. The fixed height of 300 + 480 = 780 would
// fit in the 5504 left, so the group moves to page 2 only if the grown heights are measured.
TEST(GrowingText, GroupKeptTogetherCountsTheGrownHeight)
{
    // Group 1 ends at 867 + 300 + 40 * 240 = 10767: 5504 left, more than the group's fixed height
    // (300 + 2 * 240) and less than its grown one.
    DataTable t{{QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("nota")}, {}, {}};
    for (int i = 0; i < 40; ++i)
        t.rows.append({Variant(u"G1"), Variant(i), Variant(u"x")});
    for (int i = 0; i < 2; ++i)
        t.rows.append({Variant(u"G2"), Variant(40 + i), Variant(longNote())});
    for (const bool keep : {true, false}) {
        QByteArray xml(KeptNotesXml);
        xml.replace("KEEP", keep ? "true" : "false");
        Report r(readDefinition(xml, QStringLiteral("keep"), QString()));
        TableProvider data(t);
        const Document doc = r.run(data);
        EXPECT_EQ(doc.pageTexts(0).contains(u"GRUPO G2"), !keep) << keep;
        // Text 0 of a page is the page header, so a group that starts the page has its header at
        // index 1.
        EXPECT_EQ(doc.pageTexts(1).at(1) == u"GRUPO G2", keep) << keep;
    }
}

struct WrapCase {
    const char* name;
    QString text;
    int width;
    QStringList expected; // empty: only the general checks
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, BreaksAtBlanksAndLineBreaksWithinTheWidth)
{
    const WrapCase& c = GetParam();
    const FontSpec font;
    const QStringList lines = wrapText(c.text, font, c.width);
    // An empty list skips this check, for cases whose breaks depend on font metrics. The empty
    // text is different: it expects a list holding one empty line.
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(lines, c.expected);
    }
    const QFontMetricsF metrics(reportFont(font));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), c.width) << lines[i].toStdString();
        // Greedy: the next line's first word would not have fitted on this one.
        if (i + 1 < lines.size() && !lines[i + 1].isEmpty() && !c.text.contains(u'\n')) {
            // Texts with their own line breaks are left out, because there a short line may be
            // followed by a word that would have fitted.
            EXPECT_GT(metrics.horizontalAdvance(lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0)), c.width);
        }
    }
}

// The width of 100000 takes the font out of the first and third cases, leaving only the handling
// of blanks and breaks: a double blank becomes one, each of CR LF, CR and LF ends a line, and an
// empty line is kept. The names become part of the test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", QStringLiteral("uno dos  tres"), 100000, {QStringLiteral("uno dos tres")}},
        WrapCase{"Empty", QString(), 1000, {QString()}},
        WrapCase{"OwnLineBreaks",
                 QStringLiteral("uno\r\ndos\rtres\n\ncuatro"),
                 100000,
                 {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"), QString(),
                  QStringLiteral("cuatro")}},
        WrapCase{"LongWordIsCut", QStringLiteral("ab ") + QString(60, u'W'), 1000, {}},
        WrapCase{"Paragraph", longNote(), 3000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrapTextCut, PiecesOfALongWordKeepEveryLetter)
{
    const QString word(60, u'W');
    const QStringList lines = wrapText(QStringLiteral("ab ") + word, FontSpec{}, 1000);
    ASSERT_GT(lines.size(), 2);
    // The long word starts on a line of its own instead of filling the rest of the first. Its
    // pieces are joined without a blank, since a cut inside a word drops nothing.
    EXPECT_EQ(lines.front(), u"ab");
    EXPECT_EQ(lines.mid(1).join(QString()), word);
}

} // namespace
} // namespace report
