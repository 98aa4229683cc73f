/*
 * Prepares one voucher for printing and hands it to a replaceable print run, or prints only its
 * accounting entries. VoucherPrint gathers its results in prep_: two tests on the voucher type
 * choose the path, then company data, formulas, printer settings and copies are filled in step by
 * step, later steps relying on earlier ones. The formulas go to the printing object before the run
 * starts. The caller's parameters are held by reference, so changes made on the way reach the
 * caller.
 */
#include "output/voucher_printing.h"

#include "output/accounting_entries.h"
#include "output/payment_breakdown.h"
#include "output/voucher_footer.h"
#include "output/voucher_print_run.h"
#include "output/voucher_printer_settings.h"
#include "output/voucher_types.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "session/company_data.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/recordset.h"
#include "platform/suite/dll_print.h"

#include "core/numbers.h"
#include "core/text.h"

using namespace Qt::StringLiterals;

namespace output {

namespace {

// A function-local static, so the hook starts with CorridaImpresion on first use.
CorridaComprobante& runHook()
{
    static CorridaComprobante run = CorridaImpresion;
    return run;
}

} // namespace

void setCorridaComprobante(CorridaComprobante run)
{
    // An empty function restores the default, so the hook is not left without a target.
    runHook() = run ? std::move(run) : CorridaComprobante(CorridaImpresion);
}

int respuestaErrorImprimirComprobante(const core::VbError& error)
{
    const int answer = ModGlobal::ReportaError(error, std::nullopt, u"ImprimirComprobante"_s);
    // Every answer but Retry and Ignore becomes 0, which ends the steps.
    return answer == core::AnswerRetry || answer == core::AnswerIgnore ? answer : 0;
}

} // namespace output

namespace ModGlobal {

namespace {

// Types outside this list have no business unit looked up and get the company data for an empty
// unit.
const QStringList UnitTypes{u"OT"_s, u"PR"_s,   u"RM"_s,   u"FC"_s,  u"FCE"_s, u"NC"_s, u"NCFP"_s,
                            u"ND"_s, u"NDFP"_s, u"FP"_s,   u"NP"_s,  u"GF"_s,  u"TK"_s, u"TKFC"_s,
                            u"CB"_s, u"CBFP"_s, u"CBCT"_s, u"OPG"_s, u"PG"_s,  u"REC"_s};
// These print entries alone even when the type table does not file them under CONTABLE.
const QStringList EntryOnlyTypes{u"NCPE"_s, u"RN"_s};
const QStringList UntaxedReports{u"STK5"_s, u"STK7"_s, u"RMC"_s, u"STK5CLIENTE"_s};

// One call of ImprimirComprobante.
class VoucherPrint {
public:
    VoucherPrint(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, const QString& Reporte,
                 QStringList& CamposOrden, QString& Seleccion, QStringList& FormulasExtra,
                 std::int16_t& DestinoImpresion, bool& SinFiltroComprobante, QString& FechaAsiento, QString& Formulario,
                 bool& SoloAsientos, bool& UnaCopia)
        : complemento_(IdComplemento), campos_(CamposOrden), seleccion_(Seleccion), extra_(FormulasExtra),
          destino_(DestinoImpresion), sinFiltro_(SinFiltroComprobante), fechaAsiento_(FechaAsiento),
          formulario_(Formulario), soloAsientos_(SoloAsientos), unaCopia_(UnaCopia), type_(core::trim(TC)),
          letter_(core::mid(IdComprobante, 13, 1))
    {
        // The caller's report name is kept twice: ReporteLlamada stays for tests in the print run,
        // Reporte is the one printed from.
        prep_.TC = TC;
        prep_.IdComprobante = IdComprobante;
        prep_.ReporteLlamada = Reporte;
        prep_.Reporte = Reporte;
    }

