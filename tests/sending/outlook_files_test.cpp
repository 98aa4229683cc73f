/*
 * Checks the static helpers of FrmEnviar that prepare a send through Outlook, without opening a
 * window: turning report classes into inline styles, embedding a style sheet, quoting arguments,
 * naming temporary files, reading and writing UTF-8, keeping the log and collecting a program's
 * output. The tests that need files work in temporary directories. OutlookFiles also replaces the
 * temporary folder and the clock, so that file names and time stamps can be compared exactly.
 */
#include "sending/frm_enviar.h"

#include "support/fake_clock.h"
#include "support/file_bytes.h"

#include "state/random_generator.h"

#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"

#include "core/vb_error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Several names begin with another one: "TableRow" also starts "TableRowPar" and
// "TableRowOtrosNegativo". Replacing the short name first would put the wrong style there and
// leave the rest of the name behind it.
TEST(InlineCssClasses, EachReportClassGetsItsOwnStyleNotThatOfAShorterName)
{
    struct Row {
        const char16_t* cssClass;
        const char16_t* style;
    };
    const Row rows[] = {
        {u"TableTituloPrincipal",
         u"background:#FF3300;font-size:12px;font-family:Verdana;color:#FFFFFF;font-weight:bold;"},
        {u"TableTitulo", u"background:#000066;font-size:11px;font-family:Verdana;color:#FFFFFF;font-weight:bold;"},
        {u"TableCaption", u"background:#3333FF;font-size:10px;font-family:Verdana;color:#FFFFFF;"},
        {u"TableSubcaption", u"background:#003366;font-size:12px;font-family:Verdana;color:#FFFFFF;font-weight:bold;"},
        {u"TableRowTotal", u"background:#CCCCFF;font-size:10px;font-family:Verdana;color:#000000;font-weight:bold;"},
        {u"TableRowPar", u"background:#E6E6E6;font-size:10px;font-family:Verdana;color:#000000;"},
        {u"TableRowImpar", u"background:#FFFFFF;font-size:10px;font-family:Verdana;color:#000000;"},
        {u"TableRow", u"background:#CCCCCC;font-size:10px;font-family:Verdana;color:#000000;"},
        {u"TableRowOtros", u"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#000000;font-weight:bold;"},
        {u"TableRowOtrosNegativo",
         u"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#FF0000;font-weight:bold;"},
        {u"TableCABDetalle", u"font-size:10px;font-family:Verdana;color:#000000;font-weight:bold;"},
        {u"TableRowDetalle", u"font-size:10px;font-family:Verdana;color:#000000;font-style:italic;"},
        {u"TableCabeceraCaption", u"font-size:11px;font-family:Arial;color:#000000;font-weight:bold;"},
        {u"TableCabeceraValor", u"font-size:10px;font-family:Arial;color:#000000;font-weight:bold;"},
    };
    for (const Row& row : rows) {
        const QString html = s(u"<td class=") + s(row.cssClass) + s(u">1</td>");
        // The class name is added to the failure message because the loop would not otherwise tell
        // which row failed.
        EXPECT_EQ(FrmEnviar::InlineCssClasses(html), s(u"<td style=\"") + s(row.style) + s(u"\">1</td>"))
            << QString::fromUtf16(row.cssClass).toStdString();
    }
    // Any letter case; an unknown class stays.
    EXPECT_EQ(FrmEnviar::InlineCssClasses(s(u"<tr CLASS=tablerowotrosnegativo><td class=Otra>")),
              s(u"<tr style=\"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#FF0000;font-weight:bold;\">"
                u"<td class=Otra>"));
}

TEST(InlineCssClasses, CompletesTheNonBreakingSpaces)
{
    // An entity without its semicolon is completed before a blank, a line break or a tag, and
    // "&NBSP" comes out in lower case. One that already has its semicolon stays as it is, and so
    // does "&nbspx", where a letter follows.
    EXPECT_EQ(FrmEnviar::InlineCssClasses(s(u"a&nbsp b&NBSP\r\nc&nbsp<td>&nbsp;&nbspx")),
              s(u"a&nbsp; b&nbsp;\r\nc&nbsp;<td>&nbsp;&nbspx"));
}

