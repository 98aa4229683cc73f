/*
 * Keeps a report run in an XML file and brings it back with its data. RecordingProvider collects
 * query answers during a run, writeSavedDocument stores them with the definition and settings, and
 * readSavedDocument rebuilds the report and the list that a ReplayProvider answers from. Replay
 * finds an answer by SQL text and parameters, so the restored settings must lead the run to the
 * same queries. The writing and reading helpers mirror each other: a change to a tag, type code or
 * element order on one side needs its match on the other.
 */
#include "platform/report/saved_document.h"

#include "platform/report/definition_reader.h"
#include "platform/report/report_error.h"

#include "core/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

constexpr int SavedVersion = 1;
using Type = core::Variant::Type;

// The type has to agree as well as the text: an Integer 1 and a Double 1 may read alike but are
// different parameters.
bool sameValue(const core::Variant& a, const core::Variant& b)
{
    return a.type() == b.type() && a.toText() == b.toText();
}

// Tells whether a string can stand in the XML as it is. Control characters, tabs and line breaks
// included, could be refused or normalised by an XML reader; surrogates are turned away even in
// valid pairs, which only costs a longer encoding.
bool plainText(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE)
            return false;
    return true;
}

// One value as an element: t is its type, the text its invariant form.
void writeValue(QXmlStreamWriter& xml, const QString& tag, const core::Variant& v)
{
    xml.writeStartElement(tag);
    QString type, text;
    switch (v.type()) {
    case Type::Empty: type = QStringLiteral("e"); break;
    case Type::Null: type = QStringLiteral("n"); break;
    case Type::Boolean:
        type = QStringLiteral("b");
        text = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case Type::Integer:
        type = QStringLiteral("i");
        text = QString::number(v.toInt64());
        break;
    case Type::Double:
        type = QStringLiteral("d");
        // 17 significant digits are enough to read back exactly the same double; fewer could
        // change a value.
        text = QString::number(v.toDouble(), 'g', 17);
        break;
    case Type::Currency:
        type = QStringLiteral("c");
        // The raw integer avoids any decimal rounding; readValue passes it to fromRaw.
        text = QString::number(v.toCurrency().raw());
        break;
    case Type::Date:
        type = QStringLiteral("t");
        text = QString::number(v.toDate().value, 'g', 17);
        break;
    case Type::String:
        if (plainText(*v.get<QString>())) {
            type = QStringLiteral("s");
            text = *v.get<QString>();
        } else {
            // Base64 of the UTF-8 form carries what plainText refuses: "a\nb" is written as t="x"
            // with the text YQpi.
            type = QStringLiteral("x");
            text = QString::fromLatin1(v.get<QString>()->toUtf8().toBase64());
        }
        break;
    case Type::Bytes:
        type = QStringLiteral("y");
        text = QString::fromLatin1(v.get<QByteArray>()->toBase64());
        break;
    }
    // The attribute has to be written before any text, because text closes the start tag.
    xml.writeAttribute(QStringLiteral("t"), type);
    if (!text.isEmpty())
        xml.writeCharacters(text);
    xml.writeEndElement();
}

// Reverses writeValue and leaves the reader at the element's end. "e", a missing type and an
// unknown type all give an Empty value; a number that does not parse becomes 0.
core::Variant readValue(QXmlStreamReader& xml)
{
    // Copied before the text is read, since readElementText moves the reader past the start tag
    // that holds the attributes.
    const QString type = xml.attributes().value(QStringLiteral("t")).toString();
    const QString text = xml.readElementText();
    if (type == u"n")
        return core::Variant::null();
    if (type == u"b")
        return core::Variant(text == u"1");
    if (type == u"i")
        return core::Variant(text.toLongLong());
    if (type == u"d")
        return core::Variant(text.toDouble());
    if (type == u"c")
        return core::Variant(core::Currency::fromRaw(text.toLongLong()));
    if (type == u"t")
        return core::Variant(core::DateSerial{text.toDouble()});
    if (type == u"s")
        return core::Variant(text);
    if (type == u"x")
        return core::Variant(QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())));
    if (type == u"y")
        return core::Variant(QByteArray::fromBase64(text.toLatin1()));
    return core::Variant();
}

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw reportError(DefinitionError, QStringLiteral("Documento %1: %2").arg(path, why));
}