    void run()
    {
        const core::ErrorHandler onError = output::respuestaErrorImprimirComprobante;
        // Both tests come first, because soloAsientos_ picks the path and prep_.Stock switches off
        // steps further down.
        if (!core::runSteps(onError, {[&] { accountingTest(); }, [&] { stockTest(); }}))
            return;
        if (soloAsientos_) {
            core::runSteps(onError, {[&] { printEntries(); }});
            return;
        }
        // The order matters. Company data feeds the two formula steps after it, electronicCopies()
        // overwrites the configured count, and unaCopia_ comes after both to win over them. The
        // footer must be added before AsignaFormulas, and the run comes last because it uses the
        // destination, selection and formulas set up here.
        core::runSteps(
            onError,
            {
                [&] { companyData(); },
                [&] { companyFormulas(); },
                [&] { taxFormulas(); },
                [&] { extraFormulas(); },
                [&] { printerSettings(); },
                [&] { electronicCopies(); },
                [&] {
                    if (unaCopia_)
                        prep_.CantidadCopias = 1;
                },
                [&] {
                    if (prep_.Stock)
                        output::aplicaStock(prep_, sinFiltro_, campos_, seleccion_);
                },
                [&] { output::aplicaTipoComprobante(prep_, complemento_, sinFiltro_, campos_, seleccion_, destino_); },
                [&] { paymentFooter(); },
                [&] { gImpresion().AsignaFormulas(prep_.Formulas, 0); },
                [&] { printRun(); },
            });
    }

private:
    bool typeOfSystem(const QString& system)
    {
        DB_Dll& db = gDB();
        return db.ExisteEnTabla(u"V_TA_CPTE"_s, prep_.TC, u"CODIGO"_s, nullptr, 8,
                                u"CODIGO="_s + db.SQLValue(prep_.TC) + u" AND SISTEMA="_s + db.SQLValue(system), true);
    }

    void accountingTest()
    {
        // The flag is only raised here, never cleared, and the caller sees the change.
        if (typeOfSystem(u"CONTABLE"_s) || gUtil().EstaEnLista(type_, EntryOnlyTypes))
            soloAsientos_ = true;
    }

    void stockTest()
    {
        if (typeOfSystem(u"STOCK"_s))
            prep_.Stock = true;
    }

    void printEntries()
    {
        // On this path the form name only serves to choose whether the last argument is true.
        ImprimeAsientosCpte(prep_.TC, prep_.IdComprobante, fechaAsiento_,
                            core::equalsNoCase(formulario_, u"Asientos con Centro de Costo"));
    }

    // The company of the voucher's business unit; the address always from the general settings.
    void companyData()
    {
        // Stays empty when the type has no unit or the voucher is not found.
        QString unit;
        if (gUtil().EstaEnLista(type_, UnitTypes)) {
            DB_Dll& db = gDB();
            ado::Recordset rows;
            db.AbrirRecordset(u"Select UNegocio from v_mv_cpte WHERE TC = "_s + db.SQLValue(prep_.TC)
                                  + u" AND IDCOMPROBANTE = "_s + db.SQLValue(prep_.IdComprobante),
                              rows);
            if (!rows.Eof())
                unit = gUtil().ValorCampo(rows(u"UNegocio"_s).Value()).toText();
            db.CierraRecordset(rows);
        }
        // The call needs these two as outputs; their values are not used further.
        QString pointOfSale, address;
        ObtieneDatosEmpresa(unit, prep_.NombreEmpresa, prep_.Cuit, prep_.InicioActividades, prep_.IngresosBrutos,
                            prep_.CondicionIva, pointOfSale, address);
        prep_.DireccionEmpresa = setting(u"CALLE"_s) + u' ' + setting(u"NUMERO"_s) + u" ("_s + setting(u"CPOSTAL"_s)
            + u") "_s + setting(u"Localidad"_s) + u" - "_s + setting(u"PROVINCIA"_s) + u" Tel:"_s
            + setting(u"TELEFONO"_s);
    }

    // The report engine takes the text between the outer quotes as it stands, so values go in unchanged.
    void companyFormulas()
    {
        // The stock flag must be settled by now; IR and stock vouchers get no company formulas.
        if (core::equalsNoCase(type_, u"IR") || prep_.Stock)
            return;
        add(u"NombreEmpresa = '"_s + prep_.NombreEmpresa + u'\'');
        add(u"Direccion = '"_s + prep_.DireccionEmpresa + u'\'');
        add(u"Localidad= '"_s + Cfg(u"LOCALIDAD"_s) + u'\'');
        add(u"CodigoPostal= '"_s + Cfg(u"CPOSTAL"_s) + u'\'');
        add(u"Telefono= 'Telefono:"_s + setting(u"TELEFONO"_s) + u'\'');
    }

