/*
 * Clicks toolbar items and checks what the dispatch sets up before it starts a report, without
 * producing one. RecordingQuillon replaces the report run with a recorder that notes destination,
 * mail flag and busy state at the start of the run, and RecordingOutput takes the place of the
 * report output. SetUp() puts recognisable old values into the print settings, so a test can see
 * which of them an item changes. The during hook acts inside a run, which is how clicks under a
 * run, closing and failure are tried.
 */
#include "quillon_fixture.h"

#include "cashreport/report_output.h"

#include "toolbar/tbar_rep.h"

#include "session/suite_objects.h"

#include "state/session_state.h"

#include "platform/sys/program_end.h"

#include "core/vb_error.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The report output as far as the dispatch uses it: the flag, the temporary file it hands out and keeps.
class RecordingOutput : public cashreport::ReportOutput {
public:
    // The object registers itself for as long as it lives and withdraws on destruction, so no
    // pointer to a dead object stays behind. As a member of the fixture it is in place before
    // SetUp() loads the window.
    RecordingOutput() { cashreport::setReportOutput(this); }
    ~RecordingOutput() override { cashreport::setReportOutput(nullptr); }

    QString NombreReporte(QString& nombre, const QString&) override { return nombre; }
    // Does nothing, since the recorder in RecordingQuillon stands where a run would print.
    void ImprimeCrystal(const QString&, const QStringList&, const QString&, const QString&,
                        const std::optional<QString>&, const std::optional<QString>&, const std::optional<QString>&,
                        const std::optional<QString>&, const std::optional<QString>&, QString&, QString&,
                        const QString&, const QString&, const core::Variant&, const bool&, const bool&, QString&,
                        const QString&) override
    {}
    bool EnviaMail() const override { return enviaMail; }
    void setEnviaMail(bool envia) override { enviaMail = envia; }
    QString ArchivoTemporal(const QString& nombre, QString& extension) override
    {
        // Name and extension are kept as one text with a bar between them; an empty name with .RPT
        // gives "|.RPT".
        temporales << nombre + u'|' + extension;
        return u"/tmp/brenvat/103015.RPT"_s;
    }
    QString ArchivoReporte() const override { return archivo; }
    void setArchivoReporte(const QString& value) override { archivo = value; }

    // Starts as true, so that an item which clears the flag leaves a visible trace.
    bool enviaMail = true;
    QString archivo;
    QStringList temporales;
};

// What a run found when it started.
struct RunSeen {
    int destino;
    bool enviaMail;
    bool toolbarEnabled;
    bool procesando;
};

// The window with the report run replaced by a recorder that may act while it runs.
class RecordingQuillon : public OpenQuillon {
public:
    void ImprimeReporte() override
    {
        // The snapshot is taken before during is called, so it shows what the dispatch had
        // prepared and nothing that the hook changes later.
        runs.push_back({ModGlobal::gImpresion().Destino(), cashreport::reportOutput().EnviaMail(),
                        TBarRep1->Enabled().toBool(), gProcesando});
        if (during)
            during();
    }

    std::vector<RunSeen> runs;
    // Called in every run while it is set. A hook that started another run would show up as one
    // more entry in runs.
    std::function<void()> during;
};

class ToolbarDispatch : public QuillonTest {
protected:
    // Every window of this fixture is a RecordingQuillon, which is what makes the static_cast in
    // SetUp() valid.
    std::unique_ptr<OpenQuillon> makeWindow() override { return std::make_unique<RecordingQuillon>(); }

    void SetUp() override
    {
        QuillonTest::SetUp();
        load(u"ANA"_s);
        recording = static_cast<RecordingQuillon*>(window.get());
        // Start values that no run item sets itself: whatever still reads old.rpt or 25 after a
        // click was left alone.
        ModGlobal::gImpresion().setDestino(DLL_Print::DestinoMail());
        ModGlobal::gImpresion().AsignaPropiedad(u"PrintFileName"_s, u"old.rpt"_s);
        ModGlobal::gImpresion().AsignaPropiedad(u"PrintFileType"_s, 25);
    }

    // A mouse click on the item of that key.
    void click(const QString& key) { window->TBarRep1->ItemClick(window->TBarRep1->FindItem(key)); }

    RecordingOutput output;
    // A second view of the object that window owns; it must not be deleted through this pointer.
    RecordingQuillon* recording = nullptr;
};

struct DispatchCase {
    const char* name;
    QString key;
    int destino;
    bool enviaMail;
    QString fileName;
    core::Variant fileType;
};

