#include "core/format_locale.h"
#include "platform/report/definition_reader.h"
#include "platform/report/report.h"
#include "table_provider.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using core::Variant;
using report_test::TableProvider;

// Every kind of total a group header can show, running totals whose field is a formula or that restart
// with their group, and a total of the whole report over a formula.
const char* const TotalsXml = R"(<report version="1" name="Totales">
  <data tables="T">SELECT g, n, s, d FROM T</data>
  <formula name="doble">{T.n} * 2</formula>
  <group field="{T.g}"/>
  <total name="Suma" field="{T.n}" reset="group" group="1"/>
  <total name="Cuenta" op="count" field="{T.n}" reset="group" group="1"/>
  <total name="Filas" op="count" reset="group" group="1"/>
  <total name="Promedio" op="average" field="{T.n}" reset="group" group="1"/>
  <total name="MenorTexto" op="minimum" field="{T.s}" reset="group" group="1"/>
  <total name="MayorTexto" op="maximum" field="{T.s}" reset="group" group="1"/>
  <total name="MenorFecha" op="minimum" field="{T.d}" reset="group" group="1"/>
  <total name="MayorFecha" op="maximum" field="{T.d}" reset="group" group="1"/>
  <total name="Corrido" field="{@doble}" running="true"/>
  <total name="CorridoGrupo" op="count" field="{T.n}" reset="group" group="1" running="true"/>
  <total name="Total" field="{@doble}"/>
  <band kind="group-header" group="1" height="240">
    <field x="0" y="0" w="500" h="240">'G ' &amp; {T.g}</field>
    <field x="500" y="0" w="500" h="240" format="0.00">{#Suma}</field>
    <field x="1000" y="0" w="500" h="240">{#Cuenta}</field>
    <field x="1500" y="0" w="500" h="240">{#Filas}</field>
    <field x="2000" y="0" w="500" h="240" format="0.00">{#Promedio}</field>
    <field x="2500" y="0" w="500" h="240">{#MenorTexto}</field>
    <field x="3000" y="0" w="500" h="240">{#MayorTexto}</field>
    <field x="3500" y="0" w="500" h="240" format="dd/mm/yyyy">{#MenorFecha}</field>
    <field x="4000" y="0" w="500" h="240" format="dd/mm/yyyy">{#MayorFecha}</field>
  </band>
  <band kind="detail" height="240"><field x="0" y="0" w="4000" h="240">'R ' &amp; {#Corrido} &amp; ' ' &amp; {#CorridoGrupo}</field></band>
  <band kind="report-footer" height="240"><field x="0" y="0" w="4000" h="240">'TOTAL ' &amp; {#Total}</field></band>
</report>)";

DataTable totalsRows()
{
    DataTable t{{QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("s"), QStringLiteral("d")}, {}, {}};
    const Variant null = Variant::null();
    // Group C comes first in the source: groups print in order of their key, rows keep theirs.
    t.rows.append({Variant(u"C"), null, null, null});
    t.rows.append({Variant(u"A"), Variant(3), Variant(u"pera"), Variant(QDate(2026, 3, 5))});
    t.rows.append({Variant(u"B"), null, null, null});
    t.rows.append({Variant(u"A"), null, Variant(u"banana"), Variant(QDate(2026, 1, 10))});
    t.rows.append({Variant(u"B"), Variant(-2), Variant(u"Zapallo"), Variant(QDate(2025, 12, 31))});
    t.rows.append({Variant(u"A"), Variant(5), Variant(u"Manzana"), null});
    return t;
}

QStringList printed(const Document& doc)
{
    QStringList out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        out << doc.pageTexts(int(p));
    return out;
}

TEST(Totals, GroupHeadersRunningTotalsAndTheReportTotalPrintWhatTheRowsAddUpTo)
{
    const core::FormatLocale plain{};
    const core::ScopedFormatLocale locale{plain};
    Report r(readDefinition(QByteArray(TotalsXml), QStringLiteral("totales"), QString()));
    TableProvider data(totalsRows());
    const QStringList texts = printed(r.run(data));

    // Null values count for no total: not in a count, an average, a minimum or a maximum; texts are
    // ordered without regard to letter case; a group without values has no average, minimum or maximum.
    // Running totals: the formula's value so far over the report, the count so far within the group.
    const QStringList expected{u"G A"_qs,        u"8.00"_qs,   u"2"_qs,          u"3"_qs,          u"4.00"_qs,
                               u"banana"_qs,     u"pera"_qs,   u"10/01/2026"_qs, u"05/03/2026"_qs, u"R 6 1"_qs,
                               u"R 6 1"_qs,      u"R 16 2"_qs, u"G B"_qs,        u"-2.00"_qs,      u"1"_qs,
                               u"2"_qs,          u"-2.00"_qs,  u"Zapallo"_qs,    u"Zapallo"_qs,    u"31/12/2025"_qs,
                               u"31/12/2025"_qs, u"R 16 0"_qs, u"R 12 1"_qs,     u"G C"_qs,        u"0.00"_qs,
                               u"0"_qs,          u"1"_qs,      u"R 12 0"_qs,     u"TOTAL 12"_qs};
    QStringList shown = texts;
    shown.removeAll(QString());
    EXPECT_EQ(shown, expected) << texts.join(u'|').toStdString();
}

} // namespace
} // namespace report