// The two sheets differ in colour, so the result tells which one was taken.
class IncrustaCss : public testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(css, "td { color: red; }");
        writeBytes(otherCss, "td { color: blue; }");
    }

    // Has to be declared before the two paths, since members are initialised in order of
    // declaration and the paths are built from it.
    QTemporaryDir dir;
    // The capital extension checks that a style sheet is recognised in either case.
    QString css = dir.filePath(QStringLiteral("estilo.CSS"));
    QString otherCss = dir.filePath(QStringLiteral("otro.css"));
};

TEST_F(IncrustaCss, PutsTheFirstExistingStyleSheetWhereTheBodyHasRoom)
{
    const QString missing = dir.filePath(QStringLiteral("falta.css"));
    // The list mixes a comma with semicolons and has blanks around one of them. Two entries that
    // give no sheet come before "estilo.CSS"; "otro.css" exists too, but it comes later and its
    // blue must not appear.
    const QString list =
        dir.filePath(QStringLiteral("reporte.html")) + u',' + missing + s(u" ; ") + css + u';' + otherCss;
    // With a head present, the sheet goes in just before the head's end, and that closing tag is
    // rewritten in lower case.
    EXPECT_EQ(FrmEnviar::IncrustaCSS(s(u"<html><HEAD><title>t</title></HEAD><body>x</body></html>"), list),
              s(u"<html><HEAD><title>t</title><style type=\"text/css\">\r\ntd { color: red; }\r\n</style>\r\n</head>"
                u"<body>x</body></html>"));
    // With a body but no head, a head is put before the body. The opening body tag turns to lower
    // case while the closing one keeps its capitals.
    EXPECT_EQ(
        FrmEnviar::IncrustaCSS(s(u"<HTML><BODY>x</BODY></HTML>"), list),
        s(u"<HTML><head><style type=\"text/css\">\r\ntd { color: red; }\r\n</style></head><body>x</BODY></HTML>"));
    // With neither, the text is wrapped in a complete document, this time without line breaks
    // around the sheet.
    EXPECT_EQ(
        FrmEnviar::IncrustaCSS(s(u"solo texto"), list),
        s(u"<html><head><style type=\"text/css\">td { color: red; }</style></head><body>solo texto</body></html>"));
}

TEST_F(IncrustaCss, WithoutAnExistingStyleSheetTheBodyStays)
{
    const QString body = s(u"<HTML><BODY>x</BODY></HTML>");
    EXPECT_EQ(FrmEnviar::IncrustaCSS(
                  body, dir.filePath(QStringLiteral("a.pdf")) + u';' + dir.filePath(QStringLiteral("falta.css"))),
              body);
    EXPECT_EQ(FrmEnviar::IncrustaCSS(body, QString()), body);
}

TEST(EntreComillas, DoublesTheQuotesInside)
{
    // The result ends in three quotes: two for the doubled inner one and one that closes the text.
    EXPECT_EQ(FrmEnviar::EntreComillas(s(u"Pedido \"urgente\"")), s(u"\"Pedido \"\"urgente\"\"\""));
    EXPECT_EQ(FrmEnviar::EntreComillas(QString()), s(u"\"\""));
}

class OutlookFiles : public testing::Test {
protected:
    QTemporaryDir dir;
    sys::ScopedFolders folders{{QString(), QString(), dir.path()}};
    FakeClock clock{QDateTime(QDate(2025, 7, 4), QTime(9, 5, 3))};
};

