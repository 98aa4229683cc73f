/*
 * Checks how a voucher's accounting entries become print jobs and how those jobs reach the preview
 * screen. The first tests call ast::ArmaTrabajoAsiento alone and compare the selection text,
 * layout and destination of the job it returns, without opening a database. The EntryPrinting
 * tests call ModGlobal::ImprimeAsientosCpte or ast::ImprimeAsiento against the demo database and
 * read the text of the preview windows that open. Those windows and the options held by
 * ModGlobal::gImpresion() outlive a single call, so the fixture resets both before each test.
 */
#include "output/accounting_entries.h"

#include "session/suite_objects.h"

#include "db_fixture.h"

#include "db/db_dll.h"

#include "platform/ado/connection.h"
#include "platform/ado/constants.h"
#include "platform/report/preview_window.h"
#include "platform/suite/dll_print.h"

#include "core/vb_error.h"

#include <QApplication>

#include <vector>

namespace {

// The period is a Variant so that one table can pass a number, a text and an empty string through
// the same parameter.
struct SelectionCase {
    const char* name;
    core::Variant periodo;
    QString expected;
};

TEST(EntrySelection, ByKeyWithoutAPeriodAndWithPeriodMonthAndNumberOtherwise)
{
    const QString byKey = QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                                         "{MV_ASIENTOS.NUMERO} = '00000123' AND {MV_ASIENTOS.LETRA} = 'A'");
    // The first three rows are three ways of having no period, and each must select by the key
    // alone. With 2024 the period goes in front as quoted text, while month and entry number
    // follow unquoted. The month "202404 " keeps its trailing blank, which is why two blanks stand
    // before the last AND.
    const std::vector<SelectionCase> cases{
        {"period 0", core::Variant(0), byKey},
        {"period 0 as text", core::Variant(QStringLiteral("0")), byKey},
        {"no period", core::Variant(QString()), byKey},
        {"a period", core::Variant(2024),
         QStringLiteral("{MV_ASIENTOS.PERIODO} = '2024' AND ") + byKey
             + QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = 202404  AND {MV_ASIENTOS.NUMERO ASIENTO} = 77")},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Key values are trimmed; the month goes in as given and the entry number trimmed.
        const ast::TrabajoAsiento job = ast::ArmaTrabajoAsiento(
            QStringLiteral(" FC "), QStringLiteral("0001"), QStringLiteral("00000123 "), QStringLiteral("A"),
            QStringLiteral("202404 "), QStringLiteral("  77 "), c.periodo, false, true, false);
        EXPECT_EQ(job.seleccion, c.expected);
    }
}

TEST(EntrySelection, AQuoteInAKeyStaysInsideItsLiteral)
{
    // The quote is doubled inside the literal, so 0'01 becomes '0''01' and the text after it
    // cannot end the literal early. Month and entry number may stay empty because period 0 leaves
    // them out of the selection.
    const ast::TrabajoAsiento job =
        ast::ArmaTrabajoAsiento(QStringLiteral("FC"), QStringLiteral("0'01"), QStringLiteral("1"), QStringLiteral("A"),
                                {}, {}, 0, false, true, false);
    EXPECT_TRUE(job.seleccion.contains(QStringLiteral("{MV_ASIENTOS.SUCURSAL} = '0''01'")))
        << job.seleccion.toStdString();
}

struct LayoutCase {
    bool costCentre, toScreen, roll;
    const char* report;
    const char* subreport;
    int destination;
};

// The third row sets both costCentre and roll and still expects AsientoCCosto, so the cost centre
// is decided first; roll only matters between the two plain layouts. The destination follows
// toScreen alone, whatever the layout.
TEST(EntryLayout, CostCentreWinsThenTheRollFlagChooses)
{
    const std::vector<LayoutCase> cases{
        {false, true, false, "Asientos", "", DLL_Print::DestinoPantalla()},
        {false, false, true, "Asientos_80mm", "", DLL_Print::DestinoImpresora()},
        {true, true, true, "AsientoCCosto", "AsientoSueldosCC", DLL_Print::DestinoPantalla()},
        {true, false, false, "AsientoCCosto", "AsientoSueldosCC", DLL_Print::DestinoImpresora()},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.report);
        const ast::TrabajoAsiento job =
            ast::ArmaTrabajoAsiento(QStringLiteral("FC"), {}, {}, {}, {}, {}, 0, c.costCentre, c.toScreen, c.roll);
        EXPECT_EQ(job.reporte, QString::fromLatin1(c.report));
        EXPECT_EQ(job.subreporte1, QString::fromLatin1(c.subreport));
        EXPECT_EQ(job.destino, c.destination);
    }
}

