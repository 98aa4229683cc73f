/*
 * Loads the window for different users and start parameters and checks the state it is in before
 * anyone touches it. Database settings are changed first and load() comes after them, since the
 * window takes its options from them while loading. The parameterised suites cover the proforma
 * options, which depend on both user and setting, and the preset, which a start parameter carries
 * as unit, desk and date. Results are read from the controls and from the ModGlobal session values
 * that loading fills.
 */
#include "quillon_fixture.h"

#include "session/status_bar.h"
#include "state/session_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it gives the plain start-up tests a suite name of their own.
class StartUp : public QuillonTest {};

TEST_F(StartUp, LoadOpensTheSessionAndLeavesTheWindowReady)
{
    FrmQuillon& w = load(u"ANA"_s);
    // The start-up's entry row and the window's: the session number is the second.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM CONTROL_ACCESO"_s).toInt64(), 2);
    EXPECT_EQ(query(u"SELECT MAX(ID) FROM CONTROL_ACCESO"_s).toInt64(), ModGlobal::gIdControlAcceso);
    EXPECT_EQ(ModGlobal::gPcUsuario, u"CAJA01|OPERADOR"_s);
    EXPECT_EQ(ModGlobal::gUsuarioLogeado, u"ANA"_s);
    EXPECT_EQ(w.gVistaReporte, u"V_COBRANZASPORUSUARIO"_s);
    EXPECT_FALSE(w.gProcesando);
    EXPECT_EQ(w.gCpteTransferencia, u"TRF"_s);
    EXPECT_EQ(w.CboPlantilla->currentText(), u"General"_s);
    EXPECT_EQ(w.sbStatusBar->panel(u"SERVER"_s).text(), u"Srv: SRV01"_s);
    EXPECT_EQ(w.sbStatusBar->panel(u"USUARIO"_s).text(), u"Uid: ANA"_s);
    EXPECT_FALSE(w.windowIcon().isNull());
    // Without a preset both date boxes start empty and open to input, the opposite of what the
    // Preset suite expects.
    for (QLineEdit* fecha : w.txtfields) {
        EXPECT_TRUE(fecha->isEnabled());
        EXPECT_TRUE(fecha->text().isEmpty());
    }
}

// Proforma options: hidden with "NO INCLUIR PROFORMAS" ticked unless the setting is on and the user may see them.
struct ProformaCase {
    const char16_t* usuario;
    const char16_t* usaProforma; // nullptr: no such key
    bool visibles;
};

class ProformaOptions : public QuillonTest, public ::testing::WithParamInterface<ProformaCase> {};