    void taxFormulas()
    {
        // The report is tested by its trimmed name, the type by its code; either leaves out both
        // tax formulas, so the table is not queried.
        if (gUtil().EstaEnLista(core::trim(prep_.Reporte), UntaxedReports) || core::equalsNoCase(type_, u"T3")
            || core::equalsNoCase(type_, u"IR") || prep_.Stock)
            return;
        const QString condition = core::trim(
            gDB()
                .DatosTabla(u"TA_CONDIVA"_s, prep_.CondicionIva, u"DESCRIPCION"_s, u"Codigo"_s, 8, {}, true, false)
                .toText());
        add(u"Condicion IVA= 'IVA:"_s + condition + u'\'');
        add(u"CUIT= 'CUIT:"_s + prep_.Cuit + u'\'');
    }

    void extraFormulas()
    {
        if (prep_.Stock)
            return;
        // These follow the company and tax formulas in the caller's order.
        for (const QString& formula : extra_)
            add(formula);
    }

    void printerSettings()
    {
        QString station;
        std::int16_t lines = 0;
        // PEC is looked up under the settings of PE. The blank station makes the call take this
        // station's key; the line count is received but not used.
        ObtieneImpresoraComprobante(core::equalsNoCase(type_, u"PEC") ? u"PE"_s : prep_.TC, letter_, prep_.Impresora,
                                    prep_.CantidadCopias, lines, prep_.DestinoDefault, station);
    }

    void electronicCopies()
    {
        DB_Dll& db = gDB();
        // A voucher not found there keeps the configured copies and is not marked electronic.
        if (!db.ExisteEnTabla(u"V_MV_CPTE_ELECTRONICOS"_s, prep_.TC, u"TC"_s, nullptr, 8,
                              u" TC="_s + db.SQLValue(prep_.TC) + u" AND IDCOMPROBANTE="_s
                                  + db.SQLValue(prep_.IdComprobante)))
            return;
        // Replaces the configured count; a setting of 0 still prints one.
        prep_.CantidadCopias = core::cInt(core::Variant(gUtil().ValorMoneda(Cfg(u"copias_efactura"_s))));
        if (prep_.CantidadCopias == 0)
            prep_.CantidadCopias = 1;
        prep_.Electronico = true;
    }

    void paymentFooter()
    {
        // Tested on the trimmed code; FC and FP are the types with a footer.
        if (!core::equalsNoCase(type_, u"FC") && !core::equalsNoCase(type_, u"FP"))
            return;
        output::MediosPagoCpte paid;
        ObtieneMediosPagoCpte(prep_.TC, prep_.IdComprobante, paid.ImporteEfectivo, paid.ImporteTarjeta,
                              paid.DescripcionEfectivo, paid.DescripcionTarjeta, paid.DescripcionOtros,
                              paid.ImporteOtros, paid.DescripcionCheque, paid.ImporteCheque);
        add(output::FormulaPieDePagina(paid, Cfg(u"LEYENDACOMPROBANTES"_s)));
    }

    void printRun()
    {
        if (const output::CorridaComprobante& run = output::runHook(); run) {
            output::ParametrosCorrida parameters{campos_, seleccion_, destino_, formulario_};
            run(prep_, parameters);
        }
    }

    // The list always ends with an empty element: a formula takes its place and a new one follows.
    void add(const QString& formula)
    {
        // Requires a list that is not empty, as last() has no element to give otherwise: [""]
        // becomes ["F1", ""], then ["F1", "F2", ""].
        prep_.Formulas.last() = formula;
        prep_.Formulas.append(QString());
    }

    static QString setting(const QString& key) { return core::trim(Cfg(key)); }

    output::ComprobantePreparado prep_;
    const QString& complemento_;
    QStringList& campos_;
    QString& seleccion_;
    QStringList& extra_;
    std::int16_t& destino_;
    bool& sinFiltro_;
    QString& fechaAsiento_;
    QString& formulario_;
    bool& soloAsientos_;
    bool& unaCopia_;
    const QString type_;
    const QString letter_;
};

} // namespace

// Reporte comes by value, so the caller's name is not changed; the reference parameters can be,
// such as SoloAsientos turning true for an accounting type.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, QString Reporte,
                         QStringList& CamposOrden, QString& Seleccion, QStringList& FormulasExtra,
                         std::int16_t& DestinoImpresion, bool& SinFiltroComprobante, QString& FechaAsiento,
                         QString& Formulario, bool& SoloAsientos, bool& UnaCopia)
{
    VoucherPrint(TC, IdComprobante, IdComplemento, Reporte, CamposOrden, Seleccion, FormulasExtra, DestinoImpresion,
                 SinFiltroComprobante, FechaAsiento, Formulario, SoloAsientos, UnaCopia)
        .run();
}

} // namespace ModGlobal
