/*
 * Checks how the code-search control adds a new row to a small code table from the text typed in
 * its box. The first tests call the pure steps: the next number from the largest code, its padded
 * text, the stored description, the insert statement and the accounting rows a motive needs. The
 * rest bind the control, put a text in the box and click the plus image, then compare the
 * database, the box, the chosen code and the number of signals. Expected messages and injected
 * faults have to be set up before the click that meets them.
 */
#include "lookup/code_search_quick_insert.h"

#include "code_search_fixture.h"

#include "platform/ado/constants.h"

#include "core/vb_error.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Refused = u"ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE."_s;

QString blanks(int n)
{
    return QString(n, u' ');
}

TEST(QuickInsertCode, NextNumberFromTheLargestCode)
{
    struct Row {
        core::Variant largest;
        std::int32_t next;
    };
    // Leading digits count, so "9A" gives 9 + 1 = 10, and null or empty text starts the numbering
    // at 1. A fraction is not cut off: 12.5 gives 14, not 13.
    for (const Row& r : {Row{core::Variant::null(), 1}, Row{core::Variant(u""_s), 1}, Row{core::Variant(u"  12"_s), 13},
                         Row{core::Variant(u"   7"_s), 8}, Row{core::Variant(u"9999"_s), 10000},
                         Row{core::Variant(u"9A"_s), 10}, Row{core::Variant(u" 12.5"_s), 14}})
        EXPECT_EQ(lookup::nextCodeNumber(r.largest), r.next) << r.largest.toText().toStdString();
    try {
        lookup::nextCodeNumber(core::Variant(u"2147483647"_s));
        FAIL() << "a code beyond 32 bits must not wrap";
    } catch (const core::VbError& e) {
        // Number 6 is the Visual Basic overflow error, raised because 2147483647 + 1 no longer
        // fits in 32 bits.
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(QuickInsertCode, RightAlignedAndNeverCut)
{
    EXPECT_EQ(lookup::codeText(1, 4), u"   1"_s);
    EXPECT_EQ(lookup::codeText(13, 4), u"  13"_s);
    // The width is a minimum. Cutting 10000 to four places would give a different, perhaps
    // existing, code.
    EXPECT_EQ(lookup::codeText(10000, 4), u"10000"_s);
    EXPECT_EQ(lookup::codeText(13, 0), u"13"_s);
    EXPECT_EQ(lookup::codeText(1, 25), blanks(24) + u"1"_s);
}

TEST(QuickInsertCode, StoredDescriptionIsCutThenStripped)
{
    // Padding to fifty comes before the removal of commas and apostrophes, so the result is
    // shorter by the characters removed: six typed characters plus 44 blanks make fifty, and
    // losing two leaves 48.
    EXPECT_EQ(lookup::storedDescription(u"ab,c'd"_s), u"abcd"_s + blanks(44));
    EXPECT_EQ(lookup::storedDescription(u"  BOLIVIA  "_s), u"BOLIVIA"_s + blanks(43));
    // Cut to fifty first: the comma and apostrophe at 49 and 50 go, the tail after them never arrives.
    const QString sixty = QString(48, u'A') + u",'"_s + QString(10, u'B');
    EXPECT_EQ(lookup::storedDescription(sixty), QString(48, u'A'));
}

TEST(QuickInsertCode, InsertFormsByTable)
{
    lookup::NewCodeRow row{u"TA_PAISES"_s, u"CODIGO"_s, u"DESCRIPCION"_s,  u"  13"_s,
                           u"CHILE"_s,     u"O'HARA"_s, QDate(2026, 5, 20)};
    // The row carries an account and a date for whichever form needs them; this plain form uses
    // neither.
    EXPECT_EQ(lookup::insertStatement(row), u"INSERT INTO TA_PAISES(CODIGO,DESCRIPCION) VALUES ('  13','CHILE')"_s);
    // The table is recognised in lower case too, and the statement keeps the name as it was given.
    row.tabla = u"v_ta_cpra_vta"_s;
    EXPECT_EQ(lookup::insertStatement(row),
              u"INSERT INTO v_ta_cpra_vta(CODIGO,DESCRIPCION,CantidadDias,HabilitadoPara,DtoMaximo,"
              "FechaHora_Grabacion) VALUES ('  13','CHILE',1,'VC',100,'20/05/2026')"_s);
    row.tabla = u"V_MA_MANTENIMIENTOS"_s;
    // The account is free text, so its apostrophe is doubled to stay inside the quoted value.
    EXPECT_EQ(lookup::insertStatement(row),
              u"INSERT INTO V_MA_MANTENIMIENTOS(CODIGO,DESCRIPCION, CUENTA) VALUES ('  13','CHILE','O''HARA')"_s);
}

TEST(QuickInsertCode, OnlyMotivesGetAccountingRows)
{
    const auto sale = lookup::accountingRowsOf(u"V_TA_MOTIVOVTA"_s);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->copied.size(), 29);
    EXPECT_EQ(sale->copied.back(), u"V_DFI_IMPITC"_s);
    EXPECT_TRUE(sale->insert.startsWith(u"INSERT INTO V_TA_Input_Ventas (IdMotivoVta,CondIva,Repuestos,"_s));
    const auto purchase = lookup::accountingRowsOf(u"V_TA_MotivoCpra"_s);
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->copied.size(), 30);
    EXPECT_EQ(purchase->copied.back(), u"CFI_IVARI2"_s);
    // A stock motive has no accounting table, so callers have to expect an empty result and store
    // the motive alone.
    EXPECT_FALSE(lookup::accountingRowsOf(u"V_TA_MotivoStock"_s));
    EXPECT_EQ(lookup::conditionCodes(),
              (QStringList{u"   1"_s, u"   2"_s, u"   3"_s, u"   4"_s, u"   5"_s, u"   6"_s, u"   7"_s, u"   8"_s}));
}

