/*
 * Checks which file NombreReporte picks for a report name, given the report table rows, the forms
 * on disk and the station key, and which messages it raises on the way. A table of cases drives
 * one parameterized test: it fills the table and the folder, queues the expected messages, makes
 * the choice and compares the result, the four copies and the name left behind. Separate tests
 * cover an apostrophe in the station key, a short copy list and a failing look-up with its
 * possible answers.
 */
#include "report_files_fixture.h"

#include "output/report_files.h"
#include "state/session_state.h"

#include "platform/ado/fault_injector.h"
#include "platform/ui/prompter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One choice on a database holding `rows` and a program folder holding `forms`.
struct ChoiceCase {
    const char* label;
    QString name;
    // Blank makes the choice look for the station's own row before the general one.
    QString station; // "*" stands for the station key, as the cash report passes it
    QStringList rows;
    QStringList forms;
    // When false, a null list is passed and `copies` is not compared.
    bool withCopies;
    QString result;      // as ReportFilesTest::where gives it
    QStringList copies;  // copies 1 to 4, when withCopies
    QStringList missing; // the files that the messages name, in order
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c)
{
    return out << c.label;
}

const QStringList NoRows;
const QStringList NoForms;
const QStringList NoCopies;
const QStringList NoMessages;

// With the station key passed, an empty copy of a found row is resolved on its own:
// FC-A;factura;;; gives factura.rpt for copy 1 and FC.RPT for copies 2 to 4. With a blank station
// and the general row, an empty copy repeats the one before: original;duplicado;;cuadruplicado
// gives duplicado.rpt for copy 3. Messages come once for each file resolved, so a name with
// neither row nor form gives five when copies are asked for: one for the result and four for the
// copies.
const ChoiceCase ChoiceCases[] = {
    {"RowlessReportTakesItsForm",
     u"RP_CobrVdor"_s,
     u"*"_s,
     NoRows,
     {u"RP_CobrVdor.rpt"_s},
     false,
     u"cache:RP_CobrVdor.rpt"_s,
     NoCopies,
     NoMessages},
    {"VoucherFormFallsBackToTheTypeForm",
     u"FC-A"_s,
     u"*"_s,
     NoRows,
     {u"FC.RPT"_s},
     true,
     u"cache:FC.RPT"_s,
     {u"cache:FC.RPT"_s, u"cache:FC.RPT"_s, u"cache:FC.RPT"_s, u"cache:FC.RPT"_s},
     NoMessages},
    {"FourCharacterTypeForm",
     u"CBCT-X"_s,
     u"*"_s,
     NoRows,
     {u"cbct.rpt"_s},
     false,
     u"cache:cbct.rpt"_s,
     NoCopies,
     NoMessages},
    {"NoFormOfASalesTypeNamesTheBareFolder",
     u"FC-A"_s,
     u"*"_s,
     NoRows,
     NoForms,
     false,
     u"program:FC-A.rpt"_s,
     NoCopies,
     {u"{prog}/.rpt"_s}},
    {"NoRowNoFormGivesFiveMessages",
     u"RP_Nada"_s,
     u"*"_s,
     NoRows,
     NoForms,
     true,
     u"program:RP_Nada.rpt"_s,
     {u"program:RP_Nada.rpt"_s, u"program:RP_Nada.rpt"_s, u"program:RP_Nada.rpt"_s, u"program:RP_Nada.rpt"_s},
     {u"{prog}/.rpt"_s, u"{prog}/.rpt"_s, u"{prog}/.rpt"_s, u"{prog}/.rpt"_s, u"{prog}/.rpt"_s}},
    {"PurchaseTypeTakesThePurchaseForm",
     u"CPA-A"_s,
     u"*"_s,
     NoRows,
     {u"CpteCompras.RPT"_s},
     false,
     u"cache:CpteCompras.RPT"_s,
     NoCopies,
     NoMessages},
    {"PurchaseFormMissing",
     u"CPA-A"_s,
     u"*"_s,
     NoRows,
     NoForms,
     false,
     u"program:CPA-A.rpt"_s,
     NoCopies,
     {u"{prog}/CpteCompras.RPT"_s}},
    {"PurchaseTypeNamedWhole",
     u"CPA"_s,
     u"*"_s,
     NoRows,
     {u"CpteCompras.RPT"_s},
     false,
     u"cache:CpteCompras.RPT"_s,
     NoCopies,
     NoMessages},
    {"StationArgumentSkipsTheStationRow",
     u"RP_Caja"_s,
     u"*"_s,
     {u"CAJA01|OPERADOR|RP_Caja;propio"_s, u"RP_Caja;general"_s},
     {u"propio.rpt"_s, u"general.rpt"_s},
     false,
     u"cache:general.rpt"_s,
     NoCopies,
     NoMessages},
    {"BlankStationArgumentFindsTheStationRowFirst",
     u"RP_Caja"_s,
     u""_s,
     {u"CAJA01|OPERADOR|RP_Caja;propio"_s, u"RP_Caja;general"_s},
     {u"propio.rpt"_s, u"general.rpt"_s},
     false,
     u"cache:propio.rpt"_s,
     NoCopies,
     NoMessages},
    {"NameRowRepeatsTheFirstFileForEmptyCopies",
     u"FC-A"_s,
     u""_s,
     {u"FC-A;factura;;;"_s},
     {u"factura.rpt"_s, u"FC.RPT"_s},
     true,
     u"cache:factura.rpt"_s,
     {u"cache:factura.rpt"_s, u"cache:factura.rpt"_s, u"cache:factura.rpt"_s, u"cache:factura.rpt"_s},
     NoMessages},
    {"FirstLookupResolvesEmptyCopiesOnTheirOwn",
     u"FC-A"_s,
     u"*"_s,
     {u"FC-A;factura;;;"_s},
     {u"factura.rpt"_s, u"FC.RPT"_s},
     true,
     u"cache:factura.rpt"_s,
     {u"cache:factura.rpt"_s, u"cache:FC.RPT"_s, u"cache:FC.RPT"_s, u"cache:FC.RPT"_s},
     NoMessages},
    {"StationRowResolvesEmptyCopiesOnTheirOwn",
     u"FC-A"_s,
     u""_s,
     {u"CAJA01|OPERADOR|FC-A;factura;;;"_s},
     {u"factura.rpt"_s},
     true,
     u"cache:factura.rpt"_s,
     {u"cache:factura.rpt"_s, u"program:FC-A.rpt"_s, u"program:FC-A.rpt"_s, u"program:FC-A.rpt"_s},
     {u"{prog}/.rpt"_s, u"{prog}/.rpt"_s, u"{prog}/.rpt"_s}},
    {"EmptyThirdCopyRepeatsTheSecond",
     u"FC-A"_s,
     u""_s,
     {u"FC-A;original;duplicado;;cuadruplicado"_s},
     {u"original.rpt"_s, u"duplicado.rpt"_s, u"cuadruplicado.rpt"_s},
     true,
     u"cache:original.rpt"_s,
     {u"cache:original.rpt"_s, u"cache:duplicado.rpt"_s, u"cache:duplicado.rpt"_s, u"cache:cuadruplicado.rpt"_s},
     NoMessages},
    {"StoredPathMatchedWithoutCaseAndWithBackslashes",
     u"RP_Caja"_s,
     u"*"_s,
     {u"RP_Caja;{prog}\\Sub\\caja.RPT"_s},
     {u"sub/CAJA.rpt"_s},
     false,
     u"cache:sub/CAJA.rpt"_s,
     NoCopies,
     NoMessages},
    {"MissingStoredFileGivesTheNamesForm",
     u"RP_Caja"_s,
     u"*"_s,
     {u"RP_Caja;{prog}/borrado.rpt"_s},
     {u"RP_Caja.rpt"_s},
     false,
     u"cache:RP_Caja.rpt"_s,
     NoCopies,
     {u"{prog}/borrado.rpt"_s}},
    {"PaymentOrderSettlementTakesThePaymentOrderRow",
     u"LiqOpg"_s,
     u"*"_s,
     {u"PG-X;pago;pago2;pago3;pago4"_s},
     {u"pago.rpt"_s, u"pago2.rpt"_s, u"pago3.rpt"_s, u"pago4.rpt"_s},
     true,
     u"cache:pago.rpt"_s,
     {u"cache:pago.rpt"_s, u"cache:pago2.rpt"_s, u"cache:pago3.rpt"_s, u"cache:pago4.rpt"_s},
     NoMessages},
    {"PaymentOrderSettlementWithoutCopiesTakesItsOwnForm",
     u"LiqOpg"_s,
     u"*"_s,
     {u"OPG-X;pago"_s},
     {u"pago.rpt"_s, u"LiqOpg.rpt"_s},
     false,
     u"cache:LiqOpg.rpt"_s,
     NoCopies,
     NoMessages},
};

