/*
 * Exports reports to files, names temporary files, and builds the HTML text and style sheet used
 * for mail. Both public export functions run the same exportWith and differ only in the error
 * handler, which decides whether a failing step is ignored or put to the user. The style sheet is
 * assembled in memory from fixed lines and one line per coloured classification, with ColorAHtml
 * translating the colours, and reaches the disk only when it is complete or has been cut short by
 * an error.
 */
#include "output/email_aux.h"

#include "output/time_stem.h"

#include "db/db_dll.h"
#include "session/file_copy.h"
#include "session/suite_objects.h"

#include "platform/ado/recordset.h"
#include "platform/report/ado_provider.h"
#include "platform/report/report.h"
#include "platform/report/report_export.h"
#include "platform/report/saved_document.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/file_replacement.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace eMailAux {

namespace {

// What an export opened: a saved document is exported again from its own data, a definition from the
// main connection.
struct OpenedReport {
    // When this is true `definition` stays empty; when false it holds the loaded report. The
    // export step relies on that pairing.
    bool savedDocument = false;
    std::optional<report::Report> definition;
};

// Runs the export as separate steps, so the handler's answer applies to one step and not to the
// whole job. The steps hand their results on through the locals declared here.
void exportWith(const core::ErrorHandler& onError, const QString& origen, const QString& destino, std::int32_t tipo)
{
    bool found = false;
    // The check is a step of its own, so an error while looking at the file also goes to the
    // handler. If the runner reports that it did not go through, nothing more is attempted.
    if (!core::runSteps(onError, {[&] { found = QFileInfo(origen).isFile(); }}))
        return;
    if (!found) {
        ui::prompter().msgBox(QStringLiteral("No se encontró el Reporte: \r\n") + origen, ui::vbInformation,
                              QStringLiteral("Aviso al Operador!!!"));
        return;
    }
    // Stays empty until the opening step has finished, which is how the export step can tell that
    // there is nothing to export.
    std::optional<OpenedReport> opened;
    long formatType = 0;
    QString diskFileName;
    core::runSteps(onError,
                   {
                       [&] {
                           // Built in a local and moved out at the end: if load() throws, `opened`
                           // is untouched, and a repeated step starts from a fresh object.
                           OpenedReport report;
                           report.savedDocument = report::isSavedDocument(origen);
                           if (!report.savedDocument)
                               report.definition.emplace(report::Report::load(origen));
                           opened = std::move(report);
                       },
                       [&] {
                           formatType = tipo;
                           diskFileName = destino;
                       },
                       [&] {
                           // Reached when the opening step failed and the answer was to go on. The
                           // error passes through the same handler, so ExportaReporte stays silent
                           // and ExportarArchivo asks again.
                           if (!opened)
                               throw core::VbError(91,
                                                   QStringLiteral("Object variable or With block variable not set"));
                           if (opened->savedDocument) {
                               report::exportSavedDocument(origen, formatType, diskFileName);
                               return;
                           }
                           // The main connection is needed for a definition only; a saved document
                           // has already been exported above from the data it carries.
                           report::AdoProvider data = ModGlobal::gDB().reportData();
                           report::exportReport(*opened->definition, data, formatType, diskFileName);
                       },
                   });
}

// The style sheet's fixed lines: those before the classification classes, then those after them.
constexpr std::array<const char16_t*, 22> SheetHead{
    u"/* Control de Diferencias: style sheet */",
    u"/* Define colores, fuentes y atributos de estilo  */",
    u"/* Background de página */",
    u"body { background-color: #FFFFFF }",
    u"/* Colores de los enlaces */",
    u"A:active { COLOR: red; text-decoration: none}",
    u"A:link { COLOR: black; text-decoration: none }",
    u"A:visited { COLOR: black; text-decoration: none }",
    u"A {COLOR: black; text-decoration: none }",
    u"/* Colores generales */",
    u".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
    u".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
    u"/* Colores de tabla */",
    u".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
    u".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
    u".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
    u".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
    u".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    u".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    u".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    u".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    u".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
};
// The array size must match the number of lines: too many do not compile, while missing ones would
// be null pointers and come out as blank lines.
constexpr std::array<const char16_t*, 11> SheetTail{
    u".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    u".TableRowColor { background: #FFFFFF; }",
    u".RowHeader { background: #EEEEFF;}",
    u".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    u".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
    u".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    u".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    u".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    u"/* Barra de navegación */",
    u".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
    u".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
};

// The sheet as far as it could be made: a classification whose colour is not a number ends it there.
QByteArray styleSheet()
{
    QByteArray sheet;
    // Each line is converted separately and ends in CR LF, so the buffer can be returned at any
    // point and still hold whole lines.
    const auto line = [&sheet](const QString& text) { sheet += core::toWindows1252(text) + "\r\n"; };
    for (const char16_t* text : SheetHead)
        line(QString::fromUtf16(text));
    // A failing query lands in the same handler as a bad colour. In that case the sheet consists
    // of the head lines alone.
    try {
        DB_Dll& db = ModGlobal::gDB();
        ado::Recordset rows;
        db.AbrirRecordset(QStringLiteral("select * from ta_clasificaciones"), rows);
        while (!rows.Eof()) {
            const core::Variant color = rows(QStringLiteral("Color")).Value();
            const QString colorText = ModGlobal::gUtil().ValorCampo(color).toText();
            // Classifications without a colour get no class. For codigo " 3 " and colour "255" the
            // line begins ".TableRowClasificacion3{ background: #FF0000".
            if (!color.isNull() && !colorText.isEmpty())
                line(QStringLiteral(".TableRowClasificacion")
                     + core::trim(rows(QStringLiteral("codigo")).Value().toText()) + QStringLiteral("{ background: ")
                     + ColorAHtml(core::trim(colorText))
                     + QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"));
            rows.MoveNext();
        }
        db.CierraRecordset(rows);
    } catch (const core::VbError&) {
        // The classes already written are kept, and the tail lines are left out.
        return sheet;
    }
    for (const char16_t* text : SheetTail)
        line(QString::fromUtf16(text));
    return sheet;
}

} // namespace

QString ArchivoTemporal(const QString& nombre, QString& extension)
{
    // The dot is put into the caller's variable: "pdf" becomes ".pdf" there too, ".pdf" stays as
    // it is, and an empty extension becomes a lone ".".
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    // The time has a resolution of one second, so two calls without a name in the same second give
    // the same path, and the second call deletes a file the first has already produced.
    const QString path =
        core::withTrailingSeparator(sys::tempFolder()) + (nombre.isEmpty() ? output::timeStem() : nombre) + extension;
    // The result of the removal is not looked at: the path is returned even when the old file
    // could not be deleted.
    if (ModGlobal::ExisteArchivo(path))
        QFile::remove(path);
    return path;
}

void ExportaReporte(const QString& origen, const QString& destino, std::int32_t tipo)
{
    // Answering Ignore to each error makes the runner carry on without a message. Only the missing
    // source, which is not an error but a test, is still shown.
    exportWith([](const core::VbError&) { return core::AnswerIgnore; }, origen, destino, tipo);
}

void ExportarArchivo(const QString& origen, const QString& destino, std::int32_t tipo)
{
    // The button the user presses is returned as it is and serves as the runner's answer, so the
    // message box must offer exactly the choices the runner understands.
    const auto ask = [](const core::VbError& error) {
        return ui::prompter().msgBox(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo ")
                                         + QString::number(error.number()) + u' ' + error.description(),
                                     ui::vbAbortRetryIgnore + ui::vbQuestion, QStringLiteral("ExportarArchivo"));
    };
    exportWith(ask, origen, destino, tipo);
}

QString TextoAHtml(core::Variant& Texto)
{
    // Tested before the text is taken, so Null is reported and `Texto` stays unchanged.
    if (Texto.isNull())
        throw core::VbError(94, QStringLiteral("Invalid use of Null"));
    // Only the carriage return is replaced. "a\r\nb" becomes "a<BR>\nb", and the line feed that
    // remains is plain white space in HTML.
    const QString text = Texto.toText().replace(u'\r', QStringLiteral("<BR>"));
    // The caller gets back the converted text without the enclosing tags; these are in the
    // returned value alone.
    Texto = text;
    return QStringLiteral("<HTML><BODY>") + text + QStringLiteral("</BODY></HTML>");
}

QString ColorAHtml(const QString& texto)
{
    // The unsigned cast gives a negative number its 32-bit pattern instead of a minus sign: -1
    // becomes FFFFFFFF, of which the last six digits are used.
    const auto number = static_cast<std::uint32_t>(core::cLng(core::Variant(texto)));
    // Five zeros are enough because a number has at least one digit: 0 gives "000000". The digits
    // stand in the order blue, green, red, so 16711680, which is FF0000, turns into "#0000FF".
    const QString bbggrr = (QStringLiteral("00000") + QString::number(number, 16).toUpper()).right(6);
    return u'#' + bbggrr.mid(4, 2) + bbggrr.mid(2, 2) + bbggrr.left(2);
}

void GeneraEstiloCtrlDiff(const QString& carpeta)
{
    const QString folder = core::withTrailingSeparator(core::normalizeSeparators(carpeta));
    // Made once before any file is tried, so both names receive the same bytes and the table is
    // queried a single time.
    const QByteArray sheet = styleSheet();
    // The result of the second attempt is ignored: if neither name can be written, the caller is
    // not told.
    if (!core::replaceFile(folder + QStringLiteral("Style_CtrlDIFF.css"), sheet)) {
        // The usual name is held by someone else: the sheet goes beside it under the time's name.
        core::replaceFile(folder + QStringLiteral("Style_CtrlDIFF_")
                              + sys::clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".css"),
                          sheet);
    }
}

} // namespace eMailAux
