#pragma once

#include "platform/report/formula_ast.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

// A formula as written in the definition, compiled once when the definition is read.
struct Expression {
    QString text;
    std::shared_ptr<FormulaNode> node; // null for an empty text

    explicit operator bool() const { return node != nullptr; }
};

// Compiles `text`; throws FormulaError.
Expression compileExpression(const QString& text);

// Twips, as the rest of the program measures: 1440 to the inch, 567 to the centimetre.
struct PageSetup {
    int width = 11906;  // A4 portrait
    int height = 16838; // 0: a roll, one page as long as its contents
    int marginLeft = 567, marginTop = 567, marginRight = 567, marginBottom = 567;

    bool isRoll() const { return height == 0; }
};

struct FontSpec {
    QString family; // empty: the bundled font
    double size = 9;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Center, Right };

struct ReportObject {
    enum class Kind { Text, Field, Line, Box, Image, Subreport };
    Kind kind = Kind::Text;
    int x = 0, y = 0, width = 0, height = 0; // inside the band; a line runs from (x,y) to (x+width,y+height)
    QString text;                            // Text: the literal
    Expression value;                        // Field: what it shows
    QString format;                          // number or date pattern
    FontSpec font;
    Align align = Align::Left;
    QString styleClass;     // HTML class
    Expression suppress;    // True hides the object
    int lineWidth = 15;     // Line and Box
    QString imageFile;      // Image: a file beside the definition
    Expression imageColumn; // Image: a BLOB field
    QString subreport;      // Subreport: its name
    bool grow = false;      // Text and Field: words wrap inside the width and the object grows to show them all
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = 0; // group bands: 1 for the outermost group
    int height = 0;
    Expression suppress;
    std::vector<ReportObject> objects;
};

struct GroupDef {
    Expression field;
    bool byDay = false; // dates group by calendar day
    bool descending = false;
    bool keepTogether = false; // start the group on a new page when it would fit there but not here
    bool repeatHeader = false; // repeat the group header at the top of each page the group runs onto
};

struct SortDef {
    Expression field;
    bool descending = false;
};

struct TotalDef {
    enum class Op { Sum, Count, Average, Minimum, Maximum };
    enum class Reset { Group, Page, Report };
    QString name;
    Op op = Op::Sum;
    Expression field;
    Reset reset = Reset::Report;
    int group = 0;        // Reset::Group: the group level whose change restarts it
    bool running = false; // the value so far at the row being printed, not the value of the whole scope
};

struct FormulaDef {
    QString name;
    QString text; // default; an assignment by name replaces it
};

struct DataSource {
    QString select;     // one SELECT
    QStringList tables; // the table names that {Table.Field} may use
};

struct SubreportLink {
    Expression mainField;
    Expression subField;
};

struct Definition;

struct SubreportDef {
    QString name;
    std::shared_ptr<Definition> definition;
    std::vector<SubreportLink> links;
    bool optional = false; // runs only when the caller names it
};

struct Definition {
    int version = 1;
    QString name;
    PageSetup page;
    DataSource data;
    std::vector<FormulaDef> formulas;
    std::vector<SortDef> sorts;
    std::vector<GroupDef> groups;
    std::vector<TotalDef> totals;
    std::vector<Band> bands;
    std::vector<SubreportDef> subreports;
    QString folder;    // where the definition was read from (images are relative to it)
    QByteArray source; // the file as read, for saved documents

    const Band* band(BandKind kind, int group = 0) const;
    const SubreportDef* subreportNamed(const QString& name) const;
};

} // namespace report
