/*
 * Helpers for the files and HTML that go out by mail: temporary names, UTF-8 load and save, a log,
 * quoting of command text, and CSS handling. Failed reads and writes surface as core::VbError, so
 * callers need no return codes. IncrustaCSS puts a whole style sheet into the page, reading it
 * with LoadUtf8, while InlineCssClasses swaps known classes for style attributes from a fixed
 * table. The methods keep no state between calls; TempFilePath draws on the program's shared
 * random generator and the system clock.
 */
#include "sending/frm_enviar.h"

#include "session/file_copy.h"

#include "state/random_generator.h"

#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"

#include "core/file_replacement.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/windows1252.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

constexpr long FileNotOpened = 3002;
constexpr long FileNotWritten = 3004;
constexpr long FileAccessError = 75;

// Pairs a class name with the complete style attribute that takes the place of its class
// attribute, so the style text has to carry its own name and quotes.
struct InlineStyle {
    const char16_t* cssClass;
    const char16_t* style;
};

// The report engine's HTML classes and the styles mail readers that ignore style sheets still show.
constexpr std::array<InlineStyle, 14> InlineStyles{{
    {u"TableTituloPrincipal",
     u"style=\"background:#FF3300;font-size:12px;font-family:Verdana;color:#FFFFFF;font-weight:bold;\""},
    {u"TableTitulo",
     u"style=\"background:#000066;font-size:11px;font-family:Verdana;color:#FFFFFF;font-weight:bold;\""},
    {u"TableCaption", u"style=\"background:#3333FF;font-size:10px;font-family:Verdana;color:#FFFFFF;\""},
    {u"TableSubcaption",
     u"style=\"background:#003366;font-size:12px;font-family:Verdana;color:#FFFFFF;font-weight:bold;\""},
    {u"TableRowTotal",
     u"style=\"background:#CCCCFF;font-size:10px;font-family:Verdana;color:#000000;font-weight:bold;\""},
    {u"TableRowPar", u"style=\"background:#E6E6E6;font-size:10px;font-family:Verdana;color:#000000;\""},
    {u"TableRowImpar", u"style=\"background:#FFFFFF;font-size:10px;font-family:Verdana;color:#000000;\""},
    {u"TableRow", u"style=\"background:#CCCCCC;font-size:10px;font-family:Verdana;color:#000000;\""},
    {u"TableRowOtros",
     u"style=\"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#000000;font-weight:bold;\""},
    {u"TableRowOtrosNegativo",
     u"style=\"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#FF0000;font-weight:bold;\""},
    {u"TableCABDetalle", u"style=\"font-size:10px;font-family:Verdana;color:#000000;font-weight:bold;\""},
    {u"TableRowDetalle", u"style=\"font-size:10px;font-family:Verdana;color:#000000;font-style:italic;\""},
    {u"TableCabeceraCaption", u"style=\"font-size:11px;font-family:Arial;color:#000000;font-weight:bold;\""},
    {u"TableCabeceraValor", u"style=\"font-size:10px;font-family:Arial;color:#000000;font-weight:bold;\""},
}};

// Each line of a program's output stream followed by CR LF.
void appendLines(const QByteArray& stream, QString& into)
{
    // An empty stream adds nothing, whereas splitting an empty text would give one empty line and
    // append a stray CR LF.
    if (stream.isEmpty())
        return;
    QString text = QString::fromLocal8Bit(stream);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The closing line feed is dropped first so that the split does not yield an extra empty line:
    // "a\r\nb\r\n" becomes "a\nb" and is appended as two lines. A last line without a line end
    // gets one as well.
    if (text.endsWith(u'\n'))
        text.chop(1);
    for (const QString& line : text.split(u'\n'))
        into += line + QStringLiteral("\r\n");
}

} // namespace

QString FrmEnviar::GetWindowsTempFolder()
{
    return core::withTrailingSeparator(sys::tempFolder());
}

QString FrmEnviar::TempFilePath(const QString& prefix, const QString& Ext)
{
    // Callers may pass "pdf" or ".pdf"; one leading dot is dropped because the name below adds its
    // own.
    const QString extension = Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
    // A fraction in [0, 1) from the program's generator, as the runtime's random numbers are.
    const double fraction = static_cast<double>(ModGlobal::gAleatorio()) / 4294967296.0;
    // Gives a whole number from 0 to 1000000, both included because of the rounding, written
    // without padding. With prefix "mail" and extension "pdf" the file is named like
    // mail_20240131_093005_48213.pdf.
    const auto number = static_cast<qint64>(core::roundHalfEven(fraction * 1000000.0));
    return GetWindowsTempFolder() + prefix + u'_' + sys::clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + u'_' + QString::number(number) + u'.' + extension;
}