TEST_P(ProformaOptions, ShownOnlyToUsersWhoSeeProformas)
{
    const ProformaCase& c = GetParam();
    // The key is removed first, so that each case starts from the same state and a null
    // usaProforma really means a missing key.
    change(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'UsaFacturaProforma'"_s);
    if (c.usaProforma)
        change(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'UsaFacturaProforma', '"_s
               + QString::fromUtf16(c.usaProforma) + u"')"_s);

    FrmQuillon& w = load(QString::fromUtf16(c.usuario));
    // isHidden() looks at the control's own state. isVisible() would also need the window to be on
    // screen, which this test doesn't ask for.
    EXPECT_EQ(!w.ChkSinProforma->isHidden(), c.visibles);
    EXPECT_EQ(!w.ChkSoloProformas->isHidden(), c.visibles);
    // The ticks are the same in every case: a user who sees the options also starts with proformas
    // left out.
    EXPECT_TRUE(w.ChkSinProforma->isChecked());
    EXPECT_FALSE(w.ChkSoloProformas->isChecked());
}

// "SI" and "si" both count as on. ANA stays without the options although the setting is on, and
// LUIS loses them when it is "NO" or missing.
INSTANTIATE_TEST_SUITE_P(Users, ProformaOptions,
                         ::testing::Values(ProformaCase{u"LUIS", u"SI", true}, ProformaCase{u"LUIS", u"si", true},
                                           ProformaCase{u"ANA", u"SI", false}, ProformaCase{u"LUIS", u"NO", false},
                                           ProformaCase{u"LUIS", nullptr, false}),
                         [](const ::testing::TestParamInfo<ProformaCase>& info) {
                             // The index keeps the names unique, as GoogleTest requires: LUIS
                             // occurs four times, giving 0_LUIS, 1_LUIS and so on, with 2_ANA
                             // between them.
                             return std::to_string(info.index) + '_'
                                 + QString::fromUtf16(info.param.usuario).toStdString();
                         });

// A preset in the additional parameter: the unit and desk it selects, the date both boxes get, all four locked.
struct PresetCase {
    const char* name;
    const char16_t* usuario;
    // The marker @DESDECOMANDA in any case, then unit, desk and date with a bar between them.
    const char16_t* parametro;
    const char16_t* unidad;
    const char16_t* caja;
    const char16_t* fecha;
    bool configurado;
};

class Preset : public QuillonTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Preset, SelectsUnitAndDeskPutsTheDateAndLocksThem)
{
    const PresetCase& c = GetParam();
    FrmQuillon& w = load(QString::fromUtf16(c.usuario), QString::fromUtf16(c.parametro));
    EXPECT_EQ(w.cboUnegocio->currentText(), QString::fromUtf16(c.unidad));
    EXPECT_EQ(w.cboCaja->currentText(), QString::fromUtf16(c.caja));
    // Loading cuts the parameter down to its date part, so "@desdecomanda   1|   1|15/05/2024"
    // leaves "15/05/2024" in the global.
    EXPECT_EQ(ModGlobal::gParametroAdicional, QString::fromUtf16(c.fecha));
    EXPECT_EQ(w.gModoConfigurado, c.configurado);
    for (QLineEdit* fecha : w.txtfields) {
        // Both ends of the period get the same date, which makes the preset a report of one day.
        EXPECT_EQ(fecha->text(), QString::fromUtf16(c.fecha));
        EXPECT_FALSE(fecha->isEnabled());
    }
    EXPECT_FALSE(w.cboUnegocio->isEnabled());
    EXPECT_FALSE(w.cboCaja->isEnabled());
}

// In the second case "2 " and "  2" are trimmed to 2 and find the entries stored as "   2 ...",
// while "no es|y" goes into the date boxes unchecked.
INSTANTIATE_TEST_SUITE_P(
    Parameters, Preset,
    ::testing::Values(
        PresetCase{"LowerCase", u"ADMIN", u"@desdecomanda   1|   1|15/05/2024", u"   1 CASA CENTRAL",
                   u"   1 CAJA PRINCIPAL", u"15/05/2024", false},
        // Codes match trimmed; the date is all that follows the second bar, further bars and non-dates included.
        PresetCase{"TrimmedCodesAndRawDate", u"ADMIN", u"@DesdeComanda2 |  2|no es|y", u"   2 SUCURSAL NORTE",
                   u"   2 CAJA NORTE", u"no es|y", false},
        // An unknown unit keeps the refill's empty entry, whose desks are those without unit.
        PresetCase{"UnknownUnit", u"ADMIN", u"@DESDECOMANDA   9|   3|01/05/2024", u"", u"   3 CAJA AUXILIAR",
                   u"01/05/2024", false}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST_F(StartUp, WithoutUnitDeskAndDateThereIsNoPreset)
{
    // The first text has one bar and the second none. Two bars are needed for a preset, so both
    // stay whole in the global and lock nothing.
    for (const QString& parametro : {u"@DESDECOMANDA   1|15/05/2024"_s, u"@DESDECOMANDA"_s}) {
        FrmQuillon& w = load(u"ADMIN"_s, parametro);
        EXPECT_EQ(ModGlobal::gParametroAdicional, parametro);
        EXPECT_TRUE(w.cboUnegocio->isEnabled());
        EXPECT_TRUE(w.txtfields[0]->isEnabled());
        EXPECT_TRUE(w.txtfields[0]->text().isEmpty());
        // The unit box keeps its first entry, even though the first text names unit 1.
        EXPECT_EQ(w.cboUnegocio->currentIndex(), 0);
    }
}

} // namespace