class Destinations : public ToolbarDispatch, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Destinations, EachRunItemSetsItsDestinationAndTheFlagAndRunsOnce)
{
    click(GetParam().key);
    // Has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(recording->runs.size(), 1U);
    const RunSeen& run = recording->runs.front();
    EXPECT_EQ(run.destino, GetParam().destino);
    EXPECT_EQ(run.enviaMail, GetParam().enviaMail);
    // The share item sets the temporary path and type 7. Screen and printer leave both properties
    // as SetUp() put them, old.rpt and 25.
    EXPECT_EQ(ModGlobal::gImpresion().Propiedad(u"PrintFileName"_s), core::Variant(GetParam().fileName));
    EXPECT_EQ(ModGlobal::gImpresion().Propiedad(u"PrintFileType"_s), GetParam().fileType);
    // Every run, the share run included, is guarded and leaves the toolbar usable.
    EXPECT_FALSE(run.toolbarEnabled);
    // During the run the toolbar is off and gProcesando is on; after it both are back, which the
    // two checks below confirm.
    EXPECT_TRUE(run.procesando);
    EXPECT_TRUE(window->TBarRep1->Enabled().toBool());
    EXPECT_FALSE(window->gProcesando);
}

// The share run goes out as destination 2, the file destination, with the mail flag on. It doesn't
// use the mail destination that SetUp() has set.
INSTANTIATE_TEST_SUITE_P(Items, Destinations,
                         ::testing::Values(DispatchCase{"Mensaje", u"COMPARTIR"_s, 2, true,
                                                        u"/tmp/brenvat/103015.RPT"_s, 7},
                                           DispatchCase{"Pantalla", u"PANTALLA"_s, 0, false, u"old.rpt"_s, 25},
                                           DispatchCase{"Impresora", u"IMPRESORA"_s, 1, false, u"old.rpt"_s, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarDispatch, TheShareRunAsksForATimeNamedReportFileAndKeepsIt)
{
    click(u"COMPARTIR"_s);
    // The dispatch passes an empty name and leaves the naming to the output; the path it gets back
    // is then stored with setArchivoReporte().
    EXPECT_EQ(output.temporales, QStringList{u"|.RPT"_s});
    EXPECT_EQ(output.archivo, u"/tmp/brenvat/103015.RPT"_s);
}

// The flag lives in the shared output object and outlasts the share run, so the screen run has to
// clear it itself.
TEST_F(ToolbarDispatch, AScreenRunAfterAShareRunDoesNotMail)
{
    click(u"COMPARTIR"_s);
    click(u"PANTALLA"_s);
    ASSERT_EQ(recording->runs.size(), 2U);
    EXPECT_FALSE(recording->runs[1].enviaMail);
    EXPECT_EQ(recording->runs[1].destino, 0);
}

TEST_F(ToolbarDispatch, OtherItemsClearTheFlagAndRunNothing)
{
    window->TBarRep1_click(u"Nuevo"_s);
    EXPECT_FALSE(output.enviaMail);
    EXPECT_TRUE(recording->runs.empty());
    // Still the value from SetUp(): an item that runs nothing doesn't touch the destination
    // either.
    EXPECT_EQ(ModGlobal::gImpresion().Destino(), DLL_Print::DestinoMail());
}

// Under a run, a click clears the mail flag and starts nothing; "Cerrar" ends the program.
TEST_F(ToolbarDispatch, AClickDuringARunClearsTheMailFlagAndRunsNothing)
{
    // Covers a run item, the share item and the lookup, as each could otherwise start something or
    // set the flag again.
    for (const QString& during : {u"Pantalla"_s, u"Mensaje"_s, u"Consultar"_s}) {
        recording->runs.clear();
        recording->during = [&] {
            recording->during = nullptr;
            window->TBarRep1_click(during);
        };
        click(u"COMPARTIR"_s);
        EXPECT_EQ(recording->runs.size(), 1U) << during.toStdString();
        // The outer share run's destination survives, so the click under it changed the flag but
        // not where the report goes.
        EXPECT_EQ(ModGlobal::gImpresion().Destino(), DLL_Print::DestinoArchivo());
        EXPECT_FALSE(output.enviaMail) << during.toStdString();
    }
}

TEST_F(ToolbarDispatch, CerrarDuringARunEndsTheProgram)
{
    window->show();
    recording->during = [&] { window->TBarRep1_click(u"Cerrar"_s); };
    // The exception has to pass through the running report and the outer click, so neither may
    // treat it as an ordinary run error.
    EXPECT_THROW(click(u"PANTALLA"_s), sys::ProgramEnded);
    EXPECT_EQ(recording->runs.size(), 1U);
    EXPECT_FALSE(output.enviaMail);
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(query(u"SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = %1"_s.arg(ModGlobal::gIdControlAcceso)).isNull());
}

TEST_F(ToolbarDispatch, AFailingRunLeavesTheToolbarEnabledAndTheWindowIdle)
{
    // An error of the run, in contrast to ProgramEnded, ends inside the dispatch: the click below
    // returns normally.
    recording->during = [] { throw core::VbError(5, u"Invalid procedure call"_s); };
    click(u"IMPRESORA"_s);
    ASSERT_EQ(recording->runs.size(), 1U);
    EXPECT_FALSE(recording->runs.front().toolbarEnabled);
    EXPECT_TRUE(window->TBarRep1->Enabled().toBool());
    EXPECT_FALSE(window->gProcesando);

    // The second run no longer fails, and that it happens at all shows that the busy state was
    // lifted after the error.
    recording->during = nullptr;
    click(u"PANTALLA"_s);
    EXPECT_EQ(recording->runs.size(), 2U);
}

} // namespace