void writeQuery(QXmlStreamWriter& xml, const RecordedQuery& q)
{
    xml.writeStartElement(QStringLiteral("query"));
    xml.writeAttribute(QStringLiteral("sql"), q.sql);
    for (const auto& p : q.parameters)
        writeValue(xml, QStringLiteral("parameter"), p);
    // Columns go before the rows because readQuery checks rows and pictures against the columns it
    // has read so far.
    for (const QString& c : q.table.columns)
        xml.writeTextElement(QStringLiteral("column"), c);
    for (size_t r = 0; r < q.table.rows.size(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        for (const auto& v : q.table.rows[r])
            writeValue(xml, QStringLiteral("v"), v);
        // blobs may hold fewer rows than the table, or none. Only pictures with bytes are written,
        // each with its column number, so the gaps need no elements.
        if (r < q.table.blobs.size())
            for (size_t c = 0; c < q.table.blobs[r].size(); ++c)
                if (!q.table.blobs[r][c].isEmpty()) {
                    xml.writeStartElement(QStringLiteral("blob"));
                    xml.writeAttribute(QStringLiteral("column"), QString::number(c));
                    xml.writeCharacters(QString::fromLatin1(q.table.blobs[r][c].toBase64()));
                    xml.writeEndElement();
                }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Expects the reader on the query's start tag and leaves it at the matching end tag. Malformed XML
// ends the loops early without a throw here, unless a row was left with the wrong width;
// readSavedDocument checks the reader's error afterwards.
RecordedQuery readQuery(QXmlStreamReader& xml, const QString& path)
{
    RecordedQuery q;
    q.sql = xml.attributes().value(QStringLiteral("sql")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"parameter") {
            q.parameters.push_back(readValue(xml));
        } else if (xml.name() == u"column") {
            q.table.columns << xml.readElementText();
        } else if (xml.name() == u"row") {
            std::vector<core::Variant> row;
            std::vector<QByteArray> blobs;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    row.push_back(readValue(xml));
                } else {
                    // Anything in a row other than "v" is read as a picture. Its text is consumed
                    // before the column is checked, so skipping a bad one still leaves the reader
                    // at the element's end.
                    bool ok = false;
                    const int c = xml.attributes().value(QStringLiteral("column")).toInt(&ok);
                    QByteArray bytes = QByteArray::fromBase64(xml.readElementText().toLatin1());
                    // A damaged file may name a column the query does not have; its picture is left out.
                    if (!ok || c < 0 || c >= q.table.columns.size())
                        continue;
                    // Grows only as far as needed: a first picture in column 2 makes three
                    // entries, the first two empty.
                    blobs.resize(std::max(blobs.size(), size_t(c) + 1));
                    blobs[size_t(c)] = std::move(bytes);
                }
            }
            // Fields are read by column position: a row of another width would be read past its end.
            if (row.size() != size_t(q.table.columns.size()))
                fail(path,
                     QStringLiteral("la fila %1 de la consulta %2 tiene %3 valores para %4 columnas")
                         .arg(q.table.rows.size() + 1)
                         .arg(q.sql)
                         .arg(row.size())
                         .arg(q.table.columns.size()));
            // Keeps blobs[r] beside rows[r]. If rows 0 and 1 had no pictures and row 2 has one,
            // blobs is first padded to two empty entries, then the new one lands at index 2. This
            // has to run before the row is appended, while rows.size() is still this row's index.
            if (!blobs.empty()) {
                blobs.resize(row.size());
                q.table.blobs.resize(q.table.rows.size());
                q.table.blobs.push_back(std::move(blobs));
            }
            q.table.rows.append(std::move(row));
        } else {
            xml.skipCurrentElement();
        }
    }
    // Pads for the rows after the last picture; a query without pictures keeps blobs empty.
    if (!q.table.blobs.empty())
        q.table.blobs.resize(q.table.rows.size());
    return q;
}

} // namespace

// Records only after the inner provider has answered, so a query that throws leaves no entry. A
// query run twice is recorded twice.
DataTable RecordingProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    DataTable table = inner_.query(sql, parameters);
    queries_.push_back({sql, parameters, table});
    return table;
}

// The first recorded query with the same SQL, parameter count and parameter values in order wins;
// the order in which queries are asked does not matter. The answer is copied out, so the same
// query can be asked again.
DataTable ReplayProvider::query(const QString& sql, const std::vector<core::Variant>& parameters)
{
    for (const RecordedQuery& q : queries_) {
        if (q.sql != sql || q.parameters.size() != parameters.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < parameters.size() && same; ++i)
            same = sameValue(q.parameters[i], parameters[i]);
        if (same)
            return q.table;
    }
    throw reportError(DataError, QStringLiteral("El documento guardado no tiene los datos de la consulta %1").arg(sql));
}

