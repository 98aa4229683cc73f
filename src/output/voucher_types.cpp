/*
 * Turns a voucher's type code into the record selection, sort field and report file that its print
 * needs. The type is matched against lists and single codes; the row it picks extends, replaces or
 * keeps the caller's selection and usually looks up a report, a call that is also handed the list
 * of copy files. Stock vouchers have a separate entry with clauses of their own. Results are
 * written straight into the prepared voucher and the caller's variables, so a row that throws
 * leaves behind what it had already written. Rows that test the incoming report key do so before
 * overwriting it.
 */
#include "output/voucher_types.h"

#include "output/report_files.h"

#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/report/formula_literal.h"
#include "platform/suite/dll_print.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <QRegularExpression>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace output {

namespace {

// Codes that share one row in TypeRow::apply(). No code stands in two of the type lists or is also
// tested singly there.
const QStringList SalesTypes{u"OT"_s, u"PR"_s, u"RM"_s, u"FC"_s, u"FCE"_s,  u"NC"_s,  u"NCFP"_s, u"ND"_s,   u"NDFP"_s,
                             u"FP"_s, u"NP"_s, u"GF"_s, u"TK"_s, u"TKFC"_s, u"REC"_s, u"EEFC"_s, u"EENC"_s, u"EEND"_s};
// Paired by position with OrderReports: "PECO" at index 1 looks up COMANDA_COCINA. Both lists must
// keep the same length and order, because order() uses one index for the two.
const QStringList OrderTypes{u"PEC"_s, u"PECO"_s, u"PEBA"_s, u"PEBR"_s};
const QStringList OrderReports{u"COMANDA"_s, u"COMANDA_COCINA"_s, u"COMANDA_BAR"_s, u"COMANDA_BAR2"_s};
const QStringList StockReportTypes{u"STK5"_s, u"STK7"_s};
const QStringList PaymentTypes{u"PG"_s, u"PGFP"_s};
const QStringList ReceiptTypes{u"CB"_s, u"CBCT"_s, u"CBFP"_s};
// These are report keys that arrive in prep.Reporte, not voucher types. Under "OPG" and the
// PaymentTypes they lead to a selection on V_MV_CPTE alone.
const QStringList WithholdingKeys{u"RETIGAN"_s, u"RETIBR"_s, u"RETIVA"_s, u"RETSUSS"_s};
const QStringList PurchaseTypes{u"RMC"_s,  u"OC"_s,  u"FCC"_s,  u"NCC"_s, u"LNCC"_s,
                                u"NCCP"_s, u"NDC"_s, u"LNDC"_s, u"FPC"_s, u"LQCO"_s};

// Identifiers, type codes and the station enter a selection through here. The complement is the
// exception: it goes in bare, which is why complemento() checks it.
QString literal(const QString& value)
{
    return report::formulaLiteral(value);
}

bool isIn(const QString& value, const QStringList& list)
{
    return ModGlobal::gUtil().EstaEnLista(value, list);
}

// Only element 0 is touched, so further sort fields of the caller stay. An empty list has no
// element 0 to assign, hence the append.
void setSortField(QStringList& CamposOrden, const QString& field)
{
    if (CamposOrden.isEmpty())
        CamposOrden.append(field);
    else
        CamposOrden[0] = field;
}

// One application of the type table to a prepared voucher.
class TypeRow {
public:
    // formName_ joins the type, a hyphen and one character of the identifier: "FC" and "A" give
    // "FC-A". It is built from the untrimmed texts, while id_ is trimmed for the clauses. The row
    // keeps references, so the caller's objects must outlive it.
    TypeRow(ComprobantePreparado& prep, const QString& IdComplemento, bool SinFiltroComprobante,
            QStringList& CamposOrden, QString& Seleccion, std::int16_t& DestinoImpresion)
        : prep_(prep), complemento_(IdComplemento), filtering_(!SinFiltroComprobante), campos_(CamposOrden),
          seleccion_(Seleccion), destino_(DestinoImpresion), id_(core::trim(prep.IdComprobante)),
          formName_(prep.TC + u'-' + core::mid(prep.IdComprobante, 13, 1))
    {}