// The voucher's entries printed from the demo database with the shipped report definitions, to the screen.
class EntryPrinting : public DbTest {
protected:
    // The base fixture and the main connection come first, since printing reads from them.
    // AjusteFinal and OpcionAsiento start at 0 and false so that a test finding 10 and true knows
    // the run set them, not an earlier test.
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        DLL_Print& print = ModGlobal::gImpresion();
        print.setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "/reports"));
        print.setAjusteFinal(0);
        print.setOpcionAsiento(false);
        closePreviews();
    }
    void TearDown() override
    {
        closePreviews();
        DbTest::TearDown();
    }

    // Finds the previews among the application's top-level widgets, skipping hidden ones. Qt
    // promises no order for that list, so a test must not rely on which window comes first.
    static std::vector<report::PreviewWindow*> previews()
    {
        std::vector<report::PreviewWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible())
                found.push_back(p);
        return found;
    }
    // The loop walks the separate list that previews() built, so deleting a window does not
    // disturb it. Pointers a test got from previews() earlier are dangling after this call.
    static void closePreviews()
    {
        for (report::PreviewWindow* p : previews())
            delete p;
    }
    // Joins the texts of all pages with line breaks, so one contains() covers the whole document.
    // A phrase split over two texts would not be found.
    static QString allText(const report::PreviewWindow& p)
    {
        QStringList texts;
        for (int page = 0; page < p.pageCount(); ++page)
            texts << p.document().pageTexts(page);
        return texts.join(u'\n');
    }
};

TEST_F(EntryPrinting, EveryEntryOfTheDayGoesToTheScreenWithTheCompanyAndTheEntryOptions)
{
    // The id joins the branch 0001, the number 00000123 and the letter A, which
    // ast::ImprimeAsiento takes as separate arguments.
    ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"), QStringLiteral("15/08/2024"),
                                   false);
    const std::vector<report::PreviewWindow*> shown = previews();
    ASSERT_EQ(shown.size(), 2U) << "the entry without period and the one with";
    QStringList entries;
    for (const report::PreviewWindow* p : shown) {
        const QString text = allText(*p);
        EXPECT_TRUE(text.contains(QStringLiteral("DEMO COMERCIAL S.A."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Asiento contable")));
        EXPECT_FALSE(text.contains(QStringLiteral("C. costo")));
        // Two separate checks, not an either-or, because one window may hold both entries: the one
        // selected by key adds 502 and 501, the other only 502.
        if (text.contains(QStringLiteral("Asiento N. 502")))
            entries << QStringLiteral("502");
        if (text.contains(QStringLiteral("Asiento N. 501")))
            entries << QStringLiteral("501");
    }
    // Sorting makes the result independent of the order in which the windows were found.
    entries.sort();
    // The entry without period selects every entry of the voucher by its key; the one with a period only itself.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("502")}));
    // The run leaves its options on the shared print object; SetUp had put AjusteFinal at 0 and
    // OpcionAsiento at false, so these values come from this call.
    const DLL_Print& print = ModGlobal::gImpresion();
    EXPECT_TRUE(print.OpcionAsiento());
    EXPECT_EQ(print.AjusteFinal(), 10);
    EXPECT_EQ(print.Destino(), DLL_Print::DestinoPantalla());
}

TEST_F(EntryPrinting, TheCostCentreLayoutAddsTheAccountsCostCentres)
{
    // Ties account 4.1.01 in diary VTA to the cost centre SALON. The row has to exist before
    // printing, and the name must then appear in both windows.
    execute(QStringLiteral(
        "INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, DIARIO, CCOSTO) VALUES ('4.1.01', 'VTA', 'SALON')"));
    ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"), QStringLiteral("15/08/2024"),
                                   true);
    const std::vector<report::PreviewWindow*> shown = previews();
    ASSERT_EQ(shown.size(), 2U);
    for (const report::PreviewWindow* p : shown)
        EXPECT_TRUE(allText(*p).contains(QStringLiteral("C. costo SALON")));
}

TEST_F(EntryPrinting, ACompanyNameWithAQuotePrintsAsWritten)
{
    // The doubled quote is SQL escaping, so the stored name is O'Brien S.R.L. with one quote. The
    // last check catches a name that is escaped again on its way to the report and printed that
    // way.
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'O''Brien S.R.L.' WHERE CLAVE = 'NOMBRE'"));
    ast::ImprimeAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000123"), QStringLiteral("A"),
                        QStringLiteral("202408"), QStringLiteral("502"), 2024, false, true, false);
    const std::vector<report::PreviewWindow*> shown = previews();
    ASSERT_EQ(shown.size(), 1U);
    const QString text = allText(*shown.front());
    EXPECT_TRUE(text.contains(QStringLiteral("O'Brien S.R.L."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("O''Brien")));
}

TEST_F(EntryPrinting, AnotherDayOrAnotherVoucherPrintsNothing)
{
    // The first call differs from the demo voucher only in the day, the second only in the letter,
    // so each proves that its own condition is applied. One check after both is enough, since
    // nothing closes windows in between.
    ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"), QStringLiteral("16/08/2024"),
                                   false);
    ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123B"), QStringLiteral("15/08/2024"),
                                   false);
    EXPECT_TRUE(previews().empty());
}

