#include "output_fixture.h"

#include "output/cash_report_output.h"
#include "output/email_aux.h"
#include "output/rt_crystal2.h"

#include "cashreport/report_output.h"

#include <gtest/gtest.h>

namespace {

using CashReportOutputTest = OutputTest;

// The cash report's run reads and writes the very flag and file the report routine and the sending step use.
TEST_F(CashReportOutputTest, TheRegisteredOutputSharesTheRunsFlagAndFile)
{
    output::registerCashReportOutput();
    cashreport::ReportOutput& registered = cashreport::reportOutput();
    registered.setEnviaMail(true);
    EXPECT_TRUE(RT_Crystal2::gEnviaMail);
    RT_Crystal2::gEnviaMail = false;
    EXPECT_FALSE(registered.EnviaMail());

    QString extension = QStringLiteral(".RPT");
    registered.setArchivoReporte(registered.ArchivoTemporal(QString(), extension));
    EXPECT_EQ(eMailAux::gArchivoReporte, tempFolder() + QStringLiteral("/090507.RPT"));
    EXPECT_EQ(registered.ArchivoReporte(), eMailAux::gArchivoReporte);

    cashreport::setReportOutput(nullptr);
    eMailAux::gArchivoReporte.clear();
}

} // namespace
