#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"
#include "forms/check_value.h"
#include "support/qt_printers.h"

#include "state/session_state.h"

#include "platform/sys/program_end.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString MissingText = u"Falta la configuración de este reporte.\r\nPor favor diríjase al Menú Configuración de "
                            u"Reportes de Caja y verifique los datos."_s;
const QString ErrorTitle = u" Aviso al operador!!!"_s;
const QString BadTickText = u"Ha ocurrido el Siguiente Error (380) Invalid property value"_s;

// The demo's latest accounting entry.
const QString LatestEntry = u"15/08/2024"_s;

class ConfiguredReport : public QuillonTest {
protected:
    // A stored configuration "  42" with the text `configuracion` (nullopt: Null), loaded as "CFG_42".
    OpenQuillon& loadWith(const std::optional<QString>& configuracion, const QString& usuario = u"ADMIN"_s)
    {
        const QString text = configuracion ? u"'"_s + *configuracion + u"'"_s : u"NULL"_s;
        change(u"INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES "
               u"('  42', 'BRENVAT', 'Caja del dia', "_s
               + text + u")"_s);
        return load(usuario, u"CFG_42"_s);
    }

    void expectMissingConfiguration(const QString& parametro)
    {
        const std::int64_t entries = query(u"SELECT COUNT(*) FROM CONTROL_ACCESO"_s).toInt64();
        prompter.expectMsgBox(u"Atención"_s, MissingText).buttons(ui::vbInformation).answer(ui::vbOK);
        EXPECT_THROW(load(u"ANA"_s, parametro), sys::ProgramEnded) << parametro.toStdString();
        EXPECT_TRUE(prompter.allAnswered());
        EXPECT_FALSE(window->isVisible());
        // Nothing of the start-up after the configuration ran: the window's own entry was never recorded.
        EXPECT_EQ(query(u"SELECT COUNT(*) FROM CONTROL_ACCESO"_s).toInt64(), entries + 1);
    }

    // The enabled state of the eleven places of the flags section, one character each: "e" or "-".
    QString enabledFlags() const
    {
        const FrmQuillon& w = *window;
        const QWidget* controls[] = {w.txtfields[0],     w.chkresumido,    w.cboUnegocio,     w.cboCaja,
                                     w.LstCpte,          w.lstCptes,       w.ChkSaldoInicial, w.ChkTotales,
                                     w.ChkSoloCobranzas, w.chkDetallevtas, w.chkFiltroCpte};
        // The controls that share a place follow its first one.
        using Pair = std::pair<const QWidget*, const QWidget*>;
        for (const auto& [follower, first] :
             {Pair{w.txtfields[1], w.txtfields[0]}, Pair{w.cmdTodo, w.lstCptes}, Pair{w.cmdNada, w.lstCptes}})
            EXPECT_EQ(follower->testAttribute(Qt::WA_ForceDisabled), first->testAttribute(Qt::WA_ForceDisabled));
        QString marks;
        // The control's own state: a page of the tabbed box that cannot be chosen disables what it holds.
        for (const QWidget* control : controls)
            marks += control->testAttribute(Qt::WA_ForceDisabled) ? u'-' : u'e';
        return marks;
    }
    // The tick states of the six options of the ticks section: "0", "1" or "2".
    QString optionTicks() const
    {
        const FrmQuillon& w = *window;
        QString marks;
        for (const QCheckBox* box :
             {w.chkresumido, w.ChkSaldoInicial, w.ChkTotales, w.ChkSoloCobranzas, w.chkDetallevtas, w.chkFiltroCpte})
            marks += QString::number(forms::checkValue(*box));
        return marks;
    }
    QString keptStates() const
    {
        const FrmQuillon& w = *window;
        QString marks;
        for (bool kept : {w.gHabSaldoInicial, w.gHabTotales, w.gHabSoloCobranzas, w.gHabDetalleVtas})
            marks += kept ? u'e' : u'-';
        return marks;
    }
    QString dates() const { return window->txtfields[0]->text() + u'-' + window->txtfields[1]->text(); }
};

