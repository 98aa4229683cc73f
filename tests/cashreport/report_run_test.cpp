/*
 * Runs the cash report window from a toolbar click to the print call and checks what reaches the
 * printing side. ReportRun loads the window with known dates, clears the option boxes and puts
 * marker values in the shared printing object. A click then drives the run, and RecordingOutput,
 * registered as the global report output, keeps the arguments, settings and busy flag of each
 * print instead of printing. The tests compare these records with texts built by screenPrint, then
 * read the printing object again to see how far the run got. Two parameterized suites cover
 * rejected dates and failing prints.
 */
#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"
#include "cashreport/report_output.h"

#include "toolbar/tbar_rep.h"

#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/sys/folders.h"

#include "core/vb_error.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// What the printing object held when a print was handed over.
struct Settings {
    // Serves as a progress mark: SetUp leaves 99, a run that is past the cash report print has 10,
    // and one that is past the sales detail has 1.
    int ajusteFinal;
    QString opciones; // OpcionReporte1 to 3 and WindowAllowDrillDown
};

// Reads the global printing object at the moment of the call, so the same function serves inside a
// print and after the run. The four options become one text, such as "0,True,True,True", to be
// compared in one step.
Settings settingsNow()
{
    const DLL_Print& p = ModGlobal::gImpresion();
    return {p.AjusteFinal(),
            QStringList{p.OpcionReporte1().toText(), p.OpcionReporte2().toText(), p.OpcionReporte3().toText(),
                        p.Propiedad(u"WindowAllowDrillDown"_s).toText()}
                .join(u',')};
}

// The report output that writes down each print's eighteen arguments, one text each, and the file names
// it was asked for. The next `failures` prints fail.
class RecordingOutput : public cashreport::ReportOutput {
public:
    // Registers itself globally, so the window's prints land here without the window knowing of
    // it. The destructor clears the registration again, since the pointer would outlive the object
    // otherwise.
    RecordingOutput() { cashreport::setReportOutput(this); }
    ~RecordingOutput() override { cashreport::setReportOutput(nullptr); }

    QString NombreReporte(QString& nombre, const QString& estacion) override
    {
        // Logged as "name|station" before the path is built. A report that is printed without a
        // lookup leaves no entry here, which the voucher test relies on.
        nombres << nombre + u'|' + estacion;
        return u"/informes/"_s + nombre + u".rpt"_s;
    }
    void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                        const QString& pConexion, const std::optional<QString>& pFormula1,
                        const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                        const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                        QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                        const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                        const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5) override
    {
        // An absent formula must stay distinct from an empty one, so it is written as a text that
        // no run would produce.
        const auto formula = [](const std::optional<QString>& f) { return f ? *f : u"<none>"_s; };
        // The list goes in with its size in front because join alone cannot tell no entries from
        // one empty entry: these give "0:[]" and "1:[]". The order of the texts is the parameter
        // order, and tests index into it: 8 is the fifth formula, 13 the destination, 15 the mail
        // flag and 16 the title.
        prints.push_back({pReporte, u"%1:[%2]"_s.arg(pLista.size()).arg(pLista.join(u'|')), pSeleccion, pConexion,
                          formula(pFormula1), formula(pFormula2), formula(pFormula3), formula(pFormula4),
                          formula(pFormula5), pSubreporte1, pSubreporte2, pSubreporte3, pSubreporte4, pDestino.toText(),
                          QString::number(pOpcion), QString::number(pEnviaMail), pTitulo, pSubreporte5});
        settings.push_back(settingsNow());
        procesando.push_back(window && window->gProcesando);
        // The throw comes after the recording, so a failed attempt counts in prints as well. With
        // failures at 1, the first print throws and a retry goes through.
        if (failures > 0) {
            --failures;
            throw core::VbError(20525, u"No se pudo cargar el informe"_s, u"RT_Crystal2"_s);
        }
    }
    bool EnviaMail() const override { return enviaMail; }
    void setEnviaMail(bool envia) override { enviaMail = envia; }
    QString ArchivoTemporal(const QString&, QString& extension) override
    {
        return u"/tmp/brenvat/103015"_s + extension;
    }
    QString ArchivoReporte() const override { return archivo; }
    void setArchivoReporte(const QString& value) override { archivo = value; }

    std::vector<QStringList> prints;
    std::vector<Settings> settings;
    std::vector<bool> procesando;
    QStringList nombres;
    int failures = 0;
    // Borrowed from the fixture, which sets it in SetUp. While it is null, prints record a busy
    // flag of false.
    const FrmQuillon* window = nullptr;
    bool enviaMail = false;
    QString archivo;
};

