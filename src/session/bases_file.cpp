/*
 * Keeps registered database connections in a comma-separated text file. Reading finds the file,
 * decodes it from Windows-1252, cuts the text into items and gathers them into records line by
 * line. Appending finds the file the same way, keeps its raw bytes, adds one formatted line and
 * replaces the whole file in the data folder. Reader and writer must agree on quoting and line
 * ends, so a change to one needs its match in the other.
 */
#include "session/bases_file.h"

#include "session/suite_objects.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/windows1252.h"
#include "platform/sys/folders.h"

#include <QFile>
#include <QFileInfo>

namespace session {

namespace {

constexpr int PrintZone = 14;
constexpr long ErrPathFile = 75; // path/file access error

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

struct Item {
    QString text;
    bool endsLine = false;
};

// Each pass takes one item and its separator, so `at` stands just past that separator when the
// next pass begins. A quote left open takes the rest of the text.
std::vector<Item> readItems(QStringView text)
{
    std::vector<Item> items;
    qsizetype at = 0;
    const qsizetype end = text.size();
    while (at < end) {
        while (at < end && isBlank(text[at]))
            ++at;
        Item item;
        if (at < end && text[at] == u'"') {
            ++at;
            while (at < end) {
                if (text[at] == u'"') {
                    if (at + 1 < end && text[at + 1] == u'"') {
                        item.text += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                item.text += text[at++];
            }
            // Whatever stands between the closing quote and the separator is dropped: "ab" x,
            // gives ab.
            while (at < end && text[at] != u',' && text[at] != u'\r')
                ++at;
        } else {
            const qsizetype start = at;
            while (at < end && text[at] != u',' && text[at] != u'\r')
                ++at;
            item.text = core::trimRight(text.mid(start, at - start));
        }
        if (at >= end) {
            item.endsLine = true;
        } else if (text[at] == u',') {
            ++at;
        } else { // CR, with or without LF
            // A CR LF pair is taken as one line end; a leftover LF would become part of the next
            // line's first item.
            ++at;
            if (at < end && text[at] == u'\n')
                ++at;
            item.endsLine = true;
        }
        items.push_back(std::move(item));
    }
    // A text that ends right after a comma yields no further item, so the last one is marked here;
    // otherwise leerConexiones would drop that line.
    if (!items.empty())
        items.back().endsLine = true;
    return items;
}

bool needsQuotes(const QString& field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
}

// Doubles inner quotes, which readItems undoes: a"b goes out as "a""b".
QString written(const QString& field)
{
    if (!needsQuotes(field))
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::VbError(ErrPathFile, QStringLiteral("Error de acceso a la ruta o el archivo: ") + path);
    return file.readAll();
}

} // namespace

std::optional<QString> basesFileToRead()
{
    for (const QString& folder : {sys::dataFolder(), sys::programFolder()}) {
        if (auto found = core::findPathNoCase(core::joinPath(folder, BasesFileName)))
            return found;
    }
    return std::nullopt;
}

std::vector<ConexionRegistrada> leerConexiones(QStringView text)
{
    std::vector<ConexionRegistrada> records;
    std::vector<QString> line;
    for (Item& item : readItems(text)) {
        line.push_back(std::move(item.text));
        if (!item.endsLine)
            continue;
        // An empty line gives one item and is skipped, as is a line with a comma between its fifth
        // field and its CR, which gives six.
        if (line.size() == 5)
            records.push_back({line[0], line[1], line[2], line[3], line[4]});
        line.clear();
    }
    return records;
}

std::vector<ConexionRegistrada> conexionesRegistradas()
{
    const std::optional<QString> path = basesFileToRead();
    if (!path)
        return {};
    return leerConexiones(core::fromWindows1252(readAll(*path)));
}

QString lineaConexion(const ConexionRegistrada& conexion)
{
    QString line;
    for (const QString* field : {&conexion.Nombre, &conexion.Dbname, &conexion.Usuario, &conexion.Password}) {
        line += written(*field) + u',';
        // The width counts from the start of the line, comma and quotes included. As first field,
        // CAJA and its comma take 5 columns and get 9 blanks; 13 characters fill the zone and get
        // none; 14 characters run on to column 28.
        while (line.size() % PrintZone != 0)
            line += u' ';
    }
    return line + written(conexion.Servidor) + QStringLiteral("\r\n");
}

} // namespace session

namespace LBM_Common {

void RegistraConexionEnBases(const QString& Nombre, const QString& Dbname, const QString& Usuario,
                             const QString& Password, const QString& Servidor, const QString& Direccion, bool Oracle)
{
    QString server = core::trim(Oracle ? u'#' + Servidor : Servidor);
    if (!Direccion.isEmpty())
        server += u'/' + Direccion + u':';

    // A copy kept only in the program folder is carried over, so the written file keeps its entries.
    const std::optional<QString> current = session::basesFileToRead();
    QByteArray content = current ? session::readAll(*current) : QByteArray();
    const QString text = core::fromWindows1252(content);
    const qsizetype lastEnd = text.lastIndexOf(QStringLiteral("\r\n"));
    const QString tail = lastEnd < 0 ? text : text.mid(lastEnd + 2);

    QString line = session::lineaConexion({core::trim(Nombre), core::trim(Dbname), core::trim(Usuario),
                                           core::trim(ModGlobal::gUtil().Encripta(Password)), server});
    // readItems takes a lone CR as a line end, so the new record stays apart from the unfinished
    // line. Without it, five items and five would run together into nine and both records would be
    // skipped.
    if (!core::trim(tail).isEmpty())
        line.prepend(u'\r');
    content += core::toWindows1252(line);

    const QString target = core::joinPath(sys::dataFolder(), session::BasesFileName);
    // A file found in another letter case in the data folder is the one rewritten.
    if (!core::replaceFile(current && QFileInfo(*current).absolutePath() == QFileInfo(target).absolutePath() ? *current
                                                                                                             : target,
                           content))
        throw core::VbError(session::ErrPathFile, QStringLiteral("Error de acceso a la ruta o el archivo: ") + target);
}

} // namespace LBM_Common