// The voucher types that print only their entries pass no date: nothing matches, nothing is shown, no error.
TEST_F(EntryPrinting, ABlankDatePrintsNothingAndAsksNothing)
{
    // Covers a null string as well as one made of blanks. Neither may raise a conversion error,
    // unlike the malformed date tested further down.
    for (const QString& fecha : {QString(), QStringLiteral("  ")}) {
        ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"), fecha, false);
        EXPECT_TRUE(previews().empty());
    }
    EXPECT_TRUE(prompter.prompts().empty());
}

// The entry list is opened the way every other read is: a lost connection is reconnected and the list read again.
TEST_F(EntryPrinting, ALostConnectionWhileListingTheEntriesIsReconnected)
{
    // Arms exactly one failure, so the first attempt loses the connection and the repeated read
    // succeeds.
    ModGlobal::gDB().gCnn->faultInjector().failNext(1, ado::nativeLostConnection);
    ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"), QStringLiteral("15/08/2024"),
                                   false);
    EXPECT_EQ(previews().size(), 2U);
    // Nothing left to fail proves the armed error was really met; the two windows alone would also
    // appear if it had never struck.
    EXPECT_EQ(ModGlobal::gDB().gCnn->faultInjector().remaining(), 0);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(EntryPrinting, TheDateIsADateNeverStatementText)
{
    // The text is converted to a date first, and this one fails there with a VbError. Pasted into
    // the statement, its OR would have matched every entry and opened windows.
    EXPECT_THROW(ModGlobal::ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100000123A"),
                                                QStringLiteral("15/08/2024' OR '1'='1"), false),
                 core::VbError);
    EXPECT_TRUE(previews().empty());
}

TEST_F(EntryPrinting, TheRollAndStandardDefinitionsSelectOneEntry)
{
    for (const bool roll : {false, true}) {
        SCOPED_TRACE(roll ? "80 mm" : "standard");
        ast::ImprimeAsiento(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                            QStringLiteral("A"), QStringLiteral("202408"), QStringLiteral("502"), 2024, false, true,
                            roll);
        const std::vector<report::PreviewWindow*> shown = previews();
        ASSERT_EQ(shown.size(), 1U);
        const QString text = allText(*shown.front());
        EXPECT_TRUE(text.contains(QStringLiteral("Asiento N. 502")));
        EXPECT_FALSE(text.contains(QStringLiteral("Asiento N. 501")));
        EXPECT_TRUE(text.contains(QStringLiteral("90.00"))) << text.toStdString();
        EXPECT_EQ(shown.front()->document().name, QString::fromLatin1(roll ? "Asientos_80mm" : "Asientos"));
        // Without closing here, the second pass would find the first pass's window too and the
        // size check would fail with 2.
        closePreviews();
    }
}

} // namespace
