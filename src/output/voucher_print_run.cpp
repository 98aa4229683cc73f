/*
 * Carries a prepared voucher to its output: settles the destination, makes sure of the printer,
 * then sends an order ticket, numbered copies or one named form. PrintRun holds one call; its
 * steps report their failures through step(), and a false result travels up through the methods
 * and ends the run. Report runs pass through report(), which hands them to the replaceable runner
 * or else to the printing object. That object is shared state: destination and printer set by one
 * method steer the ones called after it.
 */
#include "output/voucher_print_run.h"

#include "output/order_tickets.h"
#include "output/printer_check.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/ado/recordset.h"
#include "platform/report/formula_literal.h"
#include "platform/suite/dll_print.h"
#include "platform/suite/install_settings.h"
#include "platform/ui/prompter.h"

#include "core/paths.h"
#include "core/program_name.h"
#include "core/step_runner.h"
#include "core/text.h"

using namespace Qt::StringLiterals;

namespace output {

namespace {

// Empty by default, which report() takes as the printing object; the reference lets
// ScopedEjecutorReporte swap the content.
EjecutorReporte& runner()
{
    static EjecutorReporte run;
    return run;
}

void runOnPrintingObject(const CorridaReporte& r)
{
    ModGlobal::gImpresion().ImprimeReporte(r.Reporte, r.CamposOrden, r.Seleccion, ModGlobal::gCadenaODBC, r.Formulas[0],
                                           r.Formulas[1], r.Formulas[2], r.Formulas[3], r.Formulas[4], r.Subreportes[0],
                                           r.Subreportes[1], r.Subreportes[2]);
}

const QStringList PurchaseTypes{u"RMC"_s,  u"OC"_s,  u"FCC"_s,  u"NCCP"_s, u"NCC"_s,
                                u"LNCC"_s, u"NDC"_s, u"LNDC"_s, u"FPC"_s};
// NCCP is in the list for copies only, as RETSUSS is below: with a form named by the caller they
// take the later branches of singleForm().
const QStringList PurchaseTypesSingleForm{u"RMC"_s,  u"OC"_s,   u"FCC"_s, u"NCC"_s,
                                          u"LNCC"_s, u"LNDC"_s, u"NDC"_s, u"FPC"_s};
const QStringList WithholdingReports{u"RETIGAN"_s, u"RETIBR"_s, u"RETIVA"_s, u"RETSUSS"_s, u"STK5CLIENTE"_s};
const QStringList WithholdingReportsSingleForm{u"RETIGAN"_s, u"RETIBR"_s, u"RETIVA"_s, u"STK5CLIENTE"_s};

QString copyLegend(int copy)
{
    if (copy == 1)
        return u"ORIGINAL"_s;
    return copy == 2 ? u"DUPLICADO"_s : u"TRIPLICADO"_s;
}

bool fileExists(const QString& file)
{
    return !core::trim(file).isEmpty() && core::findPathNoCase(core::normalizeSeparators(file)).has_value();
}

// The running program is the suite's deferred-printing program, named in the installation settings.
bool deferredPrintingProgram()
{
    const QString name = core::trim(suite::installSettings().value(u"Impresion", u"ProgramaDiferido"));
    return !name.isEmpty() && core::equalsNoCase(name, core::programName());
}

// One call of the print run.
class PrintRun {
public:
    // Both arguments are kept by reference and must outlive the object. `type_` is the trimmed
    // code for comparisons, while lists and queries get prep_.TC as it came.
    PrintRun(ComprobantePreparado& prep, ParametrosCorrida& args)
        : prep_(prep), args_(args), type_(core::trim(prep.TC)), print_(ModGlobal::gImpresion())
    {}