    // The trimmed type serves the comparisons and order(); the other rows go back to prep_.TC.
    void apply()
    {
        const QString type = core::trim(prep_.TC);
        if (isIn(type, SalesTypes))
            sales();
        else if (core::equalsNoCase(type, u"OP"))
            workOrder();
        else if (core::equalsNoCase(type, u"PE"))
            consumption();
        else if (core::equalsNoCase(type, u"IR"))
            goodsReceipt();
        else if (isIn(type, OrderTypes))
            order(type);
        else if (core::equalsNoCase(type, u"T3"))
            thirdParty();
        else if (core::equalsNoCase(type, u"LQ"))
            settlement();
        else if (isIn(type, StockReportTypes))
            stockForm();
        else if (core::equalsNoCase(type, u"OPG"))
            paymentOrder();
        else if (isIn(type, PaymentTypes))
            payment();
        else if (isIn(type, ReceiptTypes))
            receipt();
        else if (core::equalsNoCase(type, u"AutOt"))
            workAuthorisation();
        else if (isIn(type, PurchaseTypes))
            purchase();
    }

private:
    void sales()
    {
        agregaClausula(seleccion_, u" {V_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
        if (filtering_)
            agregaClausula(seleccion_, stationVoucherClause());
        // Must be read before the lookup below replaces Reporte, or the "OT2" key would be lost.
        const bool secondForm = core::equalsNoCase(core::trim(prep_.Reporte), u"OT2");
        prep_.Reporte = lookUp(formName_, {}, id_);
        if (!secondForm)
            return;
        // The second form of a work order lies beside the first: OT-X.rpt gives OT-X2.rpt.
        const auto second = [](QString& file) {
            file.chop(4);
            file += u"2.rpt";
        };
        second(prep_.Reporte);
        for (int copy = 1; copy <= 4; ++copy)
            second(prep_.Copias[copy]);
    }

    void workOrder()
    {
        agregaClausula(seleccion_, u" {V_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
        if (filtering_)
            agregaClausula(seleccion_, u"{V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u' ');
        setSortField(campos_, u"+{V_Mv_CpteInsumos.Id}"_s);
        prep_.Reporte = lookUp(formName_);
    }

    // Adds no clause whatever filtering_ says: the caller's selection passes through, and only the
    // first sort field is blanked.
    void consumption()
    {
        setSortField(campos_, {});
        prep_.Reporte = lookUp(u"ParteConsumoPE"_s);
    }

    void goodsReceipt()
    {
        agregaClausula(seleccion_, u" {V_MV_STOCK.TC} = 'IR'"_s);
        if (filtering_)
            agregaClausula(seleccion_, u"{V_MV_STOCK.IDCOMPROBANTE} = "_s + literal(id_) + u' ');
        setSortField(campos_, {});
        prep_.Reporte = lookUp(u"IR-OC"_s);
    }

    // The identifier is always selected, even when the caller wants no voucher filter, and the
    // stored type is 'PE' for all four codes. They differ only in their report and, for "PEC", in
    // the destination.
    void order(const QString& type)
    {
        agregaClausula(seleccion_, u"{V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" AND {V_MV_CPTE.TC} = 'PE'"_s);
        for (qsizetype i = 0; i < OrderTypes.size(); ++i)
            if (core::equalsNoCase(type, OrderTypes[i]))
                prep_.Reporte = lookUp(OrderReports[i]);
        if (core::equalsNoCase(type, u"PEC") && core::equalsNoCase(core::trim(prep_.DestinoDefault), u"Impresora"))
            destino_ = DLL_Print::DestinoImpresora();
    }

    // With the filter on, the caller's selection is replaced, not extended; with it off, it stays
    // as it came. The rows selected are those of type 'OT', not "T3".
    void thirdParty()
    {
        if (filtering_)
            seleccion_ =
                u"({v_mv_cpte.tc} = 'OT') and ("_s + u"{V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u' ' + u')';
        prep_.Reporte = lookUp(u"RP_MV_3ros"_s, ModGlobal::gPcUsuario);
    }

    // Replaces the caller's selection in every case, without asking filtering_, and selects 'OT'
    // rows as thirdParty() does.
    void settlement()
    {
        seleccion_ = u"{V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" AND {V_MV_CPTE.TC} = 'OT'"_s;
        prep_.Reporte = lookUp(u"RP_Liq_Com"_s, ModGlobal::gPcUsuario);
    }

    // A "STK5CLIENTE" key stays in Reporte as it is, and no lookup then runs for the copy files.
    // The selection is not touched.
    void stockForm()
    {
        if (!core::equalsNoCase(core::trim(prep_.Reporte), u"STK5CLIENTE"))
            prep_.Reporte = lookUp(formName_);
    }

    // The caller's selection is dropped first. With a withholding key the method returns early and
    // leaves that key in Reporte, whereas payment() sends the same key through a lookup.
    void paymentOrder()
    {
        seleccion_.clear();
        agregaClausula(seleccion_, u"{V_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
        if (isIn(core::trim(prep_.Reporte), WithholdingKeys)) {
            if (filtering_)
                agregaClausula(seleccion_, u" {V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_));
            return;
        }
        // The station condition on AUX_MV_CPTE hangs on the filter too: with it off, only the type
        // restricts the rows.
        if (filtering_)
            agregaClausula(seleccion_,
                           u" {V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" and {AUX_MV_CPTE.USUARIO} = "_s
                               + literal(ModGlobal::gPcUsuario));
        prep_.Reporte = lookUp(formName_);
    }

    // A withholding key selects in V_MV_CPTE by type and identifier. Any other payment selects in
    // AUX_MV_CPTE and keeps the station condition even with the filter off; the identifier and
    // complement join only with it on.
    void payment()
    {
        seleccion_.clear();
        if (isIn(core::trim(prep_.Reporte), WithholdingKeys)) {
            agregaClausula(seleccion_, u"{V_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
            if (filtering_)
                agregaClausula(seleccion_, u" {V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_));
            prep_.Reporte = lookUp(prep_.Reporte);
            return;
        }
        agregaClausula(seleccion_, u"{AUX_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
        agregaClausula(seleccion_, u"{AUX_MV_CPTE.USUARIO} = "_s + literal(ModGlobal::gPcUsuario));
        if (filtering_)
            agregaClausula(seleccion_,
                           u" {AUX_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_)
                               + u" AND {AUX_MV_CPTE.IDCOMPLEMENTO} = "_s + complemento());
        prep_.Reporte = lookUp(u"LiqOPG"_s);
    }

    // Does not consult filtering_: identifier and complement always go in, so a complement that is
    // no whole number always throws here.
    void receipt()
    {
        agregaClausula(seleccion_, u" {AUX_MV_CPTE.TC} = "_s + codeForm(prep_.TC));
        agregaClausula(seleccion_,
                       u" {AUX_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" AND {AUX_MV_CPTE.IDCOMPLEMENTO} = "_s
                           + complemento());
        agregaClausula(seleccion_, u" {AUX_MV_CPTE.USUARIO} = "_s + literal(ModGlobal::gPcUsuario));
        // Replaces the whole list, where setSortField() would change only element 0, so no further
        // sort field of the caller survives.
        campos_ = QStringList{QString()};
        prep_.Reporte = lookUp(formName_);
    }

    // Selects the rows of type "OT", the work order itself, since "AutOt" is only the code that
    // picks this row.
    void workAuthorisation()
    {
        agregaClausula(seleccion_, u" {V_MV_CPTE.TC} = "_s + codeForm(u"OT"_s));
        if (filtering_)
            agregaClausula(seleccion_, stationVoucherClause());
        setSortField(campos_, u"+{Aux_Mv_Cpte.ID}"_s);
        prep_.Reporte = lookUp(u"AutOT"_s);
        // Runs after the lookup on purpose: elements 1 to 4 are overwritten so that all four
        // copies use the same file.
        for (int copy = 1; copy <= 4; ++copy)
            prep_.Copias[copy] = prep_.Reporte;
    }

    // Compares the trimmed type directly, without the FormatoCodigo step of codeForm(), and
    // selects the identifier whatever filtering_ says.
    void purchase()
    {
        agregaClausula(seleccion_,
                       u"{C_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" AND {C_MV_CPTE.TC} = "_s
                           + literal(core::trim(prep_.TC)));
        prep_.Reporte = lookUp(formName_);
    }

    // The voucher's own print rows: its identifier and complement, and this station's rows.
    QString stationVoucherClause()
    {
        return u"{V_MV_CPTE.IDCOMPROBANTE} = "_s + literal(id_) + u" AND {V_MV_CPTE.IDCOMPLEMENTO} = "_s + complemento()
            + u" AND {Aux_MV_CPte.USUARIO} = "_s + literal(ModGlobal::gPcUsuario);
    }

    // The complement goes into the selection as a number, so it must be one.
    QString complemento() const
    {
        // An optional sign and digits: "12" and "-3" pass, "12.5" and an empty text raise error
        // 13, VB's type mismatch. The throw comes while the clause is still being built, so that
        // clause is never half appended, though earlier ones are already in.
        static const QRegularExpression wholeNumber(u"^[+-]?[0-9]+$"_s);
        if (!wholeNumber.match(core::trim(complemento_)).hasMatch())
            throw core::VbError(13, u"No coinciden los tipos: el complemento '%1' no es un número"_s.arg(complemento_));
        return complemento_;
    }

    static QString codeForm(const QString& code) { return literal(ModGlobal::gUtil().FormatoCodigo(code, 4)); }

    QString lookUp(const QString& name, const QString& station = {}, const QString& voucher = {})
    {
        // The call works on a copy, so `name` stays as passed; payment() hands in prep_.Reporte
        // itself.
        QString nombre = name;
        return ModGlobal::NombreReporte(nombre, station, &prep_.Copias, voucher);
    }

    ComprobantePreparado& prep_;
    const QString& complemento_;
    // The caller's flag turned round: true means the print is to be narrowed to the voucher.
    const bool filtering_;
    QStringList& campos_;
    QString& seleccion_;
    std::int16_t& destino_;
    const QString id_;
    const QString formName_;
};

} // namespace

void agregaClausula(QString& Seleccion, const QString& clausula)
{
    // A blank selection gets no " AND ", as a formula cannot start with an operator. Adding "B" to
    // "A" gives "A AND B"; adding it to an empty text gives "B".
    if (!core::trim(Seleccion).isEmpty())
        Seleccion += u" AND ";
    Seleccion += clausula;
}

// The type goes in untrimmed and without codeForm(), and neither the complement nor the station
// takes part, so this path cannot raise the complement's error 13.
void aplicaStock(ComprobantePreparado& prep, bool SinFiltroComprobante, QStringList& CamposOrden, QString& Seleccion)
{
    agregaClausula(Seleccion, u" {V_MV_STOCK.TC} = "_s + literal(prep.TC));
    if (!SinFiltroComprobante)
        agregaClausula(Seleccion, u"{V_MV_STOCK.IDCOMPROBANTE} = "_s + literal(core::trim(prep.IdComprobante)) + u' ');
    setSortField(CamposOrden, {});
    QString nombre = u"STK5"_s;
    prep.Reporte = ModGlobal::NombreReporte(nombre, {}, &prep.Copias);
}

// The row object lives only for this one statement, so the references it holds stay valid
// throughout.
void aplicaTipoComprobante(ComprobantePreparado& prep, const QString& IdComplemento, bool SinFiltroComprobante,
                           QStringList& CamposOrden, QString& Seleccion, std::int16_t& DestinoImpresion)
{
    TypeRow(prep, IdComplemento, SinFiltroComprobante, CamposOrden, Seleccion, DestinoImpresion).apply();
}

} // namespace output
