/*
 * Adapts the cash report's lookup interface to the shared consultation engine. The adapter keeps
 * no state: the column to return, the search and the value read back go through the one global
 * gClsConsulta, so another user of it shares them.
 */
#include "lookup/cash_report_lookup.h"

#include "lookup/def_qconsulta.h"
#include "lookup/lib_cls_cons3.h"

#include "cashreport/lookup_service.h"

namespace lookup {

namespace {

class CashReportLookup : public cashreport::LookupService {
public:
    void setCampoDevuelto(const QString& campo) override { ModGlobal::gClsConsulta().CampoDevuelto = campo; }
    void ConsultaSearch(const QString& sql) override { ModGlobal::gClsConsulta().ConsultaSearch(sql); }
    core::Variant ValorDevuelto() const override { return ModGlobal::gClsConsulta().ValorDevuelto; }
    void DefineConsultaTabla(const QString& Tabla, QString& CampoMuestra, QString& CampoDevuelto, QString& CampoOrden,
                             bool Ejecutar, const QString& Complemento) override
    {
        Def_QConsulta::DefineConsultaTabla(Tabla, CampoMuestra, CampoDevuelto, CampoOrden, Ejecutar, Complemento);
    }
};

} // namespace

void registerCashReportLookup()
{
    // Static, since the service receives its address and needs the object after this function has
    // returned.
    static CashReportLookup engine;
    cashreport::setLookupService(&engine);
}

} // namespace lookup