    void run()
    {
        // The destination must be settled first, because printerCheck() asks the printing object
        // for it. The printer is checked before printVoucher() looks at the configured
        // destination, so "Selectivo" can raise the printer box too.
        if (!step([&] { destination(); }))
            return;
        if (!printerCheck(prep_.Impresora))
            return;
        if (!printVoucher())
            return;
        step([&] { print_.setAjusteFinal(30); });
    }

private:
    // The order ticket, the copies or the single form; false when the procedure ends.
    bool printVoucher()
    {
        const QString& configured = prep_.DestinoDefault;
        // "Selectivo", and a fiscal printer outside the deferred-printing program, print nothing here.
        if (core::equalsNoCase(configured, u"Selectivo")
            || (core::equalsNoCase(configured, u"Controlador Fiscal:") && !deferredPrintingProgram()))
            return true;
        if (configured.contains(u"Comandera", Qt::CaseInsensitive))
            return step([&] { orderTicket(); });
        const QString form = core::trim(args_.Formulario);
        // A count of 0 still prints one copy; a negative one prints none.
        if (form.isEmpty() || core::equalsNoCase(form, u"Todos"))
            return printCopies(prep_.CantidadCopias == 0 ? 1 : prep_.CantidadCopias);
        return singleForm();
    }

    // Runs one step of the procedure: false when the error report's answer ends it.
    static bool step(const core::Step& s) { return core::runSteps(respuestaErrorImprimirComprobante, {s}); }

    void destination()
    {
        std::int16_t& destino = args_.DestinoImpresion;
        // -1 leaves the choice to the configuration. `destino` is a reference, so the settled
        // value goes back into args_.
        if (destino == -1) {
            const QString& configured = prep_.DestinoDefault;
            if (core::equalsNoCase(configured, u"Pantalla") || core::equalsNoCase(configured, u"Ninguno"))
                destino = std::int16_t(DLL_Print::DestinoPantalla());
            else if (core::equalsNoCase(configured, u"Impresora"))
                destino = std::int16_t(DLL_Print::DestinoImpresora());
            else if (core::equalsNoCase(configured, u"E-M@ail"))
                destino = std::int16_t(DLL_Print::DestinoMail());
        }
        // A configured text that matches none of the names above ends up as 0.
        if (destino == -1)
            destino = 0;
        print_.setDestino(destino);
        destino = std::int16_t(print_.Destino());
    }

    // The check of the voucher's printer, when the destination is the printer; false ends the procedure.
    bool printerCheck(const QString& printerText)
    {
        if (print_.Destino() != DLL_Print::DestinoImpresora())
            return true;
        QString name, port;
        if (!step([&] { splitPrinter(printerText, name, port); }))
            return false;
        return checkPrinter(name, port);
    }

    // "name|port", both trimmed; a text without "|" has no port and is an error.
    static void splitPrinter(const QString& text, QString& name, QString& port)
    {
        // A blank text is no error: name and port stay empty and the check goes on with them.
        if (core::trim(text).isEmpty())
            return;
        // "Laser|LPT1:|x" gives "Laser" and "LPT1:"; what follows a second "|" is dropped.
        name = core::trim(text.section(u'|', 0, 0));
        if (!text.contains(u'|'))
            throw core::VbError(9, u"Subíndice fuera del intervalo: la impresora '%1' no indica su puerto"_s.arg(text));
        port = core::trim(text.section(u'|', 1, 1));
    }

    // Steps 2 to 4 of the printer check.
    bool checkPrinter(QString name, QString port)
    {
        // Goes round until a printer is available or the user gives up; Yes asks for the same name
        // again, and `device` starts empty each time.
        for (;;) {
            bool available = false;
            QString device;
            if (!step([&] { available = ModGlobal::ImpresoraDisponible(name, device, port); }))
                return false;
            if (available) {
                name = device;
                break;
            }
            const int answer = ui::prompter().msgBox(
                u"La impresora configurada para este comprobante no esta disponible:\r\n"_s + name
                    + u"\r\n\r\nDebe reconfigurarse desde Utilidades > Configuracion de impresion de comprobantes "
                      u"(lo debe hacer un administrador).\r\n\r\nSi = Reintentar\r\nNo = Ver el comprobante en "
                      u"pantalla\r\nCancelar = No imprimir"_s,
                ui::vbYesNoCancel + ui::vbExclamation, u"No se pudo imprimir el comprobante"_s);
            if (answer == ui::vbYes)
                continue;
            if (answer != ui::vbNo)
                return false;
            // No turns the rest of the run to the screen: later printerCheck() calls pass at once.
            // The name and port are still handed over below, and args_ keeps the earlier
            // destination.
            print_.setDestino(DLL_Print::DestinoPantalla());
            break;
        }
        return step([&] {
            print_.setImpresoraNombre(name);
            print_.setImpresoraDispositivo(name);
            print_.setImpresoraPuerto(port);
        });
    }

