// The report engine's reads on the session's connection, under the same restricted views as the session's
// recordsets: the shipped reports over the demo's confidential entry ("Cobranza reservada", 21/05/2024, on the
// confidential account CAJA RESERVADA), on the embedded back end and through the SQLite ODBC driver.
#include "db_fixture.h"

#include "state/most_used_settings.h"

#include "platform/ado/provider_map.h"
#include "platform/ado/statement_log.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString May = u"{%1.fecha} >= Date(2024,5,1) AND {%1.fecha} < Date(2024,6,1)"_s;
const QString TheEntry = u"{MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.NUMERO} = '00000119'"_s;

struct ShippedReport {
    const char* name;
    QString selection;
};

const ShippedReport Reports[] = {
    {"RP_CobrVdor", May.arg(u"V_COBRANZASPORUSUARIO"_s)},
    {"RP_MuestraCaja", May.arg(u"V_COBRANZASPORUSUARIO"_s)},
    {"RP_CobrVdorCptes", May.arg(u"MV_ASIENTOS"_s)},
    {"Asientos", TheEntry},
    {"Asientos_80mm", TheEntry},
    {"AsientoCCosto", TheEntry},
};

// Who reads: an administrator, or a user who is not one, with the confidentiality setting on or off.
struct Reader {
    const char* name;
    bool administrator;
    bool confidentiality;
    bool seesTheEntry;
};

const Reader Readers[] = {
    {"Administrator", true, true, true},
    {"UserWithConfidentiality", false, true, false},
    // Without the setting a statement on the journal goes out as written, as the ledger fill's do.
    {"UserWithoutConfidentiality", false, false, true},
};

class ReportData : public DbTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain(GetParam());
    }
    void TearDown() override
    {
        ModGlobal::gSSConfidencialidad = false;
        DbTest::TearDown();
    }

    // Every text the report prints, the report run with its detail lines.
    static QString printed(const ShippedReport& shipped)
    {
        report::Report r = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/")
                                                + QString::fromLatin1(shipped.name) + u".rpt"_s);
        r.setSelection(shipped.selection);
        r.setFormula(u"Resumido='0'"_s);
        report::AdoProvider data = ModGlobal::gDB().reportData();
        const report::Document doc = r.run(data);
        QStringList texts;
        for (int page = 0; page < int(doc.pages.size()); ++page)
            texts << doc.pageTexts(page);
        return texts.join(u'\n');
    }
};

TEST_P(ReportData, ConfidentialEntriesReachOnlyThoseWhoMaySeeThem)
{
    for (const Reader& reader : Readers) {
        ModGlobal::gDB().gEsAdmin = reader.administrator;
        ModGlobal::gSSConfidencialidad = reader.confidentiality;
        for (const ShippedReport& shipped : Reports) {
            SCOPED_TRACE(std::string(reader.name) + " " + shipped.name);
            const QString text = printed(shipped);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(text.contains(u"RESERVADA"_s, Qt::CaseInsensitive), reader.seesTheEntry) << text.toStdString();
        }
    }
}

// Columns named after their table ("[MA_CUENTAS.DESCRIPCION]") stay what the report binds, while the tables
// themselves go to their restricted views.
TEST_P(ReportData, ColumnsNamedAfterARestrictedTableKeepTheirNames)
{
    ModGlobal::gDB().gEsAdmin = false;
    ModGlobal::gSSConfidencialidad = true;
    ModGlobal::gDB().gCnn->statementLog().setEnabled(true);
    report::AdoProvider data = ModGlobal::gDB().reportData();
    const report::DataTable table =
        data.query(u"SELECT c.DESCRIPCION AS [MA_CUENTAS.DESCRIPCION] FROM MA_CUENTAS c WHERE c.CODIGO IN (?, ?)"_s,
                   {core::Variant(u"1.1.01"_s), core::Variant(u"1.1.99"_s)});
    ASSERT_FALSE(ModGlobal::gDB().gCnn->statementLog().texts().empty());
    EXPECT_EQ(ModGlobal::gDB().gCnn->statementLog().texts().back(),
              u"SELECT c.DESCRIPCION AS [MA_CUENTAS.DESCRIPCION] FROM SS_MA_CUENTAS c WHERE c.CODIGO IN (?, ?)"_s);
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0][0].toText(), u"CAJA EFECTIVO"_s);
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportData, ::testing::Values("SQLite", "SQLite3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "SQLite" ? std::string("Sqlite")
                                                                        : std::string("SqliteOdbc");
                         });

} // namespace
