/*
 * Parses an XML report definition into a Definition tree, compiling expressions as it meets them
 * and throwing when the input is not acceptable. readDefinitionFile loads the bytes,
 * readDefinition turns away binary input, and Reader walks the elements through one shared
 * QXmlStreamReader. An element method has to take its attributes before it moves the stream, and
 * has to leave the stream on its own end tag, because the loops in body() and band() rely on
 * readNextStartElement() finding the next sibling. Subreports go through body() again with a
 * Definition of their own.
 */
#include "platform/report/definition_reader.h"

#include "platform/report/formula_parser.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace report {

// Copies of the Expression share this one compiled tree instead of cloning it.
Expression compileExpression(const QString& text)
{
    return Expression{text, std::shared_ptr<FormulaNode>(parseFormula(text))};
}

// The first match in definition order wins. The pointer goes into the bands vector, so it is valid
// only while that vector stays unchanged.
const Band* Definition::band(BandKind kind, int group) const
{
    for (const Band& b : bands)
        if (b.kind == kind && b.group == group)
            return &b;
    return nullptr;
}

// Only the wanted name is trimmed here; the stored names were trimmed by Reader::subreport().
const SubreportDef* Definition::subreportNamed(const QString& wanted) const
{
    for (const SubreportDef& s : subreports)
        if (s.name.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

namespace {

[[noreturn]] void fail(const QString& origin, const QString& why)
{
    throw reportError(DefinitionError, QStringLiteral("Reporte %1: %2").arg(origin, why));
}

// Judges by the first 512 bytes, after a UTF-8 byte order mark if there is one. A zero byte, or a
// first visible character other than "<", counts as binary, so an empty file and UTF-16 text are
// turned away too.
bool looksBinary(const QByteArray& bytes)
{
    QByteArray head = bytes.left(512);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    if (head.contains('\0'))
        return true;
    return !head.trimmed().startsWith('<');
}

class Reader {
public:
    Reader(const QByteArray& xml, QString origin) : xml_(xml), origin_(std::move(origin)) {}

    Definition read(const QString& folder)
    {
        if (!xml_.readNextStartElement() || xml_.name() != u"report")
            fail(origin_, QStringLiteral("no es una definición de reporte (falta <report>)"));
        Definition d;
        // A missing version reads as 0, which the range check refuses.
        d.version = intAttribute(u"version", 0);
        if (d.version < 1 || d.version > DefinitionVersion)
            fail(origin_, QStringLiteral("versión de definición %1 no soportada").arg(d.version));
        d.name = attribute(u"name");
        d.folder = folder;
        body(d, true);
        // A syntax error makes readNextStartElement() return false, so the loops simply end and
        // the error surfaces only here. This check must therefore stay after body(), or a
        // truncated definition would pass as complete.
        if (xml_.hasError())
            fail(origin_,
                 QStringLiteral("XML mal formado, línea %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString()));
        return d;
    }

private:
    QString attribute(QStringView name) const { return xml_.attributes().value(name.toString()).toString(); }

    // A missing and an empty attribute both give the fallback; text that is no integer, such as
    // "12.5", throws with the line number.
    int intAttribute(QStringView name, int fallback)
    {
        const QString text = attribute(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            fail(origin_,
                 QStringLiteral("línea %1: '%2' no es un número en %3")
                     .arg(xml_.lineNumber())
                     .arg(text, name.toString()));
        return v;
    }

    // Only "true", in any letter case, and "1" give true; a missing attribute or another word is
    // false without an error.
    bool boolAttribute(QStringView name)
    {
        const QString text = attribute(name);
        return text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1";
    }

    Expression expression(const QString& text) { return compileExpression(text); }

    // Serves the report and its subreports alike. With topLevel false, <page> and <subreport> are
    // refused and <link> is accepted, so subreports nest one level deep and keep the default
    // PageSetup.
    void body(Definition& d, bool topLevel)
    {
        while (xml_.readNextStartElement()) {
            const auto tag = xml_.name();
            if (tag == u"page" && topLevel)
                page(d.page);
            else if (tag == u"data")
                data(d.data);
            else if (tag == u"formula")
                d.formulas.push_back({attribute(u"name").trimmed(), text()});
            else if (tag == u"sort")
                d.sorts.push_back(sort());
            else if (tag == u"group")
                d.groups.push_back(group());
            else if (tag == u"total")
                d.totals.push_back(total());
            else if (tag == u"band")
                d.bands.push_back(band());
            else if (tag == u"subreport" && topLevel)
                d.subreports.push_back(subreport(d.folder));
            else if (tag == u"link" && !topLevel) {
                // A Definition has no place for links, so they wait in links_ until subreport()
                // collects them.
                links_.push_back({expression(attribute(u"main")), expression(attribute(u"sub"))});
                xml_.skipCurrentElement();
            } else
                fail(origin_, QStringLiteral("línea %1: elemento <%2> desconocido").arg(xml_.lineNumber()).arg(tag));
        }
        // Subreports need a query of their own as well. After a syntax error this stays silent, so
        // that read() can report the real cause.
        if (d.data.select.isEmpty() && !xml_.hasError())
            fail(origin_, QStringLiteral("falta la consulta <data>"));
    }

    // Moves the stream to the element's end tag, so attributes have to be read before it. The
    // braced list for <formula> ensures that, as its parts are evaluated left to right.
    QString text() { return xml_.readElementText(QXmlStreamReader::SkipChildElements); }

    void page(PageSetup& p)
    {
        const QString size = attribute(u"size");
        if (size.compare(u"A4-landscape", Qt::CaseInsensitive) == 0) {
            p.width = 16838;
            p.height = 11906;
        } else if (size.compare(u"roll80", Qt::CaseInsensitive) == 0) {
            // At 1440 twips to the inch, 80 / 25.4 * 1440 gives 4535; the margins of 113 are about
            // 2 mm.
            p.width = 4535; // 80 mm
            p.height = 0;
            p.marginLeft = p.marginRight = 113;
            p.marginTop = p.marginBottom = 113;
        } else if (!size.isEmpty() && size.compare(u"A4", Qt::CaseInsensitive) != 0) {
            fail(origin_, QStringLiteral("tamaño de página '%1' desconocido").arg(size));
        }
        const QStringList margins = attribute(u"margins").split(u' ', Qt::SkipEmptyParts);
        // The order is left, top, right, bottom, and the four replace the margins that came with
        // the size. With another count of numbers the size's margins stay.
        if (margins.size() == 4) {
            p.marginLeft = margins[0].toInt();
            p.marginTop = margins[1].toInt();
            p.marginRight = margins[2].toInt();
            p.marginBottom = margins[3].toInt();
        }
        xml_.skipCurrentElement();
    }

    void data(DataSource& source)
    {
        source.tables = attribute(u"tables").split(u',', Qt::SkipEmptyParts);
        for (QString& t : source.tables)
            t = t.trimmed();
        QString select = text().trimmed();
        // Trailing semicolons go one by one, with the blanks between them: "SELECT 1 ; ;" ends as
        // "SELECT 1". A semicolon still left refuses the query, even inside a quoted text, and so
        // does a start other than SELECT.
        while (select.endsWith(u';'))
            select = select.chopped(1).trimmed();
        if (!select.startsWith(u"SELECT", Qt::CaseInsensitive) || select.contains(u';'))
            fail(origin_, QStringLiteral("la consulta <data> debe ser una sola sentencia SELECT"));
        source.select = select;
    }

    SortDef sort()
    {
        SortDef s{expression(attribute(u"field")),
                  attribute(u"order").compare(u"descending", Qt::CaseInsensitive) == 0};
        xml_.skipCurrentElement();
        return s;
    }

    GroupDef group()
    {
        GroupDef g;
        g.field = expression(attribute(u"field"));
        // An Expression is false when it has no compiled node, as with a missing field attribute.
        if (!g.field)
            fail(origin_, QStringLiteral("línea %1: grupo sin campo").arg(xml_.lineNumber()));
        g.byDay = attribute(u"by").compare(u"day", Qt::CaseInsensitive) == 0;
        g.descending = attribute(u"order").compare(u"descending", Qt::CaseInsensitive) == 0;
        g.keepTogether = boolAttribute(u"keep-together");
        g.repeatHeader = boolAttribute(u"repeat-header");
        xml_.skipCurrentElement();
        return g;
    }

    TotalDef total()
    {
        TotalDef t;
        t.name = attribute(u"name").trimmed();
        const QString op = attribute(u"op").toLower();
        if (op == u"sum" || op.isEmpty())
            t.op = TotalDef::Op::Sum;
        else if (op == u"count")
            t.op = TotalDef::Op::Count;
        else if (op == u"average")
            t.op = TotalDef::Op::Average;
        else if (op == u"minimum")
            t.op = TotalDef::Op::Minimum;
        else if (op == u"maximum")
            t.op = TotalDef::Op::Maximum;
        else
            fail(origin_, QStringLiteral("total '%1': operación '%2' desconocida").arg(t.name, op));
        t.field = expression(attribute(u"field"));
        const QString reset = attribute(u"reset").toLower();
        if (reset == u"group") {
            t.reset = TotalDef::Reset::Group;
            t.group = intAttribute(u"group", 1);
        } else if (reset == u"page") {
            // A page total is always a running one; the attribute below can only switch running
            // on, so running="false" changes nothing here.
            t.reset = TotalDef::Reset::Page;
            t.running = true;
        } else if (reset == u"report" || reset.isEmpty()) {
            t.reset = TotalDef::Reset::Report;
        } else {
            fail(origin_, QStringLiteral("total '%1': reinicio '%2' desconocido").arg(t.name, reset));
        }
        if (boolAttribute(u"running"))
            t.running = true;
        xml_.skipCurrentElement();
        return t;
    }

    Band band()
    {
        static const std::pair<const char16_t*, BandKind> kinds[] = {
            {u"report-header", BandKind::ReportHeader}, {u"page-header", BandKind::PageHeader},
            {u"group-header", BandKind::GroupHeader},   {u"detail", BandKind::Detail},
            {u"group-footer", BandKind::GroupFooter},   {u"page-footer", BandKind::PageFooter},
            {u"report-footer", BandKind::ReportFooter},
        };
        Band b;
        const QString kind = attribute(u"kind");
        bool known = false;
        // Band kinds must match in letter case too, unlike page sizes and sort orders.
        for (const auto& [name, value] : kinds)
            if (kind == QStringView(name)) {
                b.kind = value;
                known = true;
            }
        if (!known)
            fail(origin_, QStringLiteral("línea %1: banda '%2' desconocida").arg(xml_.lineNumber()).arg(kind));
        // Other bands keep group 0, the value Definition::band() looks for by default.
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter)
            b.group = intAttribute(u"group", 1);
        b.height = intAttribute(u"height", 0);
        b.suppress = expression(attribute(u"suppress"));
        // The loop moves the stream on to the children, so the band's own attributes have to be
        // read above it.
        while (xml_.readNextStartElement())
            b.objects.push_back(object());
        return b;
    }

    void box(ReportObject& o)
    {
        o.x = intAttribute(u"x", 0);
        o.y = intAttribute(u"y", 0);
        o.width = intAttribute(u"w", 0);
        o.height = intAttribute(u"h", 0);
    }

    // Reads the shared attributes first, whether or not the kind uses them. Text and field then
    // consume their content through text() and return early; the other kinds reach
    // skipCurrentElement() at the end.
    ReportObject object()
    {
        ReportObject o;
        const auto tag = xml_.name().toString();
        box(o);
        o.suppress = expression(attribute(u"suppress"));
        o.styleClass = attribute(u"class");
        o.format = attribute(u"format");
        o.font.family = attribute(u"font");
        if (const QString size = attribute(u"size"); !size.isEmpty())
            o.font.size = size.toDouble();
        o.font.bold = boolAttribute(u"bold");
        o.font.italic = boolAttribute(u"italic");
        const QString align = attribute(u"align");
        // Other values, "Right" with a capital included, fall back to left without an error.
        o.align = align == u"right" ? Align::Right : (align == u"center" ? Align::Center : Align::Left);
        // "width" is the thickness of the stroke; the object's own width is "w", read in box().
        o.lineWidth = intAttribute(u"width", 15);
        o.grow = boolAttribute(u"grow");
        if (tag == u"text") {
            o.kind = ReportObject::Kind::Text;
            o.text = text();
            return o;
        }
        if (tag == u"field") {
            o.kind = ReportObject::Kind::Field;
            o.value = expression(text());
            if (!o.value)
                fail(origin_, QStringLiteral("línea %1: campo vacío").arg(xml_.lineNumber()));
            return o;
        }
        if (tag == u"line" || tag == u"box")
            o.kind = tag == u"line" ? ReportObject::Kind::Line : ReportObject::Kind::Box;
        else if (tag == u"image") {
            o.kind = ReportObject::Kind::Image;
            o.imageFile = attribute(u"file");
            o.imageColumn = expression(attribute(u"column"));
        } else if (tag == u"subreport") {
            o.kind = ReportObject::Kind::Subreport;
            o.subreport = attribute(u"name");
        } else {
            fail(origin_, QStringLiteral("línea %1: objeto <%2> desconocido").arg(xml_.lineNumber()).arg(tag));
        }
        xml_.skipCurrentElement();
        return o;
    }

    SubreportDef subreport(const QString& folder)
    {
        SubreportDef s;
        s.name = attribute(u"name").trimmed();
        s.optional = boolAttribute(u"optional");
        auto d = std::make_shared<Definition>();
        d->name = s.name;
        // Images are relative to the folder, so the subreport gets that of the main report.
        d->folder = folder;
        // links_ is swapped for an empty list while the nested body is read. The second swap puts
        // the former content back and leaves this subreport's links in outer, despite its name.
        std::vector<SubreportLink> outer;
        std::swap(outer, links_);
        body(*d, false);
        std::swap(outer, links_);
        s.links = std::move(outer);
        s.definition = std::move(d);
        return s;
    }

    QXmlStreamReader xml_;
    QString origin_;
    // Links of the subreport being read; body() refuses <link> at the top level.
    std::vector<SubreportLink> links_;
};

} // namespace

Definition readDefinition(const QByteArray& xml, const QString& origin, const QString& folder)
{
    // Checked before parsing, so that a binary file gets this message and not an XML syntax error.
    if (looksBinary(xml))
        fail(origin,
             QStringLiteral("el archivo no es una definición de Brenvat (parece un reporte binario de otro motor)"));
    Definition d = Reader(xml, origin).read(folder);
    d.source = xml;
    return d;
}

// The path doubles as the origin named in error messages. The folder is made absolute, so a later
// change of the working directory does not affect it.
Definition readDefinitionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("no se puede abrir el archivo (%1)").arg(file.errorString()));
    return readDefinition(file.readAll(), path, QFileInfo(path).absolutePath());
}

} // namespace report