    void orderTicket()
    {
        // Types that start with PE go as "PE" and differ only in the two flags: PECO sets the
        // first, PEBA and PEBR the second.
        if (core::equalsNoCase(type_.left(2), u"PE"))
            ModImprimeEnComandera::ImprimeEnComandera(
                u"PE"_s, prep_.IdComprobante, prep_.DestinoDefault, core::equalsNoCase(type_, u"PECO"),
                core::equalsNoCase(type_, u"PEBA") || core::equalsNoCase(type_, u"PEBR"));
        else
            ModImprimeEnComandera::ImprimeEnComandera(prep_.TC, prep_.IdComprobante, prep_.DestinoDefault, false,
                                                      false);
    }

    bool isType(const char16_t* code) const { return core::equalsNoCase(type_, code); }
    bool companyNameForm() const { return isType(u"T3") || isType(u"LQ"); }

    bool printCopies(int copies)
    {
        // Forms are taken from element 1 on and stop at 4: six copies use 1, 2, 3, 4, 4, 4. An
        // element beyond the list reads as an empty name, which leads to the missing form box.
        int index = 0;
        QString last;
        for (int copy = 1; copy <= copies; ++copy) {
            // Repeated for each copy because the category prints of an NP may have left another
            // printer on the printing object.
            if (!printerCheck(prep_.Impresora))
                return false;
            index = std::min(index + 1, 4);
            const QString file = prep_.Copias.value(index);
            const QString legend = copyLegend(copy);
            bool printed = true;
            if (!fileExists(file)) {
                printed = step([&] { missingForm(file); });
            } else if (companyNameForm()) {
                printed = report(file, companyFormula());
            } else if (print_.Destino() == DLL_Print::DestinoPantalla() && !last.isEmpty()
                       && core::equalsNoCase(last, file)) {
            } else {
                printed = printCopy(file, legend);
            }
            if (!printed)
                return false;
            // Compared on the screen, where a form equal to the one before is not shown again: A,
            // A, B, A shows A, B, A. T3 and LQ are tested earlier and show every copy.
            last = file;
        }
        return true;
    }

    bool printCopy(const QString& file, const QString& legend)
    {
        // The order of the tests below decides: the first that fits sends the report and leaves.
        // The withholding test looks at the name the caller gave but prints prep_.Reporte, not the
        // copy's file.
        const QString callerReport = core::trim(prep_.ReporteLlamada);
        if (ModGlobal::gUtil().EstaEnLista(prep_.TC, PurchaseTypes))
            return report(file, {}, {u"RP_CPTESER"_s, QString(), u"RP_CpteObs"_s});
        if (ModGlobal::gUtil().EstaEnLista(callerReport, WithholdingReports))
            return report(prep_.Reporte);
        if (isType(u"OPG") || isType(u"PG"))
            return report(file, {},
                          {core::equalsNoCase(core::trim(ModGlobal::Cfg(u"ImpresionPagosConSubReporte"_s)), u"SI")
                               ? u"OPGSR"_s
                               : QString(),
                           QString(), QString()});
        if (isType(u"OP"))
            return report(file, {}, {u"opSub"_s, QString(), QString()});
        if (prep_.Electronico)
            return report(file, electronicFormulas(legend + u"' "_s));
        std::array<std::optional<QString>, 5> formulas;
        formulas[3] = legendFormula(legend);
        if (!report(file, formulas))
            return false;
        // Only an NP whose copy went through goes on to the categories; an electronic one has left
        // above.
        return !isType(u"NP") || categoryPrints(file, legend);
    }

