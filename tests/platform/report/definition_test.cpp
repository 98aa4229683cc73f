/*
 * Checks how report definitions are read from XML: which inputs are refused and with what message,
 * and what a complete definition turns into. The refused inputs are a table of cases run through
 * one parameterised test. The accepted input is a single document that uses the format's elements
 * together and is then checked piece by piece. Formula errors and missing files have tests of
 * their own.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/formula_error.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace Qt::StringLiterals;

// One input that must be refused. The name becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores. The reason is a fragment to be found in the
// message, not the whole text.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
    const char16_t* reason;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of a dump of the
// struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefinitionRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DefinitionRefused, WithClearError)
{
    const RefusedCase& c = GetParam();
    try {
        readDefinition(c.bytes, QStringLiteral("RP_X.rpt"), QString());
        // Reached only when nothing was thrown. FAIL returns from the test without throwing, so
        // the catch below cannot swallow it.
        FAIL() << "read";
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), DefinitionError);
        // The second argument of readDefinition reappears here, so the user can tell which report
        // was refused.
        EXPECT_TRUE(e.description().startsWith(u"Reporte RP_X.rpt: ")) << e.what();
        EXPECT_TRUE(e.description().contains(QString::fromUtf16(c.reason))) << e.what();
    }
}

// The length is given because the data ends in zero bytes; without it the array would stop at the
// first zero and hold 8 bytes instead of 12.
const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12);

// Text that is not XML gets the same message as a binary file, while well-formed XML with another
// root is told that the report element is missing. A missing version is reported as 0. A second
// statement after a semicolon is refused, though a lone closing semicolon is accepted, as the
// full-format test shows. The lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionRefused,
    ::testing::Values(
        RefusedCase{"binary_of_another_engine", compoundFile + QByteArray(500, '\0'), u"reporte binario de otro motor"},
        RefusedCase{"plain_text", QByteArray("SELECT * FROM T"), u"reporte binario de otro motor"},
        RefusedCase{"other_xml", QByteArray("<html/>"), u"falta <report>"},
        RefusedCase{"newer_version", QByteArray(R"(<report version="2"><data>SELECT 1</data></report>)"),
                    u"versión de definición 2"},
        RefusedCase{"no_version", QByteArray(R"(<report><data>SELECT 1</data></report>)"), u"versión de definición 0"},
        RefusedCase{"not_a_select", QByteArray(R"(<report version="1"><data>DELETE FROM T</data></report>)"),
                    u"una sola sentencia SELECT"},
        RefusedCase{"two_statements", QByteArray(R"(<report version="1"><data>SELECT 1; DROP TABLE T</data></report>)"),
                    u"una sola sentencia SELECT"},
        RefusedCase{"no_data", QByteArray(R"(<report version="1"></report>)"), u"falta la consulta"},
        RefusedCase{"unknown_element", QByteArray(R"(<report version="1"><data>SELECT 1</data><chart/></report>)"),
                    u"<chart> desconocido"},
        RefusedCase{"unknown_band",
                    QByteArray(R"(<report version="1"><data>SELECT 1</data><band kind="footer"/></report>)"),
                    u"banda 'footer'"},
        RefusedCase{"malformed", QByteArray(R"(<report version="1"><data>SELECT 1</data><band kind="detail">)"),
                    u"XML mal formado"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Definition, FormulaErrorInsideDefinitionNamesPosition)
{
    const QByteArray xml(R"(<report version="1"><data>SELECT 1</data>
        <band kind="detail" height="240"><field x="0" y="0" w="10" h="10">{T.a} +* 2</field></band></report>)");
    try {
        readDefinition(xml, QStringLiteral("x"), QString());
        FAIL();
    } catch (const FormulaError& e) {
        // The position counts from 1 within the formula, not within the XML. In "{T.a} +* 2" the
        // field takes 1 to 5, the space 6, the plus 7 and the unexpected asterisk 8.
        EXPECT_EQ(e.position(), 8);
        EXPECT_EQ(e.token(), u"*");
    }
}

TEST(Definition, ReadsEveryPartOfTheFormat)
{
    const QByteArray xml(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Completo">
  <page size="A4-landscape" margins="100 200 300 400"/>
  <data tables="V_MV_CPTE, V_MV_CpteInsumos">SELECT * FROM V_MV_CPTE;</data>
  <formula name="empresa">'X'</formula>
  <sort field="{V_MV_CPTE.FECHA}" order="descending"/>
  <group field="{V_MV_CPTE.FECHA}" by="day" keep-together="true" repeat-header="true"/>
  <total name="Suma" op="maximum" field="{V_MV_CPTE.TOTAL}" reset="group" group="1" running="true"/>
  <band kind="group-header" group="1" height="300" suppress="1 = 2">
    <text x="1" y="2" w="3" h="4" size="12" bold="true" italic="true" align="right" class="Titulo" font="DejaVu Serif">Hola</text>
    <field x="0" y="0" w="10" h="10" format="#,##0.00">{V_MV_CPTE.TOTAL}</field>
    <line x="0" y="0" w="100" h="0" width="30"/>
    <box x="0" y="0" w="100" h="100"/>
    <image x="0" y="0" w="100" h="100" file="logo.png"/>
    <image x="0" y="0" w="100" h="100" column="{V_MV_CPTE.LOGO}"/>
    <subreport x="0" y="0" w="5000" h="240" name="Items"/>
  </band>
  <subreport name="Items">
    <data tables="V_MV_CpteInsumos">SELECT * FROM V_MV_CpteInsumos</data>
    <link main="{V_MV_CPTE.IDCOMPROBANTE}" sub="{V_MV_CpteInsumos.IDCOMPROBANTE}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="10" h="10">{V_MV_CpteInsumos.descripcion}</field></band>
  </subreport>
</report>)");
    const Definition d = readDefinition(xml, QStringLiteral("c"), QStringLiteral("/r"));
    EXPECT_EQ(d.name, u"Completo");
    // Landscape puts A4's long side across: 297 mm at 1440 units to the inch is 16838 after
    // rounding.
    EXPECT_EQ(d.page.width, 16838);
    // The margins are 100, 200, 300 and 400, and the last of them is the bottom one.
    EXPECT_EQ(d.page.marginBottom, 400);
    // The list is split at its commas and the space after each comma is dropped.
    EXPECT_EQ(d.data.tables, (QStringList{u"V_MV_CPTE"_qs, u"V_MV_CpteInsumos"_qs}));
    // The closing semicolon in the XML is not kept in the query.
    EXPECT_EQ(d.data.select, u"SELECT * FROM V_MV_CPTE");
    ASSERT_EQ(d.sorts.size(), 1u);
    EXPECT_TRUE(d.sorts[0].descending);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_TRUE(d.groups[0].byDay && d.groups[0].keepTogether && d.groups[0].repeatHeader);
    ASSERT_EQ(d.totals.size(), 1u);
    EXPECT_EQ(d.totals[0].op, TotalDef::Op::Maximum);
    EXPECT_EQ(d.totals[0].reset, TotalDef::Reset::Group);
    EXPECT_TRUE(d.totals[0].running);
    // Bands are found by kind and group level. The pointer is null when there is no such band, so
    // it is asserted before use.
    const Band* header = d.band(BandKind::GroupHeader, 1);
    ASSERT_NE(header, nullptr);
    // Objects keep the order of the XML, and the indexes below rely on it: text, field, line, box,
    // image from file, image from column, subreport.
    ASSERT_EQ(header->objects.size(), 7u);
    const ReportObject& text = header->objects[0];
    EXPECT_EQ(text.text, u"Hola");
    EXPECT_EQ(text.styleClass, u"Titulo");
    EXPECT_EQ(text.align, Align::Right);
    EXPECT_TRUE(text.font.bold && text.font.italic);
    EXPECT_EQ(text.font.size, 12);
    EXPECT_EQ(header->objects[1].format, u"#,##0.00");
    EXPECT_EQ(header->objects[2].lineWidth, 30);
    EXPECT_EQ(header->objects[4].imageFile, u"logo.png");
    // An image takes its picture either from a file, as object 4 does, or from a column, as here.
    EXPECT_TRUE(bool(header->objects[5].imageColumn));
    EXPECT_EQ(header->objects[6].kind, ReportObject::Kind::Subreport);
    // The XML says Items, so the lookup by name must ignore case.
    const SubreportDef* items = d.subreportNamed(QStringLiteral("ITEMS"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->links.size(), 1u);
    EXPECT_EQ(items->definition->bands.size(), 1u);
    // The subreport's detail band belongs to its own definition and must not be counted among the
    // main report's bands.
    EXPECT_EQ(d.bands.size(), 1u);
    EXPECT_EQ(items->definition->data.tables, QStringList{u"V_MV_CpteInsumos"_qs});
    // The original bytes are kept exactly as given, including the semicolon removed from the
    // query.
    EXPECT_EQ(d.source, xml);
}

TEST(Definition, MissingFileIsAnError)
{
    // The folder is new and empty, so the file named below cannot exist.
    QTemporaryDir dir;
    EXPECT_THROW(readDefinitionFile(dir.filePath(QStringLiteral("nada.rpt"))), core::VbError);
}

} // namespace
} // namespace report
