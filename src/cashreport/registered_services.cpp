/*
 * Holds the lookup engine and the report output that other code registers for the report window.
 * Without an engine, lookupService() gives null and callers must test for it; without an output,
 * reportOutput() gives a quiet substitute, so its result can be used directly.
 */
#include "cashreport/lookup_service.h"
#include "cashreport/report_output.h"

namespace cashreport {

namespace {

// Until the output registers: the run's state is kept, nothing is printed or created.
class QuietReportOutput : public ReportOutput {
public:
    QString NombreReporte(QString& nombre, const QString&) override { return nombre; }
    void ImprimeCrystal(const QString&, const QStringList&, const QString&, const QString&,
                        const std::optional<QString>&, const std::optional<QString>&, const std::optional<QString>&,
                        const std::optional<QString>&, const std::optional<QString>&, QString&, QString&,
                        const QString&, const QString&, const core::Variant&, const bool&, const bool&, QString&,
                        const QString&) override
    {}
    bool EnviaMail() const override { return enviaMail_; }
    void setEnviaMail(bool envia) override { enviaMail_ = envia; }
    // No file name is made up, and `extension` stays as the caller set it.
    QString ArchivoTemporal(const QString&, QString&) override { return {}; }
    QString ArchivoReporte() const override { return archivo_; }
    void setArchivoReporte(const QString& archivo) override { archivo_ = archivo; }

private:
    bool enviaMail_ = false;
    QString archivo_;
};

// Plain pointers that are not owned: nothing here deletes the registered objects.
LookupService* registeredLookup = nullptr;
ReportOutput* registeredOutput = nullptr;

} // namespace

void setLookupService(LookupService* service)
{
    registeredLookup = service;
}

LookupService* lookupService()
{
    return registeredLookup;
}

void setReportOutput(ReportOutput* output)
{
    registeredOutput = output;
}

ReportOutput& reportOutput()
{
    // One object serves all calls, so the mail flag and file name survive between them; neither is
    // copied to an output registered later.
    static QuietReportOutput quiet;
    return registeredOutput ? *registeredOutput : quiet;
}

} // namespace cashreport