class ReportChoice : public ReportFilesTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ReportChoice, ChoosesTheFiles)
{
    const ChoiceCase& c = GetParam();
    for (const QString& row : c.rows)
        putReport(row);
    for (const QString& form : c.forms)
        writeForm(form);
    // Queued before the choice, as the messages are answered while NombreReporte runs. They carry
    // the name as the case gives it, without the station key.
    for (const QString& file : c.missing)
        expectMissing(file, c.name);

    QString name = c.name;
    // Five empty strings, so that copy n sits at index n; index 0 has to stay empty.
    QStringList copies(5);
    // The key is read here because SetUp assigns it, long after the static table of cases was
    // built.
    const QString station = c.station == u"*" ? ModGlobal::gPcUsuario : c.station;
    const QString result = ModGlobal::NombreReporte(name, station, c.withCopies ? &copies : nullptr);

    EXPECT_EQ(where(result), c.result);
    if (c.withCopies) {
        QStringList chosen;
        for (int copy = 1; copy <= 4; ++copy)
            chosen << where(copies[copy]);
        EXPECT_EQ(chosen, c.copies);
        EXPECT_EQ(copies[0], QString()) << "element 0 is not the choice's";
    }
    // A blank station puts the key before the caller's name, RP_Caja to CAJA01|OPERADOR|RP_Caja,
    // and leaves it there even when the general row was the one used.
    EXPECT_EQ(name, station.isEmpty() ? ModGlobal::gPcUsuario + u'|' + c.name : c.name);
    EXPECT_TRUE(prompter.allAnswered());
}