const QString Empresa = u"empresa = 'DEMO COMERCIAL S.A.'"_s;
// What the options read once a run has applied its settings. SetUp puts 7 and three times False
// there, so each of the four has to be changed by the run for this text to match.
const QString Options = u"0,True,True,True"_s;

class ReportRun : public QuillonTest {
protected:
    // The base fixture goes first, since load and the window depend on it. The boxes are then
    // cleared one by one so that a test ticks just what it is about, whatever state the loaded
    // window had.
    void SetUp() override
    {
        QuillonTest::SetUp();
        load(u"ANA"_s);
        // The window's services put their own progress window in: this one goes over it.
        progress = std::make_unique<RecordingProgressDisplay>();
        output.window = window.get();
        // The voucher filter's click clears the options: it goes first.
        window->chkFiltroCpte->setChecked(false);
        for (QCheckBox* box :
             {window->chkresumido, window->ChkSaldoInicial, window->ChkTotales, window->ChkSoloCobranzas,
              window->chkDetallevtas, window->ChkSinProforma, window->ChkSoloProformas, window->ChkSinTrf})
            box->setChecked(false);
        dates(u"01/03/2024"_s, u"15/03/2024"_s);
        DLL_Print& p = ModGlobal::gImpresion();
        // Values that a run replaces: 99 is neither the 10 nor the 1 that later steps set, and the
        // options differ from the expected ones. An untouched setting can therefore be told from
        // one that was written.
        p.setAjusteFinal(99);
        p.setOpcionReporte1(7);
        p.setOpcionReporte2(false);
        p.setOpcionReporte3(false);
        p.AsignaPropiedad(u"WindowAllowDrillDown"_s, false);
    }

    void TearDown() override
    {
        // Taken down before the base fixture, in the reverse order of SetUp, because this display
        // was laid over the one that the window's services put in.
        progress.reset();
        QuillonTest::TearDown();
    }

    void dates(const QString& desde, const QString& hasta)
    {
        window->txtfields[0]->setText(desde);
        window->txtfields[1]->setText(hasta);
    }

    // A mouse click on the toolbar item of that key.
    void click(const QString& key) { window->TBarRep1->ItemClick(window->TBarRep1->FindItem(key)); }

    // The eighteen arguments of a print to the screen, as the recorder writes them.
    static QStringList screenPrint(const QString& reporte, const QString& seleccion, const QStringList& formulas,
                                   const QString& titulo = u"Reportes de Caja"_s, int destino = 0, bool mail = false)
    {
        // "1:[]" stands for a list holding one empty text, not for an empty list.
        QStringList args{reporte, u"1:[]"_s, seleccion, ModGlobal::gCadenaODBC};
        for (int i = 0; i < 5; ++i)
            args << formulas.value(i, u"<none>"_s);
        // Four empty subreports, the destination, the option flag, the mail flag, the title and
        // the fifth subreport bring the list to eighteen entries.
        args << QString() << QString() << QString() << QString() << QString::number(destino) << u"0"_s
             << QString::number(mail) << titulo << QString();
        return args;
    }

    static QString programFile(const QString& name) { return sys::programFolder() + u'\\' + name; }

    RecordingOutput output;
    std::unique_ptr<RecordingProgressDisplay> progress;
};

// The base formula of a run for the user's own unit and desk (both "   1").
QString base(const QString& vista)
{
    // The upper bound is the day after the to-date with a strict "<", so 15/03/2024 becomes
    // Date(2024,3,16) and the whole last day is included. Every %1 takes the same view name.
    return u"{%1.fecha} >= Date(2024,3,1) AND {%1.fecha} < Date(2024,3,16) AND {%1.UNegocio} = '   1' AND "
           u"{%1.IdCajas} = '   1'"_s.arg(vista);
}

