#include "output/cash_report_output.h"

#include "output/email_aux.h"
#include "output/report_files.h"
#include "output/rt_crystal2.h"

#include "cashreport/report_output.h"

namespace output {

namespace {

class CashReportOutput : public cashreport::ReportOutput {
public:
    QString NombreReporte(QString& nombre, const QString& estacion) override
    {
        return ModGlobal::NombreReporte(nombre, estacion);
    }
    void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                        const QString& pConexion, const std::optional<QString>& pFormula1,
                        const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                        const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                        QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                        const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                        const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5) override
    {
        RT_Crystal2::ImprimeCrystal(pReporte, pLista, pSeleccion, pConexion, pFormula1, pFormula2, pFormula3, pFormula4,
                                    pFormula5, pSubreporte1, pSubreporte2, pSubreporte3, pSubreporte4, pDestino,
                                    pOpcion, pEnviaMail, pTitulo, pSubreporte5);
    }
    bool EnviaMail() const override { return RT_Crystal2::gEnviaMail; }
    void setEnviaMail(bool envia) override { RT_Crystal2::gEnviaMail = envia; }
    QString ArchivoTemporal(const QString& nombre, QString& extension) override
    {
        return eMailAux::ArchivoTemporal(nombre, extension);
    }
    QString ArchivoReporte() const override { return eMailAux::gArchivoReporte; }
    void setArchivoReporte(const QString& archivo) override { eMailAux::gArchivoReporte = archivo; }
};

} // namespace

void registerCashReportOutput()
{
    static CashReportOutput output;
    cashreport::setReportOutput(&output);
}

} // namespace output
