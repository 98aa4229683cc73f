#include "program_services.h"

#include "forms/form_services.h"
#include "lookup/cash_report_lookup.h"
#include "lookup/frm_cons3.h"
#include "lookup/frm_cons3_tree.h"
#include "lookup/lib_cls_cons3.h"
#include "output/cash_report_output.h"
#include "output/sending_window.h"
#include "receipts/receipt_print_data_registration.h"
#include "sending/recipient_lookup.h"
#include "sending/sending_window_registration.h"
#include "session/process_wiring.h"
#include "session/suite_objects.h"
#include "vouchers/voucher_print_data_registration.h"

#include "platform/suite/dll_print.h"

#include <memory>

namespace brenvat {

namespace {

// The send window's address look-up, run by the shared lookup engine.
class SendWindowLookup : public sending::LookupService {
public:
    void setChecks(bool checks) override { ModGlobal::gClsConsulta().Checks = checks; }
    void setCampoDevuelto(const QString& campo) override { ModGlobal::gClsConsulta().CampoDevuelto = campo; }
    void setCmpsDevueltos(const QStringList& campos) override
    {
        ModGlobal::gClsConsulta().CmpsDevueltos = std::make_shared<QStringList>(campos);
    }
    // With the columns set before as the ones to return, so a lookup may give several values of one row.
    void ConsultaSearch(const QString& sql) override
    {
        Lib_ClsCons3& engine = ModGlobal::gClsConsulta();
        QString campoBusqueda;
        QString where;
        engine.ConsultaSearch(sql, engine.CmpsDevueltos, {}, campoBusqueda, where, {}, false, {});
    }
    core::Variant ValorDevuelto() const override { return ModGlobal::gClsConsulta().ValorDevuelto; }
    QList<core::Variant> Valores() const override
    {
        const lookup::Values& valores = ModGlobal::gClsConsulta().Valores;
        return valores ? *valores : QList<core::Variant>();
    }
};

// A report printed to the mail destination: the send window opens with the file attached, as the report
// run hands its file over, and the window is gone again when this returns.
void mailPrintedFile(const QString& file)
{
    const output::SendingWindowFactory& factory = output::sendingWindowFactory();
    if (!factory)
        return;
    output::SendingWindow& window = factory();
    window.setMostrarAntes(true);
    window.setArchivoWeb(QString());
    window.setTC(QString());
    window.setIdcomprobante(QString());
    window.setCuenta(QString());
    window.setArchAdjunto(file);
    window.setTxtAttach(file);
    window.setWebBrowser1Visible(false);
    window.showModal();
    window.unload();
}

} // namespace

void connectServices()
{
    session::prepareProcess();
    forms::installFormServices();
    output::installCashReportOutput();

    lookup::registerListWindow();
    lookup::registerTreeWindow();
    lookup::registerCashReportLookup();

    sending::registerSendingWindow();
    static SendWindowLookup sendWindowLookup;
    sending::setLookupService(&sendWindowLookup);
    ModGlobal::gImpresion().setMailHandler(&mailPrintedFile);

    vouchers::registerVoucherPrintData();
    receipts::registerReceiptPrintData();
}

} // namespace brenvat