// The unit is compared trimmed as '1', while the desk keeps its padding to four characters, '
// 1'.
const QString Detalle = u"{V_MV_CPTE.FECHA} >= Date(2024,3,1) AND {V_MV_CPTE.FECHA} < Date(2024,3,16) AND "
                        u"TRIM({V_MV_Cpte.UNegocio}) = '1' AND {V_MV_CpteInsumos.IDCAJA} = '   1'"_s;
const QString AllMethods = u" and ( {V_CobranzasPorUsuario.MedioDePago} = 'EF'  OR "
                           u"{V_CobranzasPorUsuario.MedioDePago} = 'TJ'  OR {V_CobranzasPorUsuario.MedioDePago} = "
                           u"'CH'  OR {V_CobranzasPorUsuario.MedioDePago} = 'DC'  OR "
                           u"{V_CobranzasPorUsuario.MedioDePago} = 'DB' )"_s;
// %1 takes the payment methods and %2 the vouchers. Codes keep their padding here, hence the wide
// gaps before each 1.
const QString Parametros =
    u"Parametros = 'Fecha: 01/03/2024 - 15/03/2024 Unidad de Negocio:    1  Caja:    1  Medios de Pago: %1 "
    u"Comprobantes: %2'"_s;

// No test step ticks a payment method: the loaded window has all five ticked. The clause names
// them from EF to DB, while the parameter line lists them the other way round, from DB to EF.
TEST_F(ReportRun, APaymentMethodRunPrintsTheNamedCashReport)
{
    window->chkresumido->setChecked(true);
    window->ChkTotales->setChecked(true);
    window->ChkSinTrf->setChecked(true);

    click(u"PANTALLA"_s);

    EXPECT_EQ(output.nombres, QStringList{u"RP_CobrVdor|"_s + ModGlobal::gPcUsuario});
    ASSERT_EQ(output.prints.size(), 1U);
    EXPECT_EQ(
        output.prints[0],
        screenPrint(u"/informes/RP_CobrVdor.rpt"_s,
                    base(u"V_COBRANZASPORUSUARIO"_s) + AllMethods + u" and ( {V_CobranzasPorUsuario.tc} <> 'TRF')"_s,
                    {Empresa, Parametros.arg(u"DB,DC,CH,TJ,EF,"_s, QString()), u"Resumido='-1'"_s, u"TotalDiario=-1"_s,
                     u"TITULO='Reportes de Caja'"_s}));
    // Settings first, then the print, then the final adjustment.
    EXPECT_EQ(output.settings[0].ajusteFinal, 99);
    EXPECT_EQ(output.settings[0].opciones, Options);
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 10);
    // The expected arguments read the connection from this same global, so an empty one would
    // match on both sides unless it is checked here.
    EXPECT_FALSE(ModGlobal::gCadenaODBC.isEmpty());
}

TEST_F(ReportRun, AVoucherRunPrintsTheBareVoucherReport)
{
    window->chkFiltroCpte->setChecked(true);
    window->cmdNada_Click();
    for (int i = 0; i < window->lstCptes->count(); ++i) {
        // An entry reads like "CB   - COBRANZA": the part before the first dash, trimmed, gives
        // "CB".
        const QString code = window->lstCptes->item(i)->text().section(u'-', 0, 0).trimmed();
        window->lstCptes->SetSelected(i, code == u"CB" || code == u"FC");
    }

    click(u"PANTALLA"_s);

    // No file name is looked up on this path, so the report goes out as a bare name with neither
    // folder nor extension.
    EXPECT_EQ(output.nombres, QStringList());
    ASSERT_EQ(output.prints.size(), 1U);
    EXPECT_EQ(
        output.prints[0],
        screenPrint(u"RP_CobrVdorCptes"_s,
                    base(u"MV_ASIENTOS"_s)
                        + u" AND   ( UPPERCASE({MV_ASIENTOS.TC}) = 'CB'  OR UPPERCASE({MV_ASIENTOS.TC})='FC' ) "_s,
                    {Empresa, Parametros.arg(QString(), u"No son todos"_s), u"Resumido='0'"_s, u"TotalDiario=0"_s,
                     u"TITULO='Reportes de Caja'"_s}));
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 10);
}