    bool singleForm()
    {
        if (!fileExists(args_.Formulario))
            return step([&] { missingForm(args_.Formulario); });
        if (companyNameForm())
            return report(args_.Formulario, companyFormula());
        if (ModGlobal::gUtil().EstaEnLista(prep_.TC, PurchaseTypesSingleForm))
            return report(args_.Formulario, {}, {u"RP_CPTESER"_s, QString(), u"RP_CpteObs"_s});
        if (ModGlobal::gUtil().EstaEnLista(core::trim(prep_.Reporte), WithholdingReportsSingleForm))
            return report(prep_.Reporte);
        if (prep_.Electronico)
            return report(args_.Formulario, electronicFormulas(u"'"_s));
        return report(args_.Formulario);
    }

    static std::array<std::optional<QString>, 5> companyFormula()
    {
        return {u"Empresa='"_s + ModGlobal::Cfg(u"Nombre"_s) + u'\''};
    }

    // The electronic form's five formulas; `legendEnd` closes CodigoPostal (the copy legend and "' ").
    std::array<std::optional<QString>, 5> electronicFormulas(const QString& legendEnd) const
    {
        // The formula names are slots of the form and differ from their content: Localidad carries
        // IngresosBrutos, Direccion carries InicioActividades. With the legend "ORIGINAL" the last
        // one reads "CodigoPostal='ORIGINAL' "; for a single form it is "CodigoPostal=''".
        return {u"NombreEmpresa='"_s + prep_.NombreEmpresa + u'\'',
                u"Localidad='Ingresos Brutos: "_s + prep_.IngresosBrutos + u'\'',
                u"Direccion='Inicio de Actividades: "_s + prep_.InicioActividades + u'\'',
                u"Encabezado='"_s + prep_.DireccionEmpresa + u'\'', u"CodigoPostal='"_s + legendEnd};
    }

    static QString legendFormula(const QString& legend) { return u"Encabezado = '"_s + legend + u'\''; }

    static void missingForm(const QString& file)
    {
        ui::prompter().msgBox(u"No se encuentra el Formulario "_s + file, ui::vbOKOnly + ui::vbInformation,
                              u"Atencion"_s);
    }

    bool report(const QString& file, const std::array<std::optional<QString>, 5>& formulas = {},
                const std::array<QString, 3>& subreports = {}, const std::optional<QString>& selection = {})
    {
        // Built outside the step, so a Retry sends the same run again. A given selection replaces
        // the one in args_, it is not added to it.
        const CorridaReporte call{file, args_.CamposOrden, selection.value_or(args_.Seleccion), formulas, subreports};
        return step([&] { (runner() ? runner() : EjecutorReporte(runOnPrintingObject))(call); });
    }

    // After a copy of an order: its items of the configured categories and units on each category's printer.
    bool categoryPrints(const QString& file, const QString& legend)
    {
        DB_Dll& db = ModGlobal::gDB();
        ado::Recordset rows;
        if (!step([&] {
                db.AbrirRecordset(u"SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'"_s, rows);
            }))
            return false;
        bool going = true;
        while (going && !rows.Eof()) {
            going = categoryPrint(rows, file, legend) && step([&] { rows.MoveNext(); });
        }
        db.CierraRecordset(rows);
        return going;
    }

    static QString codeFilter(const QString& list, const QString& column)
    {
        QStringList parts;
        DB_Dll& db = ModGlobal::gDB();
        // "3,,5" gives two conditions joined by "or": the blank entry is skipped, and an empty
        // list gives "". There are no parentheses, so the caller must add them before joining with
        // "and".
        for (const QString& entry : list.split(u','))
            if (!core::trim(entry).isEmpty())
                parts << u' ' + column + u'=' + db.SQLValue(ModGlobal::gUtil().FormatoCodigo(core::trim(entry), 4));
        return parts.join(u" or "_s);
    }