// The control bound to a small code table of the demo on 20 May 2026, its plus image clicked.
class QuickInsert : public CodeSearch {
protected:
    void SetUp() override
    {
        CodeSearch::SetUp();
        // Notes the length of the list at the moment of the signal, which a check after the click
        // could not tell from a list filled later.
        QObject::connect(&control, &BusquedaCodigo::CodigoSeleccionado, [this] {
            ++events;
            listedWhenReported = list->count();
        });
    }

    // A failed ASSERT leaves this helper only; the calling test goes on and fails at its own
    // checks.
    void add(const QString& table, const QString& typed)
    {
        ASSERT_TRUE(bind(table));
        ASSERT_TRUE(imgMasShown());
        box->setText(typed);
        QTest::mouseClick(control.findChild<QWidget*>(u"imgMas"_s), Qt::LeftButton);
    }

    QStringList column(const QString& sql)
    {
        QStringList out;
        // Reads the first column of each row as text, in the order the statement gives, so a test
        // that compares several rows needs an ORDER BY.
        ado::Recordset rows = ModGlobal::gDB().gCnn->Execute(sql);
        for (; !rows.Eof(); rows.MoveNext())
            out << rows(0).Value().toText();
        return out;
    }

    int count(const QString& sql) { return static_cast<int>(scalar(sql).toInt64()); }

    // The text may be just the beginning of the message: the refusal tests pass the fixed
    // sentence, then compare the full prompt themselves.
    void expectMessage(const QString& text)
    {
        prompter.expectMsgBox(u""_s, text).buttons(ui::vbOKOnly).answer(ui::vbOK);
    }

    // The hour is there to show that it is dropped: a stored date must read 20/05/2026 and nothing
    // more.
    FakeClock clock{QDateTime(QDate(2026, 5, 20), QTime(18, 40))};
    int events = 0;
    // Starts at -1 so that "not reported yet" differs from "reported with an empty list".
    int listedWhenReported = -1;
};

struct CodeCase {
    const char* name;
    std::vector<const char16_t*> codes; // TA_PAISES before the insert
    const char16_t* expected;
};

// QuickInsert already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class QuickInsertCodes : public QuickInsert, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(QuickInsertCodes, TakeTheNextNumberAmongBlankAndNineCodes)
{
    const CodeCase& c = GetParam();
    // Empties the demo rows first, so the codes of the case alone decide the next number.
    execute(u"DELETE FROM TA_PAISES"_s);
    for (const char16_t* code : c.codes)
        execute(
            u"INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('%1', 'PAIS %1')"_s.arg(QString::fromUtf16(code)));
    add(u"TA_PAISES"_s, u"BOLIVIA"_s);
    const QString expected = QString::fromUtf16(c.expected);
    EXPECT_EQ(column(u"SELECT CODIGO FROM TA_PAISES WHERE DESCRIPCION LIKE 'BOLIVIA%'"_s), QStringList{expected});
    // The box shows the code with its padding, while codigo holds it trimmed.
    EXPECT_EQ(box->text(), expected);
    EXPECT_EQ(control.codigo, expected.trimmed());
    EXPECT_EQ(events, 1);
}