// The opening balance prints from the ledger rows, so the date formula gives way to a selection by
// session key, unit and desk. The key joins user and access number with a bar, which keeps one
// session's rows apart from another's.
TEST_F(ReportRun, AnOpeningBalanceRunFillsTheLedgerAndPrintsThisSessionsRows)
{
    window->ChkSaldoInicial->setChecked(true);

    click(u"PANTALLA"_s);

    EXPECT_TRUE(progress->calls.contains(u"CartelInicio(Generando Informe, 1)"_s));
    EXPECT_EQ(output.nombres, QStringList{u"RP_CobrVdorSI|"_s + ModGlobal::gPcUsuario});
    ASSERT_EQ(output.prints.size(), 1U);
    const QString key = ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
    EXPECT_EQ(output.prints[0],
              screenPrint(u"/informes/RP_CobrVdorSI.rpt"_s,
                          u" {AUX_MAYORES.USUARIO}='%1' AND TRIM({AUX_MAYORES.UNEGOCIO}) = '1' AND "
                          u"{AUX_MAYORES.IdCajas} = '   1'"_s.arg(key),
                          {Empresa, Parametros.arg(u"DB,DC,CH,TJ,EF,"_s, QString()), u"Resumido='0'"_s,
                           u"TotalDiario=0"_s, u"TITULO='Reportes de Caja'"_s}));
}

// Traces the adjustment through two prints: 99 at the cash report, 10 at the sales detail, 1 when
// the run is over. The second print takes its file from the program folder and carries two
// formulas.
TEST_F(ReportRun, TheSalesDetailFollowsTheCashReport)
{
    window->chkDetallevtas->setChecked(true);

    click(u"PANTALLA"_s);

    ASSERT_EQ(output.prints.size(), 2U);
    EXPECT_EQ(
        output.prints[1],
        screenPrint(programFile(u"RP_DetalleVtas.rpt"_s), Detalle,
                    {u"nombreempresa = 'DEMO COMERCIAL S.A.'"_s, u"Parametros = 'Fecha: 01/03/2024 - 15/03/2024'"_s}));
    EXPECT_EQ(output.settings[0].ajusteFinal, 99);
    EXPECT_EQ(output.settings[1].ajusteFinal, 10);
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 1);
}

// The caption must arrive twice: inside the fifth formula, at index 8, and as the title argument,
// at index 16.
TEST_F(ReportRun, AConfiguredCaptionIsTheTitleOfThePrint)
{
    window->setWindowTitle(u"Caja del turno"_s);

    click(u"PANTALLA"_s);

    ASSERT_EQ(output.prints.size(), 1U);
    EXPECT_EQ(output.prints[0][8], u"TITULO='Caja del turno'"_s);
    EXPECT_EQ(output.prints[0][16], u"Caja del turno"_s);
}

struct DateCase {
    const char* name;
    QString desde;
    QString hasta;
    QString message;
};

class DateChecks : public ReportRun, public ::testing::WithParamInterface<DateCase> {};

// The options are already applied when the date check stops the run, but the adjustment is still
// 99 since no print was reached.
TEST_P(DateChecks, StopTheRunWithTheirMessageAfterTheSettings)
{
    dates(GetParam().desde, GetParam().hasta);
    prompter.expectMsgBox(u"ATENCION"_s, GetParam().message).buttons(ui::vbInformation).answer(ui::vbOK);

    click(u"PANTALLA"_s);

    EXPECT_EQ(output.prints.size(), 0U);
    // A blank to-date shows today, the run stopped or not.
    EXPECT_EQ(window->txtfields[1]->text(), GetParam().hasta.trimmed().isEmpty() ? u"15/03/2024"_s : GetParam().hasta);
    EXPECT_EQ(settingsNow().opciones, Options);
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 99);
}