// Throws ExportError when the file cannot be opened or committed. The queries should come from a
// run made with the report's present settings, since those settings are what replay will use.
void writeSavedDocument(const Report& report, const std::vector<RecordedQuery>& queries, const QString& path)
{
    core::FileReplacement file(path);
    if (!file.open())
        throw reportError(ExportError, QStringLiteral("No se puede crear %1").arg(file.errorString()));
    QXmlStreamWriter xml(&file.device());
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("brenvat-document"));
    xml.writeAttribute(QStringLiteral("version"), QString::number(SavedVersion));
    // Pushdown changes the SQL text and its parameters, so replay under the other setting could
    // ask for a query that was never recorded.
    xml.writeAttribute(QStringLiteral("pushdown"), report.pushDown() ? QStringLiteral("1") : QStringLiteral("0"));
    // The definition's source bytes go in as base64, so their encoding and content cannot disturb
    // the surrounding XML.
    xml.writeTextElement(QStringLiteral("definition"), QString::fromLatin1(report.definition().source.toBase64()));
    for (const QString& f : report.formulaAssignments())
        xml.writeTextElement(QStringLiteral("formula"), f);
    xml.writeTextElement(QStringLiteral("selection"), report.selection());
    for (const auto& [name, formula] : report.subreportSelections()) {
        xml.writeStartElement(QStringLiteral("subreport-selection"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeCharacters(formula);
        xml.writeEndElement();
    }
    for (const QString& name : report.namedSubreports())
        xml.writeTextElement(QStringLiteral("subreport"), name);
    for (const QString& s : report.sortFields())
        xml.writeTextElement(QStringLiteral("sort"), s);
    for (const RecordedQuery& q : queries)
        writeQuery(xml, q);
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit())
        throw reportError(ExportError, QStringLiteral("No se puede escribir %1").arg(file.errorString()));
}

// A quick look at the first 512 bytes, without parsing; a file that cannot be opened also gives
// false. The tag is searched for without its closing bracket because attributes follow it, and not
// at the very start because the XML declaration comes first.
bool isSavedDocument(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(512).contains("<brenvat-document");
}

SavedDocument readSavedDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("no se puede abrir (%1)").arg(file.errorString()));
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"brenvat-document")
        fail(path, QStringLiteral("no es un documento de reporte guardado"));
    // A missing or non-numeric version reads as 0 and is refused along with versions newer than
    // SavedVersion.
    const int version = xml.attributes().value(QStringLiteral("version")).toInt();
    if (version < 1 || version > SavedVersion)
        fail(path, QStringLiteral("versión de documento %1 no soportada").arg(version));
    // Only an explicit "0" turns pushdown off; a document without the attribute gets it on.
    const bool pushDown = xml.attributes().value(QStringLiteral("pushdown")) != u"0";
    std::optional<Report> report;
    // Settings are gathered first and applied after the loop, because the report exists only once
    // its definition has been read and the elements may come in any order.
    QStringList formulas, sorts, namedSubreports;
    QString selection;
    std::vector<std::pair<QString, QString>> subSelections;
    std::vector<RecordedQuery> queries;
    while (xml.readNextStartElement()) {
        const auto tag = xml.name();
        if (tag == u"definition")
            report.emplace(readDefinition(QByteArray::fromBase64(xml.readElementText().toLatin1()), path,
                                          QFileInfo(path).absolutePath()));
        else if (tag == u"formula")
            formulas << xml.readElementText();
        else if (tag == u"selection")
            selection = xml.readElementText();
        else if (tag == u"subreport-selection") {
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            subSelections.push_back({name, xml.readElementText()});
        } else if (tag == u"subreport")
            namedSubreports << xml.readElementText();
        else if (tag == u"sort")
            sorts << xml.readElementText();
        else if (tag == u"query")
            queries.push_back(readQuery(xml, path));
        else
            xml.skipCurrentElement();
    }
    // A parse error ends the loop just as the root's end tag does, so it must be checked for.
    // Checking before the missing definition lets a file cut short report its XML error.
    if (xml.hasError())
        fail(path, QStringLiteral("XML mal formado: %1").arg(xml.errorString()));
    if (!report)
        fail(path, QStringLiteral("falta la definición del reporte"));
    for (const QString& f : formulas)
        report->restoreFormula(f);
    report->setSelection(selection);
    for (const auto& [name, formula] : subSelections)
        report->setSubreportSelection(name, formula);
    report->setSubreports(namedSubreports);
    report->setSortFields(sorts);
    report->setPushDown(pushDown);
    return {std::move(*report), std::move(queries)};
}

} // namespace report