TEST_F(ConfiguredReport, TheWorkedExampleSetsEveryControl)
{
    FrmQuillon& w = loadWith(u"@|0|1|0|1|0|0|1|1|1|1|0|@|EF|CH|@|@|1|1|0|0|0|0|"_s);
    EXPECT_TRUE(w.gModoConfigurado);
    EXPECT_EQ(w.windowTitle(), u"Caja del dia"_s);
    EXPECT_EQ(enabledFlags(), u"-e-e--eeee-"_s);
    EXPECT_EQ(keptStates(), u"eeee"_s);
    EXPECT_EQ(dates(), LatestEntry + u'-' + LatestEntry);
    EXPECT_EQ(ticks(*w.LstCpte), u"x.x.."_s);
    EXPECT_EQ(ticks(*w.lstCptes), u"......."_s);
    EXPECT_EQ(w.LstCpte->ListIndex(), 0);
    EXPECT_EQ(w.lstCptes->ListIndex(), 0);
    EXPECT_EQ(optionTicks(), u"110000"_s);
    // The session's unit and desk at the top and selected, each again further down; the desks are the unit's.
    EXPECT_EQ(entries(*w.cboUnegocio),
              (QStringList{u"   1 CASA CENTRAL"_s, u""_s, u"   1 CASA CENTRAL"_s, u"   2 SUCURSAL NORTE"_s}));
    EXPECT_EQ(w.cboUnegocio->currentIndex(), 0);
    EXPECT_EQ(entries(*w.cboCaja), (QStringList{u"1    CAJA PRINCIPAL"_s, u""_s, u"   1 CAJA PRINCIPAL"_s}));
    EXPECT_EQ(w.cboCaja->currentIndex(), 0);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);

    // The rest of the start-up follows, and the desk stays free to change.
    EXPECT_EQ(w.gVistaReporte, u"V_COBRANZASPORUSUARIO"_s);
    w.cboCaja->setCurrentIndex(2);
    EXPECT_EQ(w.cboCaja->currentText(), u"   1 CAJA PRINCIPAL"_s);
}

TEST_F(ConfiguredReport, TheDemoConfigurationInLowerCase)
{
    FrmQuillon& w = load(u"ANA"_s, u"cfg_1"_s);
    EXPECT_TRUE(w.gModoConfigurado);
    EXPECT_EQ(w.windowTitle(), u"Cobranzas en efectivo y tarjeta"_s);
    EXPECT_EQ(enabledFlags(), u"eeeeeeeeeee"_s);
    EXPECT_EQ(keptStates(), u"eeee"_s);
    EXPECT_EQ(ticks(*w.LstCpte), u"xx..."_s);
    EXPECT_EQ(optionTicks(), u"100000"_s);
    EXPECT_EQ(dates(), u"-"_s);
    EXPECT_EQ(entries(*w.cboUnegocio), QStringList{u"   1 CASA CENTRAL"_s});
}

TEST_F(ConfiguredReport, AMissingConfigurationEndsTheProgramBeforeTheWindowShows)
{
    expectMissingConfiguration(u"CFG_"_s);
    expectMissingConfiguration(u"CFG_7"_s);
    // Another program's configuration with the same code is not this one's.
    change(u"INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES "
           u"('   8', 'CONTABLE', 'Otro', '@|0|')"_s);
    expectMissingConfiguration(u"CFG_8"_s);
    // A preset after a missing code does not save the start.
    expectMissingConfiguration(u"CFG_7@DESDECOMANDA   1|   1|20/05/2024"_s);
}

// A configured report with a preset behind it: the configuration first, then the preset over its unit, desk and
// dates, locked.
TEST_F(ConfiguredReport, APresetAfterTheCodeIsAppliedAfterTheConfiguration)
{
    FrmQuillon& w = load(u"ADMIN"_s, u"CFG_1@desdecomanda   2|   2|20/05/2024"_s);
    EXPECT_TRUE(w.gModoConfigurado);
    EXPECT_EQ(w.windowTitle(), u"Cobranzas en efectivo y tarjeta"_s);
    EXPECT_EQ(ticks(*w.LstCpte), u"xx..."_s);
    EXPECT_EQ(optionTicks(), u"100000"_s);
    EXPECT_EQ(w.cboUnegocio->currentText(), u"   2 SUCURSAL NORTE"_s);
    EXPECT_EQ(w.cboCaja->currentText(), u"   2 CAJA NORTE"_s);
    EXPECT_EQ(dates(), u"20/05/2024-20/05/2024"_s);
    EXPECT_FALSE(w.cboUnegocio->isEnabled());
    EXPECT_FALSE(w.cboCaja->isEnabled());
    EXPECT_FALSE(w.txtfields[0]->isEnabled());
    EXPECT_FALSE(w.txtfields[1]->isEnabled());
}

TEST_F(ConfiguredReport, ACodeWithAQuoteStaysInsideItsLiteral)
{
    expectMissingConfiguration(u"CFG_1'x"_s);
    expectMissingConfiguration(u"CFG_1' OR '1'='1"_s);

    change(u"INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES "
           u"('1''x', 'BRENVAT', 'Con comilla', '@|@|DC|')"_s);
    FrmQuillon& w = load(u"ANA"_s, u"CFG_1'x"_s);
    EXPECT_EQ(w.windowTitle(), u"Con comilla"_s);
    EXPECT_EQ(ticks(*w.LstCpte), u"...x."_s);
}