    bool categoryPrint(const ado::Recordset& row, const QString& file, const QString& legend)
    {
        // The text holds categories before the first "|" and units after it; a row without "|" is
        // passed over, and true means go on with the next row.
        const QString lists = core::trim(ModGlobal::gUtil().ValorCampo(row(u"ValorAux"_s).Value()).toText());
        if (lists.isEmpty() || !lists.contains(u'|'))
            return true;
        QString categories = codeFilter(lists.section(u'|', 0, 0), u"c.idrubro"_s);
        if (!categories.isEmpty())
            categories = u" ("_s + categories + u") "_s;
        const QString units = codeFilter(lists.section(u'|', 1), u"a.unegocio"_s);
        QString filter = categories;
        // With "3|5" both conditions must hold; with "3|" or "|5" the one present stands alone.
        if (!units.isEmpty())
            filter = categories.isEmpty() ? u" ("_s + units + u") "_s : categories + u" and ("_s + units + u") "_s;
        // Both lists blank: an empty filter would leave the query ending in "and".
        if (core::trim(filter).isEmpty())
            return true;
        QStringList articles;
        if (!step([&] { articles = categoryArticles(filter); }))
            return false;
        if (articles.isEmpty())
            return true;
        const QString printerText = ModGlobal::gUtil().ValorCampo(row(u"valor"_s).Value()).toText();
        // The row's own printer goes onto the printing object and stays there until the next
        // check.
        if (print_.Destino() == DLL_Print::DestinoImpresora()) {
            QString name, port;
            if (!step([&] { splitPrinter(printerText, name, port); }) || !checkPrinter(name, port))
                return false;
        }
        std::array<std::optional<QString>, 5> formulas;
        formulas[3] = legendFormula(legend);
        // The parentheses keep the "or" list inside the caller's selection, whose text must not be
        // empty.
        return report(file, formulas, {}, args_.Seleccion + u" and ("_s + articles.join(u" or "_s) + u") "_s);
    }

    // One " {AUX_MV_CPTE.IDARTICULO}='...' " condition per item of the voucher that the filter takes in.
    QStringList categoryArticles(const QString& filter) const
    {
        // The filter works on joined columns, so an item without a matching article fails a
        // category condition. Codes are written as report formula literals here, not as SQL
        // values, because they end up in the report's selection.
        DB_Dll& db = ModGlobal::gDB();
        ado::Recordset items;
        db.AbrirRecordset(
            u"SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, c.idrubro "_s
            u" from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on a.TC=b.TC and a.IDCOMPROBANTE = b.IDCOMPROBANTE "
            u"and a.IDCOMPLEMENTO = b.IDCOMPLEMENTO "
            u" LEFT JOIN V_MA_ARTICULOS c ON b.IDARTICULO=c.IDARTICULO WHERE a.TC="
                + db.SQLValue(prep_.TC) + u" and a.IDCOMPROBANTE="_s + db.SQLValue(prep_.IdComprobante) + u" "_s
                + u" and "_s + filter,
            items);
        QStringList out;
        while (!items.Eof()) {
            const QString article = core::trim(ModGlobal::gUtil().ValorCampo(items(u"IdArticulo"_s).Value()).toText());
            out << u" {AUX_MV_CPTE.IDARTICULO}="_s + report::formulaLiteral(article) + u' ';
            items.MoveNext();
        }
        db.CierraRecordset(items);
        return out;
    }

    ComprobantePreparado& prep_;
    ParametrosCorrida& args_;
    const QString type_;
    DLL_Print& print_;
};

} // namespace

void CorridaImpresion(ComprobantePreparado& prep, ParametrosCorrida& args)
{
    PrintRun(prep, args).run();
}

// The old target is moved out and the new one put in at once; nested objects must be destroyed in
// reverse order for the first target to come back.
ScopedEjecutorReporte::ScopedEjecutorReporte(EjecutorReporte run) : previous_(std::move(runner()))
{
    runner() = std::move(run);
}

ScopedEjecutorReporte::~ScopedEjecutorReporte()
{
    runner() = std::move(previous_);
}

} // namespace output