// Codes that begin with a blank or a 9 are the ones that count. With "   7" and "1500" the next is
// 8, not 1501; with "   7" and "9999" the largest is 9999 and the new code grows to five
// characters.
INSTANTIATE_TEST_SUITE_P(
    Codes, QuickInsertCodes,
    ::testing::Values(CodeCase{"empty_table", {}, u"   1"},
                      CodeCase{"demo_codes", {u"   7", u"  12", u"1500"}, u"  13"},
                      CodeCase{"full_width_codes_from_one_take_no_part", {u"   7", u"1500"}, u"   8"},
                      CodeCase{"nine_thousands_grow_past_the_width", {u"   7", u"9999"}, u"10000"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(QuickInsert, TheNewRowIsListedBeforeItIsReported)
{
    add(u"ta_paises"_s, u"  Bolivia, la de antes  "_s);
    // The typed text has twenty characters once trimmed, so thirty blanks are added; the comma is
    // then removed and 49 characters are stored.
    EXPECT_EQ(column(u"SELECT DESCRIPCION FROM TA_PAISES WHERE CODIGO = '  13'"_s),
              QStringList{u"Bolivia la de antes"_s + blanks(30)});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(listedWhenReported, 1);
    EXPECT_EQ(control.codigo, u"13"_s);
}

TEST_F(QuickInsert, ConditionsGetOneDayVcAHundredAndToday)
{
    add(u"V_TA_Cpra_Vta"_s, u"CONTADO CONTRA ENTREGA"_s);
    ado::Recordset row = ModGlobal::gDB().gCnn->Execute(
        u"SELECT IDCOND_CPRA_VTA, CantidadDias, HabilitadoPara, DtoMaximo, FechaHora_Grabacion FROM V_TA_Cpra_Vta "
        "WHERE DESCRIPCION LIKE 'CONTADO CONTRA%'"_s);
    ASSERT_FALSE(row.Eof());
    // This table names its code column differently from CODIGO, so the insert must take the name
    // from the binding.
    EXPECT_EQ(row(0).Value().toText(), u"   3"_s);
    EXPECT_EQ(row(1).Value().toInt64(), 1);
    EXPECT_EQ(row(2).Value().toText(), u"VC"_s);
    EXPECT_EQ(row(3).Value().toInt64(), 100);
    EXPECT_EQ(row(4).Value().toText(), u"20/05/2026"_s); // the day, no time of day
}

TEST_F(QuickInsert, MaintenanceCodesAreTwentyFiveWideWithTheTrimmedAccount)
{
    control.Cuenta = u" 1.1.02 "_s;
    add(u"V_MA_MANTENIMIENTOS"_s, u"CAMBIO DE ACEITE"_s);
    EXPECT_EQ(column(u"SELECT CODIGO || '|' || CUENTA FROM V_MA_MANTENIMIENTOS WHERE DESCRIPCION LIKE 'CAMBIO%'"_s),
              QStringList{blanks(24) + u"1|1.1.02"_s});

    // The binding is kept and only the account and text change. The second code follows the first,
    // 2 after 1, and an empty account is stored as empty text.
    control.Cuenta.clear();
    box->setText(u"PUESTA A PUNTO"_s);
    QTest::mouseClick(control.findChild<QWidget*>(u"imgMas"_s), Qt::LeftButton);
    EXPECT_EQ(column(u"SELECT CODIGO || '|' || CUENTA FROM V_MA_MANTENIMIENTOS WHERE DESCRIPCION LIKE 'PUESTA%'"_s),
              QStringList{blanks(24) + u"2|"_s});
}

// Here rows is the accounting table filled alongside the motive and codeColumn its link back to
// it. Despite its name, lastValue holds two values joined by a bar, Repuestos and then the last
// copied column.
struct MotiveCase {
    const char* name;
    const char16_t* table;
    const char16_t* rows;
    const char16_t* codeColumn;
    const char16_t* newCode;
    const char16_t* lastColumn;
    const char16_t* lastValue;
};

class QuickInsertMotives : public QuickInsert, public ::testing::WithParamInterface<MotiveCase> {};

TEST_P(QuickInsertMotives, CopyTheTemplateForEveryVatCondition)
{
    const MotiveCase& c = GetParam();
    const QString rows = QString::fromUtf16(c.rows);
    const QString codeColumn = QString::fromUtf16(c.codeColumn);
    add(QString::fromUtf16(c.table), u"MOTIVO NUEVO"_s);
    const QString mine = u" FROM %1 WHERE %2 = '%3'"_s.arg(rows, codeColumn, QString::fromUtf16(c.newCode));
    // One row per condition code, eight in total, sorted so that the comparison does not hang on
    // insertion order.
    EXPECT_EQ(column(u"SELECT CondIva"_s + mine + u" ORDER BY CondIva"_s), lookup::conditionCodes());
    // The template's Null is stored as empty text; its other values are copied as they are.
    EXPECT_EQ(
        column(u"SELECT DISTINCT '[' || Otros || ']|' || Repuestos || '|' || %1"_s.arg(QString::fromUtf16(c.lastColumn))
               + mine),
        QStringList{u"[]|"_s + QString::fromUtf16(c.lastValue)});
    EXPECT_EQ(events, 1);
}

INSTANTIATE_TEST_SUITE_P(Motives, QuickInsertMotives,
                         ::testing::Values(MotiveCase{"sale", u"V_TA_MotivoVta", u"V_TA_Input_Ventas", u"IdMotivoVta",
                                                      u"   3", u"V_DFI_IMPITC", u"4.1.01|4.1.29"},
                                           MotiveCase{"purchase", u"V_TA_MotivoCpra", u"V_TA_Input_Compras",
                                                      u"IdMotivoCpra", u"   2", u"CFI_IVARI2", u"5.1.01|5.1.30"}),
                         [](const ::testing::TestParamInfo<MotiveCase>& info) { return std::string(info.param.name); });

TEST_F(QuickInsert, AMotiveWithoutTemplateIsStoredAlone)
{
    execute(u"DELETE FROM V_TA_Input_Ventas"_s);
    add(u"V_TA_MotivoVta"_s, u"MOTIVO NUEVO"_s);
    // Without a template there is nothing to copy, but the motive still counts as added and is
    // reported once.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM V_TA_MotivoVta WHERE IDMotivoVta = '   3'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM V_TA_Input_Ventas"_s), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(QuickInsert, ADescriptionAlreadyThereIsNotAddedAgain)
{
    execute(u"INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('  20', '  BOLIVIA     ')"_s);
    expectMessage(u"El detalle ingresado ya existe, seleccionelo de la lista"_s);
    add(u"TA_PAISES"_s, u" bolivia  "_s);
    // Stored and typed text differ in case and outer blanks and still count as the same
    // description. The total of 4 is the three demo rows plus the one inserted above.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TA_PAISES"_s), 4);
    EXPECT_EQ(box->text(), u" bolivia  "_s);
    EXPECT_EQ(events, 0);
}

TEST_F(QuickInsert, ATextOfApostrophesIsJustADescription)
{
    add(u"TA_PAISES"_s, u"O'Higgins' OR '1'='1"_s);
    // Five apostrophes go from twenty typed characters, so the text cannot close its quotes in the
    // statement; fifteen characters and the thirty blanks of padding are stored.
    EXPECT_EQ(column(u"SELECT DESCRIPCION FROM TA_PAISES WHERE CODIGO = '  13'"_s),
              QStringList{u"OHiggins OR 1=1"_s + blanks(30)});
}

TEST_F(QuickInsert, AnInsertTheTableTurnsAwayIsReportedWithItsStatement)
{
    expectMessage(Refused);
    add(u"TA_ESTADOS"_s, u"ACTIVO"_s);
    EXPECT_EQ(prompter.prompts().back().text,
              Refused
                  + u"\r\nTA_ESTADOS\r\nINSERT INTO TA_ESTADOS(CODIGO,DESCRIPCION) "
                    "VALUES ('   1','ACTIVO"_s
                  + blanks(44) + u"')"_s);
    // The typed text stays in the box after a refusal, and no code is reported.
    EXPECT_EQ(box->text(), u"ACTIVO"_s);
    EXPECT_EQ(events, 0);
}

// The new motive stays with its code shown and the failure reported; its accounting rows go in whole or not at all,
// so no motive is left with rows for some VAT conditions only. The code is not chosen.
TEST_F(QuickInsert, AFailingAccountingRowKeepsTheMotiveShownAndStoresNoRows)
{
    ASSERT_TRUE(bind(u"V_TA_MotivoVta"_s));
    box->setText(u"MOTIVO NUEVO"_s);
    // The motive's own statements, the search for its code, the template, then the rows: the fifth row fails.
    control.Conexion().faultInjector().failAfter(12, 1, 8152, u"String or binary data would be truncated."_s);
    expectMessage(Refused);
    control.imgMas_Click();
    EXPECT_EQ(
        prompter.prompts().back().text,
        Refused
            + u"\r\nV_TA_MotivoVtaINSERT INTO V_TA_MotivoVta(IDMotivoVta,DESCRIPCION) VALUES ('   3','MOTIVO NUEVO"_s
            + blanks(38) + u"')"_s);
    // Shows that the fault was really used; otherwise the checks below could pass or fail for
    // another reason.
    EXPECT_EQ(control.Conexion().faultInjector().remaining(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM V_TA_MotivoVta WHERE IDMotivoVta = '   3'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM V_TA_Input_Ventas WHERE IdMotivoVta = '   3'"_s), 0);
    EXPECT_EQ(box->text(), u"   3"_s);
    EXPECT_EQ(events, 0);
}

TEST_F(QuickInsert, ACodeTakenMeanwhileMovesToTheNextOneOnce)
{
    ASSERT_TRUE(bind(u"TA_PAISES"_s));
    box->setText(u"BOLIVIA"_s);
    // Another station stores "  13" between the largest-code read and this insert.
    control.Conexion().faultInjector().failAfter(3, 1, ado::nativeDuplicateKey);
    control.imgMas_Click();
    EXPECT_EQ(column(u"SELECT CODIGO FROM TA_PAISES WHERE DESCRIPCION LIKE 'BOLIVIA%'"_s), QStringList{u"  14"_s});
    EXPECT_EQ(control.codigo, u"14"_s);

    box->setText(u"CHILE"_s);
    // The largest code is now 14, so 15 and then 16 are tried and both refused. There is no third
    // attempt, and the message carries the statement of the second.
    control.Conexion().faultInjector().failAfter(3, 2, ado::nativeDuplicateKey);
    expectMessage(Refused + u"\r\nTA_PAISES\r\nINSERT INTO TA_PAISES(CODIGO,DESCRIPCION) VALUES ('  16','CHILE"_s);
    control.imgMas_Click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TA_PAISES WHERE DESCRIPCION LIKE 'CHILE%'"_s), 0);
    // The one signal is from BOLIVIA; the refused CHILE adds none.
    EXPECT_EQ(events, 1);
}

TEST_F(QuickInsert, EnterWithANewLongTextAsksAndAdds)
{
    ASSERT_TRUE(bind(u"TA_PAISES"_s));
    type(u"BOLIVIA"_s);
    // The question is put for a text that matched nothing, so the list has to be empty before
    // Enter is pressed.
    ASSERT_EQ(list->count(), 0);
    prompter.expectMsgBox(u"Aviso al operador"_s, u"PAISES\r\nDesea dar de alta un registro nuevo?"_s)
        .buttons(ui::vbYesNo)
        .answer(ui::vbYes);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(control.codigo, u"13"_s);
    EXPECT_EQ(events, 1);
}

TEST_F(QuickInsert, NothingHappensWithoutText)
{
    ASSERT_TRUE(bind(u"TA_PAISES"_s));
    box->setText(u"   "_s);
    // Counted after the binding and the change of text, so that statements caused by those do not
    // blur the comparison. Three blanks count as no text, and the click then sends nothing to the
    // database.
    const std::size_t before = statements();
    control.imgMas_Click();
    EXPECT_EQ(statements(), before);
    EXPECT_EQ(events, 0);
}

// The status and oil-type tables offer the plus, but their binding names no columns of their own: the previous
// binding's would write into the wrong table, so the insert is refused before any statement.
TEST_F(QuickInsert, TablesWithoutTheirOwnColumnsAreRefused)
{
    for (const QString& table : {u"V_TA_STATUS"_s, u"V_TA_TIPOACEITES"_s}) {
        SCOPED_TRACE(table.toStdString());
        // Binds a table with known columns first, so that leftovers from it would be there to be
        // used by mistake.
        ASSERT_TRUE(bind(u"TA_PAISES"_s));
        // The result is not asserted here; what matters is that the plus image is shown
        // afterwards.
        bind(table);
        ASSERT_TRUE(imgMasShown());
        box->setText(u"EN ESPERA"_s);
        const std::size_t before = statements();
        expectMessage(Refused + u"\r\n"_s + table);
        QTest::mouseClick(control.findChild<QWidget*>(u"imgMas"_s), Qt::LeftButton);
        EXPECT_EQ(statements(), before);
    }
    // The countries table was the one bound before, so a row there would mean that its columns had
    // been reused.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TA_PAISES WHERE DESCRIPCION LIKE 'EN ESPERA%'"_s), 0);
    EXPECT_EQ(events, 0);
}

} // namespace
