/*
 * Prints one report through the shared report control and, for a mail, exports it to a file and
 * passes that file to the sending window. The work is first laid out as a list of small steps in
 * one Run object and only then executed, so that a failing step can be retried or ignored on its
 * own. Steps hand results on through the object's members: the export folder leads to the export
 * path, that to the attachment, and that to the window. Their order therefore matters: export
 * target before the print, conversion after it, then the window, and last the saving of what the
 * window left in eMailAux.
 */
#include "output/rt_crystal2.h"

#include "output/email_aux.h"
#include "output/sending_window.h"
#include "output/time_stem.h"

#include "db/db_dll.h"
#include "forms/dll_texto.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"
#include "platform/report/report_export.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/program_name.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <vector>

namespace RT_Crystal2 {

namespace {

// Control settings that only have a number.
constexpr int SettingAtStart = 125;
constexpr int SettingBeforePrint = 124;
constexpr int SettingOption = 115;
constexpr int SettingInt32 = 67;
constexpr int SettingInt16 = 17;

// At 1440 twips to the inch this is about 3.8 inches, or 364 pixels at 96 dpi.
constexpr int MessageBoxTwips = 5460;

// The parts of "DSN=x; UID=y; PWD=z". The data source runs from the fifth character to the first ";"
// (a text without it raises VbError 5); a missing user or password entry reads as empty.
QString dataSourceOf(const QString& conexion)
{
    // Positions count from 1. In "DSN=x; UID=y; PWD=z" the first ";" is at 6, so 6 - 5 = 1
    // character is taken from position 5: "x".
    return core::mid(conexion, 5, core::inStr(conexion, u";") - 5);
}

// The marker "; uid=" is six characters long. In "DSN=x; UID=y; PWD=z" it starts at 6 and "; pwd="
// at 13, so the user starts at 12 and is 13 - 6 - 6 = 1 character long: "y". The password entry is
// searched for from the user entry onwards, so the text must name the user first; with no password
// after it, the user runs to the end.
QString userOf(const QString& conexion)
{
    const qsizetype uid = core::inStr(conexion, u"; uid=", 1, Qt::CaseInsensitive);
    if (uid == 0)
        return {};
    const qsizetype pwd = core::inStr(conexion, u"; pwd=", uid, Qt::CaseInsensitive);
    return pwd == 0 ? core::mid(conexion, uid + 6) : core::mid(conexion, uid + 6, pwd - uid - 6);
}

QString passwordOf(const QString& conexion)
{
    // The password runs to the end of the text, so a ";" inside it is kept and the entry has to be
    // the last one.
    const qsizetype pwd = core::inStr(conexion, u"; pwd=", 1, Qt::CaseInsensitive);
    return pwd == 0 ? QString() : core::mid(conexion, pwd + 6);
}

QString executableName()
{
    return core::trim(core::programName());
}

// The configured attachment format, trimmed; blank is "PDF".
QString attachmentFormat()
{
    const QString format = core::trim(ModGlobal::Cfg(QStringLiteral("eMail_formatoadjunto")));
    return format.isEmpty() ? QStringLiteral("PDF") : format;
}

// Format names match in any case. A name not listed gives 0, PDF included, which is why
// addExportTarget swaps PDF for RPT before calling this.
std::int32_t exportTypeOf(const QString& format)
{
    if (core::equalsNoCase(format, u"HTML") || core::equalsNoCase(format, u"HTM"))
        return report::ExportHtml;
    if (core::equalsNoCase(format, u"RTF"))
        return report::ExportRtf;
    if (core::equalsNoCase(format, u"XLS"))
        return report::ExportSpreadsheet;
    if (core::equalsNoCase(format, u"RPT"))
        return report::ExportSavedDocument;
    return 0;
}

// The spreadsheet export writes a workbook, whose name must say so; other formats name the file as
// configured.
QString extensionOf(const QString& format)
{
    if (!core::equalsNoCase(format, u"XLS"))
        return format;
    // The added letter follows the case of the last one: "XLS" gives "XLSX" and "xls" gives
    // "xlsx".
    return format + (format.back().isUpper() ? u'X' : u'x');
}

// One level of the export folder. The levels are private to the user, like the temporary folder.
void makeLevel(const QString& path)
{
    // An existing entry is left as it is, permissions included. The link test is separate because
    // exists() is false for a link whose target is gone.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return;
    if (!QDir().mkdir(path))
        throw core::VbError(75, QStringLiteral("Path/File access error"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// One run: the caller's arguments and what the steps hand each other.
class Run {
public:
    // The arguments are kept mostly as references and the steps capture this object, so the
    // caller's variables must outlive run() and the object must not be copied or moved once steps
    // have been added.
    Run(const QString& reporte, const QStringList& lista, const QString& seleccion, const QString& conexion,
        std::array<const std::optional<QString>*, 5> formulas, std::array<QString*, 5> subreportes,
        const core::Variant& destino, bool opcion, QString& titulo, QString folder)
        : reporte_(reporte), lista_(lista), seleccion_(seleccion), conexion_(conexion), formulas_(formulas),
          subreportes_(subreportes), destino_(destino), opcion_(opcion), titulo_(titulo), folder_(std::move(folder))
    {}

    void addSpecialReports();
    void addExportFolder();
    void addExportTarget();
    void addReportRun();
    void addPdfConversion();
    void addHandOff();
    void addSavedDefaults();
    void addNoSendingWindow();

    void run()
    {
        // The connection's password is given to the redaction so that an error text quoting it
        // does not show it in the message box.
        const QStringList known{passwordOf(conexion_)};
        core::runSteps(
            [&known](const core::VbError& error) {
                return ui::prompter().msgBox(
                    QStringLiteral("Ha ocurrido el siguiente error: ") + QString::number(error.number()) + u' '
                        + ado::redactPasswords(error.description(), known) + QStringLiteral(" ContErr% = 0"),
                    ui::vbAbortRetryIgnore + ui::vbCritical, QStringLiteral("Aviso al operador"));
            },
            steps_);
    }

private:
    void add(core::Step step) { steps_.push_back(std::move(step)); }
    void addConnection(const QString& conexion, bool whenGiven);
    void addSubreport(int number, bool withSelection);

    const QString& reporte_;
    const QStringList& lista_;
    const QString& seleccion_;
    const QString& conexion_;
    std::array<const std::optional<QString>*, 5> formulas_;
    std::array<QString*, 5> subreportes_;
    const core::Variant& destino_;
    bool opcion_;
    QString& titulo_;
    QString folder_;

    std::vector<core::Step> steps_;
    QString exportFolder_;
    QString stem_;
    QString format_;
    std::int32_t exportType_ = 0;
    QString exportPath_;
    QString pdfPath_;
    QString attachment_;
    output::SendingWindow* window_ = nullptr;
    bool automatic_ = false;
};

void Run::addSpecialReports()
{
    // The names are written through the caller's own strings. Both must be in place before the
    // sub-report steps, which read them when they run. The second report sets only the first
    // sub-report and leaves the second as passed.
    add([this] {
        if (ModGlobal::gUtil().EstaEnLista(reporte_, {QStringLiteral("RP_CTACTE2")})) {
            *subreportes_[0] = QStringLiteral("RP_RM");
            *subreportes_[1] = QStringLiteral("RP_RMC");
        }
        if (core::equalsNoCase(reporte_, u"RP_CtaCteSaldos02a"))
            *subreportes_[0] = QStringLiteral("RP_RM");
    });
}

// Naming a level and creating it are separate steps on purpose: a Retry after a failed creation
// repeats only the creation. In a single step it would append the name again, giving "ENVIOS"
// inside "ENVIOS".
void Run::addExportFolder()
{
    add([this] { exportFolder_ = core::joinPath(sys::tempFolder(), u"E-MAILS"); });
    add([this] { makeLevel(exportFolder_); });
    add([this] { exportFolder_ = core::joinPath(exportFolder_, u"ENVIOS"); });
    add([this] { makeLevel(exportFolder_); });
    add([this] {
        // The slashes of the date would be read as folder separators, so they become dashes and
        // the date stays one level.
        const QString date = core::format(core::Variant(sys::clock().now()), u"dd/mm/yyyy");
        exportFolder_ = core::joinPath(exportFolder_, QString(date).replace(u'/', u'-'));
    });
    add([this] { makeLevel(exportFolder_); });
    add([this] {
        // Windows does not allow colons in file names: 14:07:09 becomes the folder "14.07.09".
        const QString time = core::format(core::Variant(sys::clock().now()), u"hh:nn:ss");
        exportFolder_ = core::joinPath(exportFolder_, QString(time).replace(u':', u'.'));
    });
    add([this] { makeLevel(exportFolder_); });
}

void Run::addExportTarget()
{
    add([this] { stem_ = output::timeStem(); });
    add([this] {
        // A PDF is made in two stages: the print writes a saved report document here, and
        // addPdfConversion turns it into the PDF. With "PDF" configured the export is named with
        // the extension "RPT"; with "XLS" it is named "XLSX" and needs no second stage.
        format_ = attachmentFormat();
        if (core::equalsNoCase(format_, u"PDF"))
            format_ = QStringLiteral("RPT");
        exportType_ = exportTypeOf(format_);
    });
    add([this] { exportPath_ = core::joinPath(exportFolder_, stem_ + u'.' + extensionOf(format_)); });
    // AsignaPropiedadCrystal handles a VbError itself, so a failure in this step or the next shows
    // a plain box and brings no Retry question.
    add([this] { AsignaPropiedadCrystal(QStringLiteral("PrintFileName"), exportPath_); });
    add([this] { AsignaPropiedadCrystal(QStringLiteral("PrintFileType"), exportType_); });
}

// Adds four steps, so a text the data source cannot be cut from stops only that step, and after
// Ignore the user and password are still set. With `whenGiven` a blank connection leaves the
// control's current values alone. `conexion` is held by reference and must outlive the steps.
void Run::addConnection(const QString& conexion, bool whenGiven)
{
    const auto given = [&conexion, whenGiven] { return !whenGiven || !core::trim(conexion).isEmpty(); };
    add([&conexion, given] {
        if (given())
            CrystalReport1().setConnect(conexion);
    });
    add([&conexion, given] {
        if (given())
            CrystalReport1().setDataSource(dataSourceOf(conexion));
    });
    add([&conexion, given] {
        if (given())
            CrystalReport1().setUserName(userOf(conexion));
    });
    add([&conexion, given] {
        if (given())
            CrystalReport1().setPassword(passwordOf(conexion));
    });
}

// Adds the steps for sub-report `number`, 1 to 5. Whether it is named is decided when each step
// runs, not here, because addSpecialReports may fill in the name only during the run.
void Run::addSubreport(int number, bool withSelection)
{
    const QString& name = *subreportes_[number - 1];
    const auto named = [&name] { return !core::trim(name).isEmpty(); };
    // Splits at the first bar: "RP_RM|{T.N}=1" gives the sub-report "RP_RM" and the selection
    // "{T.N}=1". Without `withSelection` a bar is simply part of the name.
    const auto bar = [&name, withSelection] { return withSelection ? name.indexOf(u'|') : -1; };
    add([&name, named, bar] {
        if (named())
            CrystalReport1().setSubreportToChange(bar() < 0 ? name : name.left(bar()));
    });
    add([&name, named, bar] {
        if (named() && bar() >= 0)
            CrystalReport1().setSelectionFormula(name.mid(bar() + 1));
    });
    // An index, not an iterator, marks where the new steps begin, since adding steps can
    // reallocate the vector.
    const qsizetype first = qsizetype(steps_.size());
    addConnection(conexion_, false);
    // Wraps just the connection steps added above so that they run only for a named sub-report.
    // The original step is moved into the wrapper before the wrapper takes its place.
    for (auto step = steps_.begin() + first; step != steps_.end(); ++step)
        *step = [named, inner = std::move(*step)] {
            if (named())
                inner();
        };
}

void Run::addReportRun()
{
    output::ReportControl& control = CrystalReport1();
    addConnection(conexion_, true);
    add([this, &control] {
        // Only a bare name gets the folder and the extension, so it must come without ".rpt",
        // while a name with a folder must already carry it.
        const bool hasFolder = reporte_.contains(u'\\') || reporte_.contains(u'/');
        control.setReportFileName(hasFolder ? reporte_ : folder_ + reporte_ + QStringLiteral(".rpt"));
    });
    add([this, &control] { control.setSelectionFormula(seleccion_); });
    add([&control] { control.setNumbered(SettingAtStart, true); });
    // Whether a formula is present is decided while the list is built. One that is present but
    // empty is still set; a missing one adds no step. The first formula goes to slot 0.
    for (int slot = 0; slot < int(formulas_.size()); ++slot)
        if (const std::optional<QString>& formula = *formulas_[size_t(slot)])
            add([&control, slot, &formula] { control.setFormula(slot, *formula); });
    for (int i = 0; i < int(lista_.size()); ++i)
        add([this, &control, i] { control.setListEntry(i, lista_[i]); });
    for (int number = 1; number <= 5; ++number)
        addSubreport(number, number == 1 || number == 4);
    add([&control] { control.setSubreportToChange(QString()); });
    // The conversion happens inside the step, so a destination that is not a number is reported
    // like other failures. The caller's value is used unchanged for a mail too, where later steps
    // count on a file at exportPath_.
    add([this, &control] { control.setDestination(core::cLng(destino_)); });
    add([&control] { control.setNumbered(SettingBeforePrint, true); });
    add([this, &control] { control.setNumbered(SettingOption, opcion_); });
    add([&control] { control.setNumbered(SettingInt32, std::int32_t(2)); });
    add([&control] { control.setNumbered(SettingInt16, std::int16_t(1)); });
    // Must stay the last step here: the settings above have to be in the control before it prints,
    // and the conversion that follows needs the exported file.
    add([&control] { control.PrintReport(); });
}

void Run::addPdfConversion()
{
    add([this] {
        // The configuration is read again because format_ already says "RPT" when a PDF was asked
        // for. For a PDF the attachment is the converted file, with the same stem as the export;
        // otherwise it is the export itself.
        const QString format = attachmentFormat();
        pdfPath_ =
            core::equalsNoCase(format, u"PDF") ? core::joinPath(exportFolder_, stem_ + u'.' + format) : QString();
        attachment_ = pdfPath_.isEmpty() ? exportPath_ : pdfPath_;
    });
    add([this] {
        if (!pdfPath_.isEmpty())
            eMailAux::ExportarArchivo(exportPath_, pdfPath_, report::ExportPdf);
    });
}

// Fills the sending window, shows it and, in automatic mode, presses its send button. The public
// variables come first because the first access to a text box loads the window, and the load has
// to see them.
void Run::addHandOff()
{
    add([this] {
        window_ = &output::sendingWindowFactory()();
        window_->setMostrarAntes(true);
        window_->setArchivoWeb(QString());
        window_->setTC(QString());
        window_->setIdcomprobante(QString());
        window_->setCuenta(QString());
    });
    // The message comes from CfgAux, not Cfg, because addSavedDefaults stores it in the auxiliary
    // value. The program's name ends the key, so each program keeps its own texts.
    add([this] { window_->setTxtfieldText(3, ModGlobal::CfgAux(QStringLiteral("EMAIL_MENSAJE") + executableName())); });
    add([this] {
        // Blank, it would wipe the sending account's address that the window's load put in the box.
        const QString address = core::trim(ModGlobal::Cfg(QStringLiteral("email_de")));
        if (address.isEmpty())
            return;
        const auto de = ModGlobal::gDllTexto().ClsID(QStringLiteral("De"), window_->txtfields());
        window_->setTxtfieldText(de, address);
    });
    // Box 0 is overwritten only when the current user has a row with a name in it; otherwise it
    // keeps what it already shows.
    add([this] {
        DB_Dll& db = ModGlobal::gDB();
        ado::Recordset user;
        if (!db.ExisteEnTabla(QStringLiteral("ta_usuarios"), db.gUsuario, QStringLiteral("nombre"), &user))
            return;
        const QString name = ModGlobal::gUtil().ValorCampo(user(QStringLiteral("Email_Nombre")).Value()).toText();
        if (!name.isEmpty())
            window_->setTxtfieldText(0, name);
    });
    add([this] {
        const auto para = ModGlobal::gDllTexto().ClsID(QStringLiteral("Para"), window_->txtfields());
        window_->setTxtfieldText(para, ModGlobal::Cfg(QStringLiteral("EMAIL_PARA") + executableName()));
    });
    add([this] {
        const auto asunto = ModGlobal::gDllTexto().ClsID(QStringLiteral("Asunto"), window_->txtfields());
        window_->setTxtfieldText(asunto, ModGlobal::Cfg(QStringLiteral("EMAIL_ASUNTO") + executableName()));
    });
    // Has to precede the caption step below, which uses the title.
    add([this] {
        if (titulo_.isEmpty())
            titulo_ = executableName();
    });
    add([this] {
        window_->setTxtAttach(attachment_);
        window_->setWebBrowser1Visible(false);
        window_->setArchAdjunto(attachment_);
        window_->setCaption(titulo_);
        window_->setTxtfieldHeight(3, MessageBoxTwips);
    });
    // Only the value 1 means sending without the user. The window is then told not to show itself
    // beforehand, and the next two steps follow the same flag.
    add([this] {
        automatic_ = eMailAux::gModoEnvio == 1;
        window_->setChkAutomatico(automatic_ ? 1 : 0);
        window_->setMostrarAntes(!automatic_);
    });
    // A modal window returns only after it has closed, too late to press its button. The automatic
    // case therefore opens it modeless, so that the next step can start the send. Either way, the
    // steps that save the defaults run after the window has done its work.
    add([this] {
        if (automatic_)
            window_->showModeless();
        else
            window_->showModal();
    });
    add([this] {
        if (automatic_)
            window_->cmdSend_Click();
    });
}

void Run::addSavedDefaults()
{
    // Recipient and subject go into the value and the message into the auxiliary one, matching how
    // addHandOff reads them back. The eMailAux variables are read when each step runs, so they
    // hold what the window left there.
    const auto save = [](const char16_t* key, const QString& value, const QString& aux) {
        ModGlobal::GrabaCfg(QString::fromUtf16(key) + executableName(), value, aux, false, ModGlobal::CfgGrupoDatos,
                            true, false);
    };
    add([save] { save(u"EMAIL_PARA", eMailAux::gPara, QString()); });
    add([save] { save(u"EMAIL_ASUNTO", eMailAux::gAsunto, QString()); });
    add([save] { save(u"EMAIL_MENSAJE", QString(), eMailAux::gMensaje); });
    // Needed for the automatic case, where the modeless window is still open after the send.
    add([this] { window_->unload(); });
}

// Takes the place of the hand-off and of the saved defaults. It is a step because attachment_ is
// only known once the conversion steps have run.
void Run::addNoSendingWindow()
{
    add([this] {
        ui::prompter().msgBox(QStringLiteral("El envío por correo no está disponible. El archivo quedó en ")
                                  + attachment_,
                              ui::vbInformation, QStringLiteral("Aviso al operador"));
    });
}

} // namespace

output::ReportControl& CrystalReport1()
{
    static output::ReportControl control;
    return control;
}

void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                    const QString& pConexion, const std::optional<QString>& pFormula1,
                    const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                    const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                    QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                    const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                    const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5)
{
    const QString folder = core::trim(ModGlobal::gImpresion().pPathSistema());
    // A blank program folder ends the call before anything is set or printed, even for a report
    // name that brings its own folder.
    if (folder.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Se debe informar la Variable pPathSistema$ del Control DLL_Print"),
                              ui::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    // The sub-reports the routine may not change are copied: the steps read all five alike.
    QString third = pSubreporte3, fourth = pSubreporte4, fifth = pSubreporte5;
    // The folder gets a trailing separator because addReportRun simply joins it to the report
    // name.
    Run run(pReporte, pLista, pSeleccion, pConexion, {&pFormula1, &pFormula2, &pFormula3, &pFormula4, &pFormula5},
            {&pSubreporte1, &pSubreporte2, &third, &fourth, &fifth}, pDestino, pOpcion, pTitulo,
            core::withTrailingSeparator(core::normalizeSeparators(folder)));
    // This block comes before addReportRun so that the sub-report names and the export file are
    // settled before the report prints.
    if (pEnviaMail) {
        run.addSpecialReports();
        run.addExportFolder();
        run.addExportTarget();
    }
    run.addReportRun();
    if (pEnviaMail) {
        run.addPdfConversion();
        // An empty factory converts to false. The choice is made while the list is built, so the
        // window must be registered before this call.
        if (output::sendingWindowFactory()) {
            run.addHandOff();
            run.addSavedDefaults();
        } else {
            run.addNoSendingWindow();
        }
    }
    // Up to here steps have only been collected; the report control is first changed inside this
    // call.
    run.run();
}

void AsignaPropiedadCrystal(const QString& nombre, const core::Variant& valor)
{
    try {
        CrystalReport1().setProperty(nombre, valor);
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(QStringLiteral("Se ha producido el siguiente Error: ") + QString::number(error.number())
                                  + u' ' + error.description(),
                              ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
    }
}

} // namespace RT_Crystal2