// The first two cases leave the to-date blank, so the field must end up showing 15/03/2024, the
// day the test takes as today. "32/13/2024" is rejected yet stays in the field as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateChecks,
    ::testing::Values(DateCase{"BlankFrom", u"  "_s, u" "_s, u"DEBE INFORMAR LA FECHA DESDE"_s},
                      DateCase{"NoSuchDay", u"31/02/2024"_s, {}, u"FECHA DESDE INCORRECTA"_s},
                      DateCase{"Letters", u"ab/cd/efgh"_s, u"15/03/2024"_s, u"FECHA DESDE INCORRECTA"_s},
                      DateCase{"WrongTo", u"01/03/2024"_s, u"32/13/2024"_s, u"FECHA HASTA INCORRECTA"_s}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool vouchers;
    std::optional<int> answer; // none: no box
    size_t prints;             // cash report attempts and the sales detail
    // The adjustment left after the run: 1 when the sales detail was printed, 99 when the run
    // ended at the failure.
    int ajusteFinal;
};

class FailingPrint : public ReportRun, public ::testing::WithParamInterface<FailureCase> {};

// The cash report's first print fails with the sales detail ticked. A payment-method run asks the
// user: ignore goes on to the detail (2 prints), retry repeats the cash report first (3), abort
// ends there (1). A voucher run shows no box and goes on (2).
TEST_P(FailingPrint, GoesTheWayTheRunsErrorModeSays)
{
    const FailureCase& c = GetParam();
    if (c.vouchers) {
        window->chkFiltroCpte->setChecked(true);
        window->cmdTodo_Click();
    }
    window->chkDetallevtas->setChecked(true);
    output.failures = 1;
    if (c.answer)
        prompter.expectMsgBox(u"RT_Crystal2 - aceptar Aviso al operador!!!"_s, u"No se pudo cargar el informe"_s)
            .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
            .answer(*c.answer);

    click(u"PANTALLA"_s);

    ASSERT_EQ(output.prints.size(), c.prints);
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), c.ajusteFinal);
    if (c.prints > 1) {
        EXPECT_EQ(output.prints.back()[0], programFile(u"RP_DetalleVtas.rpt"_s));
        // 10 here means that the steps after the cash report print were carried out even when its
        // failure was ignored.
        EXPECT_EQ(output.settings.back().ajusteFinal, 10);
        // The error box takes the busy flag down in handler mode.
        EXPECT_EQ(output.procesando.back(), !c.answer.has_value());
    }
    // However the failure was handled, the window has to be usable again: flag down, toolbar
    // enabled.
    EXPECT_FALSE(window->gProcesando);
    EXPECT_TRUE(window->TBarRep1->Enabled().toBool());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingPrint,
                         ::testing::Values(FailureCase{"IgnoreRunsTheSalesDetail", false, ui::vbIgnore, 2, 1},
                                           FailureCase{"RetryPrintsAgain", false, ui::vbRetry, 3, 1},
                                           FailureCase{"AbortEnds", false, ui::vbAbort, 1, 99},
                                           FailureCase{"VoucherRunPassesOverSilently", true, std::nullopt, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share button changes the destination to 2 and sets the mail flag, and both must hold for the
// sales detail too, not just for the first print.
TEST_F(ReportRun, AnEmailRunMailsBothPrints)
{
    window->chkDetallevtas->setChecked(true);

    click(u"COMPARTIR"_s);

    ASSERT_EQ(output.prints.size(), 2U);
    for (const QStringList& print : output.prints) {
        EXPECT_EQ(print[13], u"2"_s);
        EXPECT_EQ(print[15], u"1"_s);
    }
}

// The progress display fails while the ledger is being filled, and Abort is answered to the error
// box. The run then reports that it will not print, skips the ticked sales detail as well, and
// leaves the adjustment at 99.
TEST_F(ReportRun, AnIncompleteLedgerPrintsNothingAndSaysSo)
{
    window->ChkSaldoInicial->setChecked(true);
    window->chkDetallevtas->setChecked(true);
    progress->failAt(u"CartelInicio"_s, core::VbError(7, u"Sin memoria"_s, u"Progreso"_s));
    prompter.expectMsgBox(u"Progreso - InicializaGrids Aviso al operador!!!"_s, u"Sin memoria"_s).answer(ui::vbAbort);
    prompter
        .expectMsgBox(u"ATENCION"_s,
                      u"El informe no se imprime: la generación del saldo inicial fue cancelada o falló."_s)
        .buttons(ui::vbInformation)
        .answer(ui::vbOK);

    click(u"PANTALLA"_s);

    EXPECT_EQ(output.prints.size(), 0U);
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 99);
}

} // namespace
