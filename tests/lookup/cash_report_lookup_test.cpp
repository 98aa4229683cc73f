/*
 * Checks that the look-up service registered for the cash report works on the process-wide engine
 * and not on a copy. Values are passed in both directions, and a table definition obtained through
 * the service is compared with one asked for directly.
 */
#include "lookup/cash_report_lookup.h"
#include "lookup/def_qconsulta.h"
#include "lookup/lib_cls_cons3.h"

#include "cashreport/lookup_service.h"

#include <gtest/gtest.h>

namespace {

// The cash report asks the process's one engine: what it sets and reads is the engine's own state.
TEST(CashReportLookup, TheRegisteredServiceIsTheSharedEngine)
{
    lookup::registerCashReportLookup();
    cashreport::LookupService* service = cashreport::lookupService();
    ASSERT_NE(service, nullptr);
    Lib_ClsCons3& engine = ModGlobal::gClsConsulta();

    service->setCampoDevuelto(QStringLiteral("IDCAJAS"));
    // A write through the service must show in the engine, and the next lines test the opposite
    // direction, with the leading blanks kept.
    EXPECT_EQ(engine.CampoDevuelto, QStringLiteral("IDCAJAS"));
    engine.ValorDevuelto = QStringLiteral("  7");
    EXPECT_EQ(service->ValorDevuelto(), core::Variant(QStringLiteral("  7")));

    QString muestra, devuelto, orden, esperadoMuestra, esperadoDevuelto, esperadoOrden;
    service->DefineConsultaTabla(QStringLiteral("V_TA_Bancos"), muestra, devuelto, orden, false, {});
    Def_QConsulta::DefineConsultaTabla(QStringLiteral("V_TA_Bancos"), esperadoMuestra, esperadoDevuelto, esperadoOrden,
                                       false, {});
    EXPECT_EQ(devuelto, esperadoDevuelto);
    EXPECT_EQ(muestra, esperadoMuestra);

    // The engine outlives the test, so its fields are emptied and the service is unregistered;
    // otherwise later tests in the process would start with these values.
    engine.CampoDevuelto.clear();
    engine.ValorDevuelto = {};
    cashreport::setLookupService(nullptr);
}

} // namespace
