#include "cashreport/frm_quillon.h"

#include "cashreport/report_output.h"

#include "toolbar/tbar_rep.h"

#include "session/suite_objects.h"

#include "core/text.h"

namespace {

// A run in progress: the busy flag up and the toolbar disabled, both undone however the run ends.
class RunScope {
public:
    RunScope(bool& procesando, TBarRep& barra) : procesando_(procesando), barra_(barra)
    {
        procesando_ = true;
        barra_.LetEnabled(false);
    }
    ~RunScope()
    {
        barra_.LetEnabled(true);
        procesando_ = false;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool& procesando_;
    TBarRep& barra_;
};

} // namespace

void FrmQuillon::TBarRep1_click(const QString& BTag)
{
    cashreport::ReportOutput& salida = cashreport::reportOutput();
    salida.setEnviaMail(false);
    const QString texto = BTag.toUpper();
    // "Cerrar" ends the program even under a run; the shutdown removes what the run left of this session.
    if (core::equalsNoCase(texto, u"CERRAR")) {
        int cancel = 0;
        Form_Unload(cancel);
    }
    // Window events run while a report runs: any other click then would start a second run under it.
    if (gProcesando)
        return;
    DLL_Print& impresion = ModGlobal::gImpresion();
    if (core::equalsNoCase(texto, u"MENSAJE")) {
        impresion.setDestino(DLL_Print::DestinoArchivo());
        QString extension = QStringLiteral(".RPT");
        salida.setArchivoReporte(salida.ArchivoTemporal(QString(), extension));
        impresion.AsignaPropiedad(QStringLiteral("PrintFileName"), salida.ArchivoReporte());
        impresion.AsignaPropiedad(QStringLiteral("PrintFileType"), 7);
        salida.setEnviaMail(true);
    } else if (core::equalsNoCase(texto, u"PANTALLA")) {
        impresion.setDestino(DLL_Print::DestinoPantalla());
    } else if (core::equalsNoCase(texto, u"IMPRESORA")) {
        impresion.setDestino(DLL_Print::DestinoImpresora());
    } else {
        if (core::equalsNoCase(texto, u"CONSULTAR"))
            ConsultaCampo();
        return;
    }
    const RunScope run(gProcesando, *TBarRep1);
    ImprimeReporte();
}