// The label becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReportChoice, ::testing::ValuesIn(ChoiceCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReportFilesTest, StationRowFoundForAStationKeyWithAnApostrophe)
{
    // The key goes into the row and the look-up alike; an apostrophe left unescaped would end the
    // SQL text early. The general row is there to be picked if the station's row is not found.
    ModGlobal::gPcUsuario = u"CAJA'01|O'NEIL"_s;
    putReport(u"CAJA'01|O'NEIL|RP_Caja;propio"_s);
    putReport(u"RP_Caja;general"_s);
    writeForm(u"propio.rpt"_s);
    writeForm(u"general.rpt"_s);
    QString name = u"RP_Caja"_s;

    EXPECT_EQ(where(ModGlobal::NombreReporte(name, {})), u"cache:propio.rpt"_s);
    EXPECT_EQ(name, u"CAJA'01|O'NEIL|RP_Caja"_s);
}

TEST_F(ReportFilesTest, CopyListShorterThanFiveIsGrown)
{
    writeForm(u"RP_Caja.rpt"_s);
    QString name = u"RP_Caja"_s;
    QStringList copies;

    ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario, &copies);

    // An assertion and not an expectation, as reading element 4 of a shorter list would be out of
    // range.
    ASSERT_EQ(copies.size(), 5);
    EXPECT_EQ(where(copies[4]), u"cache:RP_Caja.rpt"_s);
}

// The answers to a failing look-up: the electronic test fails, and the choice goes on, runs it again or stops.
struct FailureCase {
    const char* label;
    int answer;
    // Empty when the choice is abandoned.
    QString result;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c)
{
    return out << c.label;
}

class FailingLookup : public ReportFilesTest, public ::testing::WithParamInterface<FailureCase> {};

// One failure brings two messages: the first, from opening the recordset, is answered Ignore in
// each case; the second, raised in NombreReporte, gets the case's answer and decides what happens
// next.
TEST_P(FailingLookup, IsReportedAndAnswered)
{
    const FailureCase& c = GetParam();
    writeForm(u"RP_CobrVdor.rpt"_s);
    // Armed after the set-up, as a statement run in between could take the failure meant for the
    // look-up.
    ModGlobal::gDB().gCnn->faultInjector().failNext(1, 208, u"Invalid object name."_s);
    prompter.expectMsgBox(u"FaultInjector - AbrirRecordset Aviso al operador!!!"_s, u"Invalid object name."_s)
        .answer(ui::vbIgnore);
    // One pair of messages is queued even for Retry, so the second run has to succeed.
    prompter.expectMsgBox(u"ADODB.Recordset - NombreReporte$ Aviso al operador!!! - 2 "_s, u"(3704)"_s)
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(c.answer);
    QString name = u"RP_CobrVdor"_s;

    // An aborted choice gives an empty path, which where() passes through since it matches neither
    // folder.
    EXPECT_EQ(where(ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario)), c.result);
    EXPECT_TRUE(prompter.allAnswered());
}

// Ignore and Retry end at the same form, as the report has no row that the failed look-up could
// have missed.
INSTANTIATE_TEST_SUITE_P(Answers, FailingLookup,
                         ::testing::Values(FailureCase{"Ignore", ui::vbIgnore, u"cache:RP_CobrVdor.rpt"_s},
                                           FailureCase{"Retry", ui::vbRetry, u"cache:RP_CobrVdor.rpt"_s},
                                           FailureCase{"Abort", ui::vbAbort, QString()}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
