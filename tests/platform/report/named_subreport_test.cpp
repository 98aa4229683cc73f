/*
 * Runs a small voucher report over tables held in memory and checks which sub-reports print when
 * the caller names them, whether a saved document keeps that choice, and which formula names are
 * listed as undefined. A test changes the fixture's report through setSubreports or setFormula and
 * compares the texts of its first page. Choices stay on the report between runs, so the order of
 * calls within a test matters, while gtest builds a new fixture for each test.
 */
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_export.h"
#include "platform/report/saved_document.h"
#include "table_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using core::Variant;
using report_test::TableProvider;

// "Items" always runs; "Obs" only when the caller names it.
const char* const VoucherXml = R"(<report version="1" name="Comprobante">
  <data tables="C">SELECT id, numero FROM CPTE</data>
  <formula name="Empresa">'Sin nombre'</formula>
  <formula name="CondicionIVA">''</formula>
  <band kind="detail" height="300">
    <field x="0" y="0" w="3000" h="240">'Comprobante ' &amp; {C.numero}</field>
    <subreport x="0" y="300" w="6000" h="240" name="Items"/>
    <subreport x="0" y="300" w="6000" h="240" name="Obs"/>
  </band>
  <subreport name="Items">
    <data tables="I">SELECT id, articulo FROM ITEMS</data>
    <link main="{C.id}" sub="{I.id}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">{I.articulo}</field></band>
  </subreport>
  <subreport name="Obs" optional="true">
    <data tables="O">SELECT id, tipo, texto FROM OBS</data>
    <link main="{C.id}" sub="{O.id}"/>
    <band kind="detail" height="240"><field x="0" y="0" w="3000" h="240">'Obs: ' &amp; {O.texto}</field></band>
  </subreport>
</report>)";

class NamedSubreports : public ::testing::Test {
protected:
    NamedSubreports()
        : report(readDefinition(QByteArray(VoucherXml), QStringLiteral("cpte"), QString())), data(vouchers())
    {
        report.setPushDown(false);
        DataTable items{{QStringLiteral("id"), QStringLiteral("articulo")}, {}, {}};
        items.rows = {{Variant(1), Variant(u"Yerba")}};
        DataTable notes{{QStringLiteral("id"), QStringLiteral("tipo"), QStringLiteral("texto")}, {}, {}};
        // Both notes carry voucher id 1, so the link passes both. They differ in tipo, so a
        // selection on it keeps just one: 'a' leaves entregar, 'b' leaves fragil.
        notes.rows = {{Variant(1), Variant(u"a"), Variant(u"entregar")},
                      {Variant(1), Variant(u"b"), Variant(u"fragil")}};
        data.add(QStringLiteral("ITEMS"), items);
        data.add(QStringLiteral("OBS"), notes);
    }

    static DataTable vouchers()
    {
        DataTable t{{QStringLiteral("id"), QStringLiteral("numero")}, {}, {}};
        t.rows = {{Variant(1), Variant(u"A-1")}};
        return t;
    }

    // Each call runs the report again, so it shows changes made since the last one.
    QStringList texts() { return report.run(data).pageTexts(0); }

    Report report;
    TableProvider data;
};

TEST_F(NamedSubreports, OptionalOneRunsOnlyWhenNamedAndTakesTheSelectionAfterTheBar)
{
    EXPECT_EQ(texts(), (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs}));

    // The empty entry is passed over, and " obs " finds Obs because case and outer blanks do not
    // count.
    report.setSubreports({QString(), QStringLiteral(" obs ")});
    EXPECT_EQ(texts(), (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs, u"Obs: entregar"_qs, u"Obs: fragil"_qs}));

    report.setSubreports({QStringLiteral("OBS|{O.tipo} = 'a'")});
    EXPECT_EQ(texts(), (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs, u"Obs: entregar"_qs}));

    // A new list replaces the old one; the selection set through the bar stays with the sub-report.
    report.setSubreports({QStringLiteral("Items")});
    // Items runs without being named, so naming it adds nothing, and Obs is gone again.
    EXPECT_EQ(texts(), (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs}));
    report.setSubreports({QStringLiteral("Obs")});
    // Without the kept selection both notes would print and fragil would be last.
    EXPECT_EQ(texts().last(), u"Obs: entregar");
}

TEST_F(NamedSubreports, SavedDocumentKeepsTheNamedOnes)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("cpte.rpt"));
    report.setSubreports({QStringLiteral("Obs|{O.tipo} = 'b'")});
    exportReport(report, data, ExportSavedDocument, saved);
    SavedDocument reopened = readSavedDocument(saved);
    // The second run is fed by the queries kept in the file instead of data, and setSubreports is
    // not called again, so Obs can print only if the choice was saved.
    ReplayProvider replay(reopened.queries);
    EXPECT_EQ(reopened.report.run(replay).pageTexts(0),
              (QStringList{u"Comprobante A-1"_qs, u"Yerba"_qs, u"Obs: fragil"_qs}));
}

TEST_F(NamedSubreports, UnknownNameAndBadSelectionAreErrors)
{
    try {
        report.setSubreports({QStringLiteral("Observaciones")});
        // Reached only when nothing was thrown; FAIL() returns from the test.
        FAIL();
    } catch (const core::VbError& e) {
        EXPECT_EQ(e.number(), DefinitionError);
        EXPECT_TRUE(e.description().contains(u"Observaciones"));
    }
    // The doubled = is refused here already, before any run.
    EXPECT_THROW(report.setSubreports({QStringLiteral("Obs|{O.tipo} = = 'a'")}), core::VbError);
}

TEST_F(NamedSubreports, UndefinedFormulasListsMisspelledNamesOnce)
{
    report.setFormula(QStringLiteral("EMPRESA = 'Demo'"));
    report.setFormula(QStringLiteral("Condicion IVA = 'RI'")); // names match without blanks
    report.setFormula(QStringLiteral("Emrpesa = 'Demo'"));
    // The same misspelling in another case counts as the one above; the list keeps the first
    // spelling, in the order the names were set.
    report.setFormula(QStringLiteral("emrpesa='otra'"));
    report.setFormula(QStringLiteral("TotalDiario=0"));
    EXPECT_EQ(report.undefinedFormulas(), (QStringList{u"Emrpesa"_qs, u"TotalDiario"_qs}));
}

} // namespace
} // namespace report
