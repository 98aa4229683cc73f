/*
 * Turns the mail being written into one that carries a web link to a voucher. With CambiarLink
 * set, just the link inside the message is renewed and nothing is printed or published. Otherwise
 * the voucher is printed to files unless the caller brings them, the attachment is published, a
 * row ties it to the account, and the link takes the place of the message. Both printings go
 * through one shared print object, so its file name and type have to be set before each run.
 */
#include "sending/frm_enviar.h"

#include "sending/budget_link.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/mod_help_desk_web.h"
#include "sending/voucher_export.h"
#include "sending/voucher_print_data.h"

#include "output/email_aux.h"
#include "output/voucher_printing.h"

#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "platform/ado/recordset.h"
#include "platform/suite/dll_print.h"

#include "core/paths.h"
#include "core/text.h"

#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>

using sending::attachmentFormat;
using sending::exportFolder;
using sending::formatCode;

// An empty Archivo asks for the documents to be made here, and both file parameters then return
// their paths. A caller that fills Archivo must fill ArchivoAdjunto as well, because that is the
// file published and attached.
void FrmEnviar::ObtenerLink(QString& Suc, QString& Nro, QString& Letra, bool& CambiarLink, QString& Archivo,
                            QString& ArchivoAdjunto)
{
    // An address without a contact gives "0", which still goes into the link.
    const QString contacto = core::trim(QString::number(ObtenerIdContacto(campo(QStringLiteral("Para")))));
    const bool ofrecido =
        core::equalsNoCase(core::trim(TC), u"PR") && core::equalsNoCase(core::trim(UsaLinkPresupuesto), u"SI");
    const auto markup = [&] {
        return sending::budgetLinkMarkup(modHelpDeskWeb::LinkPresupuesto(Cuenta, contacto),
                                         sending::budgetLinkLabel(ofrecido));
    };

    // The old link comes out before the new one is added at the end, so repeated renewals do not
    // pile up links.
    if (CambiarLink) {
        const QString mensaje = sending::withoutBudgetLink(campo(QStringLiteral("Mensaje")));
        if (ofrecido)
            setCampo(QStringLiteral("Mensaje"), mensaje + QStringLiteral("\r\n") + markup());
        return;
    }

    DLL_Print& impresion = ModGlobal::gImpresion();
    // The lists and flags are created on each call, so nothing the first printing leaves in them
    // reaches the second.
    const auto imprime = [&](std::int16_t destino) {
        QStringList camposOrden{QString()};
        QStringList formulasExtra{QString()};
        QString seleccion;
        bool sinFiltro = false;
        QString fechaAsiento;
        QString formulario;
        bool soloAsientos = false;
        bool unaCopia = true;
        ModGlobal::ImprimirComprobante(TC, idcomprobante, QStringLiteral("0"), core::trim(TC), camposOrden, seleccion,
                                       formulasExtra, destino, sinFiltro, fechaAsiento, formulario, soloAsientos,
                                       unaCopia);
    };
    // For account 1234 the first file is 1234.htm and the second 12341 plus the extension of its
    // format; the added 1 keeps the two names apart.
    if (Archivo.isEmpty()) {
        const QString folder = exportFolder();
        Archivo = core::joinPath(folder, Cuenta + QStringLiteral(".htm"));
        impresion.AsignaPropiedad(QStringLiteral("PrintFileName"), Archivo);
        impresion.AsignaPropiedad(QStringLiteral("PrintFileType"), QStringLiteral("22"));
        impresion.setDestino(DLL_Print::DestinoArchivo());
        if (const sending::GeneraAuxiliarComprobantes& fill = sending::voucherPrintData()) {
            QString tc = TC;
            QString complemento = QStringLiteral("0");
            std::int16_t filas = 3;
            QString vacios[7];
            bool conserva = false;
            fill(tc, Suc, Nro, Letra, complemento, filas, vacios[0], vacios[1], vacios[2], vacios[3], vacios[4],
                 vacios[5], vacios[6], conserva);
        }
        imprime(2);

        QString format = attachmentFormat();
        // PDF takes two stages: the voucher is printed as RPT, then that file is converted. The
        // later test asks attachmentFormat again because this variable no longer says PDF.
        if (core::equalsNoCase(format, u"PDF"))
            format = QStringLiteral("RPT");
        ArchivoAdjunto = core::joinPath(folder, Cuenta + QStringLiteral("1.") + sending::formatExtension(format));
        impresion.AsignaPropiedad(QStringLiteral("PrintFileName"), ArchivoAdjunto);
        impresion.AsignaPropiedad(QStringLiteral("PrintFileType"), formatCode(format));
        imprime(std::int16_t(impresion.Destino()));

        if (core::equalsNoCase(attachmentFormat(), u"PDF")) {
            const QString pdf = core::joinPath(folder, Cuenta + QStringLiteral("1.PDF"));
            eMailAux::ExportarArchivo(ArchivoAdjunto, pdf, 31);
            ArchivoAdjunto = pdf;
        }
    }

    // uploadAdjuntoWeb takes its arguments by modifiable reference, so each needs a variable of
    // its own.
    QString nombre = core::trim(idcomprobante);
    QString extension = QStringLiteral("PDF");
    bool mantener = true;
    bool contrato = false;
    bool presupuesto = true;
    uploadAdjuntoWeb(ArchivoAdjunto, nombre, extension, mantener, contrato, presupuesto);

    DB_Dll& db = ModGlobal::gDB();
    const QString cuenta = core::trim(Cuenta);
    const QString numero = core::trim(idcomprobante);
    ado::Recordset rows;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS WHERE CUENTA = ")
                          + db.SQLValue(cuenta) + QStringLiteral(" AND NroPresupuesto = ") + db.SQLValue(numero),
                      rows, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // A voucher sent again finds its row and adds no second one. Voucher 45 is stored as 45.PDF,
    // the published name, not as the local path.
    if (rows.Eof()) {
        const QString ruta = db.SQLValue(numero + QStringLiteral(".PDF"));
        db.gCnn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS_ARCHIVOS_RELACIONADOS (CUENTA, RUTA_ARCHIVO, "
                                        "OBSERVACIONES, EsPresupuesto, NroPresupuesto) VALUES (")
                         + db.SQLValue(cuenta) + u',' + ruta + u',' + ruta + u','
                         + (ofrecido ? QStringLiteral("'1'") : QStringLiteral("'0'")) + u',' + db.SQLValue(numero)
                         + u')');
    }
    db.CierraRecordset(rows);

    FrmEnviarDialog& w = ventana();
    w.WebBrowser1->hide();
    // Unlike the renewal above, this replaces the whole message.
    setCampo(QStringLiteral("Mensaje"), markup());
    w.txtAttach->setText(ArchivoAdjunto);
    MostrarAntes = true;
    // The .htm file goes even when the caller supplied it; Archivo still holds its path
    // afterwards.
    QFile::remove(core::normalizeSeparators(Archivo));
}