TEST_F(OutlookFiles, TempFilePathTakesTheTimeAndTheProgramsGenerator)
{
    // The same seed in a second generator gives the same sequence, so the random part of the name
    // can be foretold.
    ModGlobal::gAleatorio.seed(7);
    std::mt19937 same(7);
    const auto expected = [&same] {
        // Scales a 32-bit draw to a number from 0 to 1000000: a draw of 2147483648 is half the
        // range and gives 500000. One draw is used per path, so the two paths below must be asked
        // for in this order.
        return QString::number(std::llround(static_cast<double>(same()) / 4294967296.0 * 1000000.0));
    };
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(FrmEnviar::GetWindowsTempFolder(), folder);
    EXPECT_EQ(FrmEnviar::TempFilePath(s(u"korvavinto_mail_body"), s(u"html")),
              folder + s(u"korvavinto_mail_body_20250704_090503_") + expected() + s(u".html"));
    // An extension given with its dot does not get a second one.
    EXPECT_EQ(FrmEnviar::TempFilePath(s(u"x"), s(u".log")),
              folder + s(u"x_20250704_090503_") + expected() + s(u".log"));
}

TEST_F(OutlookFiles, Utf8FilesAndTheLog)
{
    const QString body = dir.filePath(QStringLiteral("cuerpo.html"));
    // The earlier content is longer than the new one, so leftovers would show if the file were not
    // cut short on saving.
    writeBytes(body, "un contenido anterior mucho mas largo");
    FrmEnviar::SaveUtf8(body, s(u"<p>añadido €</p>"));
    // No byte order mark is written. The literal is split after \xb1 because the following "ad"
    // would be read as more hexadecimal digits.
    EXPECT_EQ(readBytes(body),
              QByteArray("<p>a\xc3\xb1"
                         "adido \xe2\x82\xac</p>"));
    EXPECT_EQ(FrmEnviar::LoadUtf8(body), s(u"<p>añadido €</p>"));
    writeBytes(body,
               "\xEF\xBB\xBF"
               "con marca");
    EXPECT_EQ(FrmEnviar::LoadUtf8(body), s(u"con marca"));
    EXPECT_THROW(FrmEnviar::LoadUtf8(dir.filePath(QStringLiteral("falta.html"))), core::VbError);
    // The folder "no" does not exist, and saving must not create it silently.
    EXPECT_THROW(FrmEnviar::SaveUtf8(dir.filePath(QStringLiteral("no/existe.html")), s(u"x")), core::VbError);

    const QString log = dir.filePath(QStringLiteral("envio.log"));
    FrmEnviar::AppendLogFile(log, s(u"INICIO - año"));
    // 61 seconds turn 09:05:03 into 09:06:04 in the second stamp.
    clock.advance(61000);
    FrmEnviar::AppendLogFile(log, s(u"STDOUT:\r\nlinea"));
    // The log holds one byte for the "ñ", unlike the UTF-8 body files, and an entry of several
    // lines is stamped on its first line only.
    EXPECT_EQ(readBytes(log),
              QByteArray("2025-07-04 09:05:03 | INICIO - a\xf1o\r\n"
                         "2025-07-04 09:06:04 | STDOUT:\r\nlinea\r\n"));
}

TEST(LeerSalidaProceso, AppendsEachLineOfEachStream)
{
    sys::ProcessResult proceso;
    proceso.standardOutput = "uno\r\ndos\nsin fin";
    proceso.standardError = "fallo\n";
    QString salida = s(u"antes\r\n");
    QString error;
    FrmEnviar::LeerSalidaProceso(proceso, salida, error);
    // Lines are added after what the text already held, and they end in CR LF whatever they ended
    // in before, even the last one that had no ending.
    EXPECT_EQ(salida, s(u"antes\r\nuno\r\ndos\r\nsin fin\r\n"));
    EXPECT_EQ(error, s(u"fallo\r\n"));

    QString nada;
    // One string serves for both streams here; with no output it must stay empty.
    FrmEnviar::LeerSalidaProceso(sys::ProcessResult{}, nada, nada);
    EXPECT_TRUE(nada.isEmpty());
}

} // namespace