// The text is written without a byte order mark; LoadUtf8 reads it back the same way with or
// without one.
void FrmEnviar::SaveUtf8(const QString& FilePath, const QString& txt)
{
    if (!core::replaceFile(core::normalizeSeparators(FilePath), txt.toUtf8()))
        throw core::VbError(FileNotWritten, QStringLiteral("Write to file failed."));
}

QString FrmEnviar::LoadUtf8(const QString& FilePath)
{
    QFile file(core::normalizeSeparators(FilePath));
    if (!file.open(QIODevice::ReadOnly))
        throw core::VbError(FileNotOpened, QStringLiteral("File could not be opened."));
    QByteArray bytes = file.readAll();
    // The mark has to go before decoding, or it would stay as an invisible first character of the
    // text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Log lines are appended in Windows-1252, unlike the UTF-8 files above, so LoadUtf8 is not the
// reader for them.
void FrmEnviar::AppendLogFile(const QString& logPath, const QString& s)
{
    const QString line = sys::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" | ") + s
        + QStringLiteral("\r\n");
    if (!core::appendToFile(core::normalizeSeparators(logPath), core::toWindows1252(line)))
        throw core::VbError(FileAccessError, QStringLiteral("Path/File access error"));
}

// Wraps the text in double quotes and doubles those inside: a"b becomes "a""b". The replacement
// runs on a copy, since QString::replace changes its own string.
QString FrmEnviar::EntreComillas(const QString& texto)
{
    return u'"' + QString(texto).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Both texts are appended to, not cleared, so output from several processes can be gathered in the
// same two strings.
void FrmEnviar::LeerSalidaProceso(const sys::ProcessResult& proceso, QString& salida, QString& error)
{
    appendLines(proceso.standardOutput, salida);
    appendLines(proceso.standardError, error);
}

// Looks through the attachment list, separated by commas or semicolons, for the first existing
// .css file and embeds that one; later style sheets are not read. Without such a file the HTML
// comes back unchanged.
QString FrmEnviar::IncrustaCSS(const QString& html, const QString& adjuntos)
{
    for (const QString& parte : QString(adjuntos).replace(u',', u';').split(u';')) {
        const QString ruta = core::trim(parte);
        if (core::right(ruta, 4).toLower() != u".css" || !ModGlobal::ExisteArchivo(ruta))
            continue;
        const QString css = LoadUtf8(ruta);
        if (core::containsNoCase(html, u"</head>"))
            return core::replaceNoCase(html, u"</head>",
                                       QStringLiteral("<style type=\"text/css\">\r\n") + css
                                           + QStringLiteral("\r\n</style>\r\n</head>"));
        // A page without a closing head tag receives a head of its own, placed just before the
        // body tag.
        if (core::containsNoCase(html, u"<html"))
            return core::replaceNoCase(html, u"<body",
                                       QStringLiteral("<head><style type=\"text/css\">\r\n") + css
                                           + QStringLiteral("\r\n</style></head><body"));
        // A fragment without an html tag is wrapped into a whole page, because the style needs a
        // head to stand in.
        return QStringLiteral("<html><head><style type=\"text/css\">") + css + QStringLiteral("</style></head><body>")
            + html + QStringLiteral("</body></html>");
    }
    return html;
}

QString FrmEnviar::InlineCssClasses(const QString& html)
{
    // A class whose name begins another's is replaced after it, so the longer name is never cut short.
    std::array<InlineStyle, InlineStyles.size()> byLength = InlineStyles;
    // Sorted by descending length, TableRowOtrosNegativo (21 characters) comes before
    // TableRowOtros (13) and TableRow (8). Names of equal length keep their table order.
    std::stable_sort(byLength.begin(), byLength.end(), [](const InlineStyle& a, const InlineStyle& b) {
        return std::char_traits<char16_t>::length(a.cssClass) > std::char_traits<char16_t>::length(b.cssClass);
    });
    QString result = html;
    // The text searched for has no quote after the equals sign, so the unquoted class=TableRowPar
    // is replaced and a quoted attribute is left alone.
    for (const InlineStyle& entry : byLength)
        result = core::replaceNoCase(std::move(result), QStringLiteral("class=") + QString::fromUtf16(entry.cssClass),
                                     QStringView(entry.style));
    // Supplies the missing semicolon of &nbsp before a space, a line end or a tag. The following
    // character is part of both texts, so an entity already written &nbsp; does not match and
    // gains no second semicolon.
    for (const auto& [from, to] :
         {std::pair{u"&nbsp ", u"&nbsp; "}, std::pair{u"&nbsp\r\n", u"&nbsp;\r\n"}, std::pair{u"&nbsp<", u"&nbsp;<"}})
        result = core::replaceNoCase(std::move(result), QStringView(from), QStringView(to));
    return result;
}