TEST_F(ConfiguredReport, NumericCodesAreLookedUpRightAligned)
{
    change(u"INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES "
           u"('  12', 'BRENVAT', 'Doce', '')"_s);
    EXPECT_EQ(load(u"ANA"_s, u"CFG_12"_s).windowTitle(), u"Doce"_s);
    EXPECT_EQ(load(u"ANA"_s, u"Cfg_ 12 "_s).windowTitle(), u"Doce"_s);
}

// Configurations that act on the lists, the options, the enabled states and the dates.
struct TextCase {
    const char* name;
    std::optional<QString> configuracion;
    const char16_t* medios;
    const char16_t* comprobantes;
    const char16_t* habilitados;
    const char16_t* opciones;
    bool fechas; // the dates show the latest entry
};

class ConfiguredTexts : public ConfiguredReport, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ConfiguredTexts, ApplyWhatTheTokensSay)
{
    const TextCase& c = GetParam();
    FrmQuillon& w = loadWith(c.configuracion);
    EXPECT_EQ(w.windowTitle(), u"Caja del dia"_s);
    EXPECT_EQ(ticks(*w.LstCpte), QString::fromUtf16(c.medios));
    EXPECT_EQ(ticks(*w.lstCptes), QString::fromUtf16(c.comprobantes));
    EXPECT_EQ(enabledFlags(), QString::fromUtf16(c.habilitados));
    EXPECT_EQ(optionTicks(), QString::fromUtf16(c.opciones));
    EXPECT_EQ(dates(), c.fechas ? LatestEntry + u'-' + LatestEntry : u"-"_s);
    EXPECT_EQ(entries(*w.cboUnegocio), (QStringList{u""_s, u"   1 CASA CENTRAL"_s, u"   2 SUCURSAL NORTE"_s}));
    EXPECT_TRUE(prompter.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfiguredTexts,
    ::testing::Values(
        TextCase{"Null", std::nullopt, u".....", u".......", u"eeeeeeeeeee", u"000000", false},
        TextCase{"Empty", u""_s, u".....", u".......", u"eeeeeeeeeee", u"000000", false},
        TextCase{"NoSectionMark", u"0|0|EF|CB|1|"_s, u".....", u".......", u"eeeeeeeeeee", u"000000", false},
        TextCase{"OnlyOnePaymentMethod", u"@|@|EF|"_s, u"x....", u".......", u"eeeeeeeeeee", u"000000", false},
        TextCase{"CodesInAnyCase", u"@|@|ef|Db|"_s, u"x...x", u".......", u"eeeeeeeeeee", u"000000", false},
        TextCase{"BlankBeforeACodeAndUnknownCodes", u"@|@| EF|XX||@|ZZ|"_s, u".....", u".......", u"eeeeeeeeeee",
                 u"000000", false},
        TextCase{"VoucherTypes", u"@|@|@|CB|trf|"_s, u".....", u"x.....x", u"eeeeeeeeeee", u"000000", false},
        // An empty flag is 0; as the first it also puts the latest entry's day in the dates.
        TextCase{"EmptyFlags", u"@|||1|1|0|1|1|1|1|1|x|"_s, u".....", u".......", u"--ee-eeeee-", u"000000", true},
        TextCase{"PlacesPastTheLastSkipped", u"@|1|1|1|1|1|1|1|1|1|1|1|0|@|@|@|0|0|0|0|0|0|3|"_s, u".....", u".......",
                 u"eeeeeeeeeee", u"000000", false},
        TextCase{"TicksRoundHalfToEven", u"@|@|@|@|0.5|1.5|2.5| 2|1|0|"_s, u".....", u".......", u"eeeeeeeeeee",
                 u"022210", false},
        TextCase{"FifthSectionSkipped", u"@|@|@|@|@|0|EF|1|"_s, u".....", u".......", u"eeeeeeeeeee", u"000000", false},
        // The last token without its bar is applied once, with no error box.
        TextCase{"UnterminatedLastToken", u"@|@|@|@|1"_s, u".....", u".......", u"eeeeeeeeeee", u"100000", false}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(ConfiguredReport, LockedDatesWithoutEntriesShowToday)
{
    change(u"DELETE FROM MV_ASIENTOS"_s);
    loadWith(u"@|0|"_s);
    EXPECT_EQ(dates(), u"15/03/2024-15/03/2024"_s);
}

TEST_F(ConfiguredReport, LockedDatesShowTheLatestEntrysDayWithoutItsTime)
{
    change(u"INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, TC, SUCURSAL, NUMERO, "
           u"LETRA, [DEBE-HABER], IMPORTE, IDCAJAS, UNEGOCIO) VALUES (900, 1, '1.1.01', 202409, "
           u"'2024-09-03 17:45:00', 'CB', '0001', '00000900', 'X', 'D', 10, '   1', '   1')"_s);
    loadWith(u"@|0|"_s);
    EXPECT_EQ(dates(), u"03/09/2024-03/09/2024"_s);
}

TEST_F(ConfiguredReport, UnitAndDeskBothLockedPutTheUnitOnTopTwice)
{
    FrmQuillon& w = loadWith(u"@|1|1|0|0|"_s, u"ANA"_s);
    EXPECT_EQ(enabledFlags(), u"ee--eeeeeee"_s);
    EXPECT_EQ(entries(*w.cboUnegocio),
              (QStringList{u"   1 CASA CENTRAL"_s, u"   1 CASA CENTRAL"_s, u"   1 CASA CENTRAL"_s}));
    EXPECT_EQ(w.cboUnegocio->currentIndex(), 0);
    // Each run refilled the desks before putting the session's desk on top.
    EXPECT_EQ(entries(*w.cboCaja), (QStringList{u"1    CAJA PRINCIPAL"_s, u"   1 CAJA PRINCIPAL"_s}));
    EXPECT_EQ(w.cboCaja->currentIndex(), 0);
}

TEST_F(ConfiguredReport, TickingTheVoucherFilterClearsAndLocksTheFourOptions)
{
    FrmQuillon& w = loadWith(u"@|1|1|1|1|1|1|1|1|1|1|1|@|@|@|0|1|1|1|1|1|"_s);
    EXPECT_EQ(optionTicks(), u"000001"_s);
    EXPECT_EQ(enabledFlags(), u"eeeeee----e"_s);
    EXPECT_EQ(keptStates(), u"eeee"_s);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);

    // Unticking the filter gives the options back the states the configuration gave them.
    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    EXPECT_EQ(enabledFlags(), u"eeeeeeeeeee"_s);
    EXPECT_EQ(optionTicks(), u"000000"_s);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
}

TEST_F(ConfiguredReport, FlagsEndingBeforeTheOptionsLeaveThemLockedByTheFilter)
{
    FrmQuillon& w = loadWith(u"@|1|1|1|1|1|1|"_s);
    EXPECT_EQ(keptStates(), u"----"_s);
    EXPECT_EQ(enabledFlags(), u"eeeeeeeeeee"_s);

    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    QTest::mouseClick(w.chkFiltroCpte, Qt::LeftButton);
    EXPECT_EQ(enabledFlags(), u"eeeeee----e"_s);
}

// A tick outside 0 to 2 raises the error box; its answer decides what happens to the rest of the load.
struct BadTickCase {
    const char* name;
    std::vector<int> answers;
    const char16_t* opciones;
    bool finished; // the load reached its end and put the lists' cursors on their first entries
};

class BadTick : public ConfiguredReport, public ::testing::WithParamInterface<BadTickCase> {};

TEST_P(BadTick, TheAnswerDecidesTheRestOfTheLoad)
{
    const BadTickCase& c = GetParam();
    for (int answer : c.answers)
        prompter.expectMsgBox(ErrorTitle, BadTickText).buttons(ui::vbAbortRetryIgnore + ui::vbCritical).answer(answer);
    FrmQuillon& w = loadWith(u"@|1|0|@|CH|@|@|1|3|1|"_s);
    EXPECT_TRUE(prompter.allAnswered());
    // What was applied before the error stays; the start-up goes on either way.
    EXPECT_EQ(w.windowTitle(), u"Caja del dia"_s);
    EXPECT_EQ(enabledFlags(), u"e-eeeeeeeee"_s);
    EXPECT_EQ(ticks(*w.LstCpte), u"..x.."_s);
    EXPECT_EQ(optionTicks(), QString::fromUtf16(c.opciones));
    EXPECT_EQ(w.LstCpte->ListIndex(), c.finished ? 0 : -1);
    EXPECT_EQ(w.gVistaReporte, u"V_COBRANZASPORUSUARIO"_s);
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM CONTROL_ACCESO"_s).toInt64(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadTick,
    ::testing::Values(BadTickCase{"IgnoreLeavesTheOptionAndGoesOn", {ui::vbIgnore}, u"101000", true},
                      BadTickCase{"RetryFailsAgain", {ui::vbRetry, ui::vbRetry, ui::vbIgnore}, u"101000", true},
                      BadTickCase{"AbortEndsTheLoad", {ui::vbAbort}, u"100000", false}),
    [](const ::testing::TestParamInfo<BadTickCase>& info) { return std::string(info.param.name); });

} // namespace
