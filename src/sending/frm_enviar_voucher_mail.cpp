/*
 * Prints a voucher to files, fills the mail window from them and sends it or shows it for
 * confirmation. VoucherMail does the work of one VerificaeMail call: run picks a forced send or a
 * template, exportDocuments prints the attachments, and fill moves everything to the window. Its
 * steps share file names, the print object's settings and a type that changes for a while during
 * the certificates, so their order matters. The remaining methods send a ready-made document and
 * turn an address into a file name.
 */
#include "sending/frm_enviar.h"

#include "sending/frm_enviar_dialog.h"
#include "sending/mail_footer.h"
#include "sending/receipt_print_data.h"
#include "sending/voucher_export.h"
#include "sending/voucher_print_data.h"
#include "sending/voucher_recipients.h"

#include "output/email_aux.h"
#include "output/voucher_printing.h"

#include "session/config_store.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "platform/ado/recordset.h"
#include "platform/report/formula_literal.h"
#include "platform/suite/dll_print.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"
#include "state/session_state.h"

#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QUrl>

#include <array>

namespace {

// These two lists choose the branch in exportDocuments: receipts print under their own type,
// payments print the LiqOPG report followed by the withholding certificates.
const QStringList ReceiptTypes{QStringLiteral("CB"), QStringLiteral("CBCT"), QStringLiteral("CBFP")};
const QStringList PaymentTypes{QStringLiteral("PG"),  QStringLiteral("PGFP"), QStringLiteral("OPG"),
                               QStringLiteral("IBR"), QStringLiteral("IVA"),  QStringLiteral("GAN")};
// Membership only adds a selection by account. For printing, these types take the general branch,
// as they appear in neither list above.
const QStringList PurchaseTypes{QStringLiteral("FCC"), QStringLiteral("NCC"),  QStringLiteral("LNCC"),
                                QStringLiteral("NDC"), QStringLiteral("LNDC"), QStringLiteral("RMC"),
                                QStringLiteral("FPC"), QStringLiteral("NCCP")};

// A withholding of a payment order and the certificate printed for it.
struct Certificado {
    // Column of MV_ASIENTOS that must be above zero for the certificate to be printed.
    const char16_t* columna;
    // Takes the place of the voucher's type while the certificate's files are named, so they do
    // not overwrite the order's.
    const char16_t* tipo;
    // Report passed to the print call; the voucher type passed with it remains that of the order.
    const char16_t* reporte;
    const char16_t* espacios; // what follows the column in the query
};
constexpr std::array<Certificado, 3> Certificados{{
    {u"LIVA_Ret_IBtos", u"IBR", u"RETIBR", u" "},
    {u"LIVA_Ret_Ganancias", u"GAN", u"RETIGAN", u"   "},
    {u"LIVA_Ret_Perc", u"IVA", u"RETIVA", u"   "},
}};

bool isIn(const QString& value, const QStringList& list)
{
    return ModGlobal::gUtil().EstaEnLista(core::trim(value), list);
}

// One call of the voucher mail: every statement goes through the procedure's error report, whose answer
// repeats it, passes it over or ends the call.
class VoucherMail {
public:
    // Everything but the id is held by reference, so changes to the account, the type and the two
    // flags reach the caller. The object must not outlive the call that creates it.
    VoucherMail(FrmEnviar& window, QString& Cuenta, QString& TC, const QString& id, bool& PorPantalla,
                bool& ForzarEnvio, QString& eMailFijo)
        : w_(window), cuenta_(Cuenta), tc_(TC), id_(id), porPantalla_(PorPantalla), forzar_(ForzarEnvio),
          fijo_(eMailFijo), print_(ModGlobal::gImpresion())
    {}

    // Every step that answers false ends the run at once, and then the window is not unloaded
    // here. The normal end, including the case of no matching template, unloads it.
    void run()
    {
        if (!step([&] {
                if (w_.ventana().ChkAutomatico->isChecked())
                    forzar_ = true;
            }))
            return;
        if (forzar_) {
            if (!step([&] {
                    automatico_ = eMailAux::gModoEnvio == 1;
                    // A forced send goes to files: with the screen as destination, exportDocuments
                    // would end the call before anything is sent.
                    porPantalla_ = false;
                }))
                return;
            // Without a type there is no document to print, and the window is filled with no
            // attachment.
            if (!tc_.isEmpty() && !exportDocuments())
                return;
            if (!fill(nullptr))
                return;
        } else {
            DB_Dll& db = ModGlobal::gDB();
            ado::Recordset plantilla;
            if (!step([&] {
                    // The type may stand anywhere in codigoactivador, so one template can serve
                    // several types. Rows with baja other than 0 are left out, and the first one
                    // found is used.
                    db.AbrirRecordset(QStringLiteral("select * from v_ma_email where codigoactivador like ")
                                          + db.SQLValue(u'%' + tc_ + u'%') + QStringLiteral(" and baja = 0"),
                                      plantilla);
                }))
                return;
            if (!plantilla.Eof()) {
                if (!step([&] {
                        plantilla.MoveFirst();
                        const core::Variant sin = plantilla(QStringLiteral("SinConfirmacion")).Value();
                        // A null SinConfirmacion counts as false, so the window is shown for
                        // confirmation instead of sending by itself.
                        automatico_ = !sin.isNull() && sin.toBool();
                    }))
                    return;
                if (!exportDocuments() || !fill(&plantilla))
                    return;
                if (!step([&] { db.CierraRecordset(plantilla); }))
                    return;
            }
        }
        step([&] { w_.unload(); });
    }

private:
    static bool step(const core::Step& s)
    {
        // ReportaError's answer goes back to the runner; the result is false when the call has to
        // end, which is why callers test each step.
        return core::runSteps(
            [](const core::VbError& e) {
                return ModGlobal::ReportaError(e, std::nullopt, QStringLiteral("VerificaeMail"));
            },
            {s});
    }

    QString fileName(const QString& ending) const
    {
        // Builds account_type plus the ending inside carpeta_: account 1120, type FC and "1.PDF"
        // give 1120_FC1.PDF. It reads tc_ at the time of the call, so certificates can change the
        // name by changing the type. carpeta_ must be set first.
        return core::joinPath(carpeta_,
                              core::safeFileName(cuenta_) + u'_' + core::safeFileName(core::trim(tc_)) + ending);
    }

    // Points the print object at the HTML file. attachmentNaming overwrites the same two
    // properties, so this has to run again before another document is printed.
    bool htmlNaming()
    {
        return step([&] {
            html_ = fileName(QStringLiteral(".htm"));
            print_.AsignaPropiedad(QStringLiteral("PrintFileName"), html_);
            print_.AsignaPropiedad(QStringLiteral("PrintFileType"), QStringLiteral("22"));
        });
    }

    bool attachmentNaming()
    {
        return step([&] {
            QString format = sending::attachmentFormat();
            // A PDF is not printed directly: the report is first saved in RPT form and
            // pdfConversion exports it afterwards.
            if (core::equalsNoCase(format, u"PDF"))
                format = QStringLiteral("RPT");
            // A format without a code gives 0, and codigo_ then keeps its previous value.
            if (const int code = sending::formatCode(format))
                codigo_ = code;
            adjunto_ = fileName(QStringLiteral("1.") + sending::formatExtension(format));
            print_.AsignaPropiedad(QStringLiteral("PrintFileName"), adjunto_);
            print_.AsignaPropiedad(QStringLiteral("PrintFileType"), codigo_);
        });
    }

    // Does nothing for formats other than PDF. Otherwise adjunto_ changes from the saved report to
    // the PDF, so the report itself is not what gets attached.
    bool pdfConversion()
    {
        return step([&] {
            if (!core::equalsNoCase(sending::attachmentFormat(), u"PDF"))
                return;
            const QString pdf = fileName(QStringLiteral("1.PDF"));
            eMailAux::ExportarArchivo(adjunto_, pdf, 31);
            adjunto_ = pdf;
        });
    }

    bool print(const QString& tc, const QString& reporte, const QString& formulario, QString& seleccion)
    {
        return step([&] {
            // These values are set afresh for each print, while the selection, formulas_ and
            // camposOrden_ carry over from one print to the next.
            std::int16_t destino = std::int16_t(print_.Destino());
            bool sinFiltro = false;
            QString fecha;
            QString form = formulario;
            bool soloAsientos = false;
            bool unaCopia = true;
            ModGlobal::ImprimirComprobante(tc, id_, QStringLiteral("0"), reporte, camposOrden_, seleccion, formulas_,
                                           destino, sinFiltro, fecha, form, soloAsientos, unaCopia);
        });
    }

    // Both prints of one document, the attachment naming between them and the PDF conversion.
    bool document(const QString& tc, const QString& reporte, const QString& formulario, QString& seleccion)
    {
        // The first print uses the names set by htmlNaming and the second those of
        // attachmentNaming, so htmlNaming must have run since the last document. The chain stops
        // at the first part that answers false.
        return print(tc, reporte, formulario, seleccion) && attachmentNaming()
            && print(tc, reporte, formulario, seleccion) && pdfConversion();
    }

    // The id is read as branch, number and letter, with positions counted from 1: 000100001234A
    // splits into 0001, 00001234 and A.
    QString suc() const { return core::mid(id_, 1, 4); }
    QString nro() const { return core::mid(id_, 5, 8); }
    QString letra() const { return core::mid(id_, 13, 1); }

    bool receiptRows(const QString& cuenta)
    {
        return step([&] {
            // The function that prepares the rows may not be set; then nothing is filled and the
            // step still succeeds. Receipts pass an empty account, payments the voucher's own.
            if (const sending::GeneraAuxiliarRecibo_PagoCobranza& fill = sending::receiptPrintData())
                fill(tc_, suc(), nro(), letra(), cuenta, formulas_,
                     ModGlobal::gUtil().ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasCopiasPorPagina"))),
                     ModGlobal::gUtil().ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasItems"))));
        });
    }

    bool voucherRows()
    {
        return step([&] {
            if (const sending::GeneraAuxiliarComprobantes& fill = sending::voucherPrintData()) {
                QString tc = tc_, s = suc(), n = nro(), l = letra(), complemento = QStringLiteral("0");
                std::int16_t filas = 3;
                std::array<QString, 7> vacios;
                bool conserva = false;
                fill(tc, s, n, l, complemento, filas, vacios[0], vacios[1], vacios[2], vacios[3], vacios[4], vacios[5],
                     vacios[6], conserva);
            }
        });
    }

    // False when the call ends here: a step was left, or the documents went to the screen.
    bool exportDocuments()
    {
        if (!step([&] {
                // The account begins the file names and is copied to the window, so a voucher
                // without one uses its id instead.
                if (core::trim(cuenta_).isEmpty())
                    cuenta_ = id_;
            }))
            return false;
        if (!step([&] { carpeta_ = sending::exportFolder(); }) || !htmlNaming())
            return false;
        if (!step(
                [&] { print_.setDestino(porPantalla_ ? DLL_Print::DestinoPantalla() : DLL_Print::DestinoArchivo()); }))
            return false;
        if (isIn(tc_, PurchaseTypes))
            seleccion_ = QStringLiteral("{C_MV_CPTE.CUENTA}= ") + report::formulaLiteral(core::trim(cuenta_));

        // Keeps the type before the branches run, because certificates leaves tc_ at the type of
        // the last certificate printed.
        const QString tipo = tc_;
        if (core::equalsNoCase(core::trim(tipo), u"@CJA")) {
            // A cash closing has no document of its own to attach.
        } else if (isIn(tipo, ReceiptTypes)) {
            if (!receiptRows(QString()) || !document(tipo, core::trim(tipo), QString(), seleccion_))
                return false;
        } else if (isIn(tipo, PaymentTypes)) {
            // The rows are prepared once for the order; the certificates follow only after the
            // order's own document is complete, as they need its path in adjunto_.
            if (!htmlNaming() || !receiptRows(cuenta_)
                || !document(tipo, QStringLiteral("LiqOPG"), QString(), seleccion_) || !certificates())
                return false;
        } else {
            if (!voucherRows() || !document(tipo, core::trim(tipo), QStringLiteral("Todos"), seleccion_))
                return false;
        }
        // File names, the mail's subject and the window's TC are all built from this member later,
        // so the voucher's own type must be back before fill runs.
        if (!step([&] { tc_ = tipo; }))
            return false;
        if (porPantalla_)
            return false;
        return step([&] {
            // Drops formulas gathered while printing; the list keeps one empty element, as it had
            // at the start.
            formulas_ = QStringList{QString()};
            FrmEnviarDialog& w = w_.ventana();
            w.WebBrowser1->show();
            // The left edge is 10 twips and the width is the window's less 260; top and height are
            // converted to twips and back so that they stay where they were.
            sending::placeTwips(*w.WebBrowser1, 10, sys::pixelsToTwipsY(w.WebBrowser1->y()),
                                sys::pixelsToTwipsX(w.width()) - 260, sys::pixelsToTwipsY(w.WebBrowser1->height()));
            QString pie;
            ModGlobal::GeneraArchivoPie(pie);
            if (!pie.isEmpty())
                w.WebBrowser1->setSource(QUrl::fromLocalFile(core::normalizeSeparators(pie)));
            w.update();
        });
    }

    // Prints one certificate for each withholding found in the order's entries and joins their
    // files to the order's. It leaves tc_ changed for the caller to restore.
    bool certificates()
    {
        // document overwrites adjunto_ for each certificate, so the order's path is put aside here
        // and restored after the loop.
        const QString orden = adjunto_;
        const QString tipo = tc_;
        formulas_ = QStringList{QString()};
        QStringList hechos;
        DB_Dll& db = ModGlobal::gDB();
        for (const Certificado& c : Certificados) {
            ado::Recordset rs;
            if (!step([&] {
                    db.AbrirRecordset(QStringLiteral("select * from MV_ASIENTOS where tc = ") + db.SQLValue(tipo)
                                          + QStringLiteral(" and SUCURSAL+NUMERO+LETRA = ") + db.SQLValue(id_)
                                          + QStringLiteral(" and cuenta = ") + db.SQLValue(cuenta_)
                                          + QStringLiteral(" and ") + QString::fromUtf16(c.columna)
                                          + QStringLiteral(" > 0") + QString::fromUtf16(c.espacios),
                                      rs);
                }))
                return false;
            if (!rs.Eof()) {
                // The income-tax and VAT certificates print without the voucher's selection.
                QString propia;
                // Wrapping the type in a string view compares the characters; comparing the two
                // pointers would not.
                QString& seleccion = std::u16string_view(c.tipo) == u"IBR" ? seleccion_ : propia;
                const QString reporte = QString::fromUtf16(c.reporte);
                // The type changes before the naming because fileName reads it: an order
                // 1120_OPG1.PDF is followed by 1120_IBR1.PDF.
                if (!step([&] { tc_ = QString::fromUtf16(c.tipo); }) || !htmlNaming()
                    || !document(tipo, reporte, QString(), seleccion))
                    return false;
                hechos << adjunto_;
            }
            db.CierraRecordset(rs);
        }
        adjunto_ = orden;
        if (!hechos.isEmpty()) {
            hechos.prepend(orden);
            // Empty paths would leave bare semicolons in the list. The order comes first, as in
            // 1120_OPG1.PDF;1120_IBR1.PDF; with no certificate its path stays alone.
            hechos.removeAll(QString());
            adjunto_ = hechos.join(u';');
        }
        return true;
    }

    // Fills the window from the template (null: a forced send) and sends or shows it.
    bool fill(ado::Recordset* plantilla)
    {
        DB_Dll& db = ModGlobal::gDB();
        const auto descripcion = [&] {
            return db
                .DatosTabla(QStringLiteral("ma_cuentas"), cuenta_, QStringLiteral("descripcion"),
                            QStringLiteral("codigo"), 8, QString(), true, false)
                .toText();
        };
        // Reads the template's row, so it may be called only when plantilla is not null.
        const auto valor = [&](const char16_t* campo) {
            return ModGlobal::gUtil().ValorCampo((*plantilla)(QString::fromUtf16(campo)).Value()).toText();
        };
        const auto destinatarios = [&] {
            // An address fixed by the caller goes before those registered for the account and
            // voucher type.
            return core::trim(fijo_).isEmpty() ? ModGlobal::ObtieneMailsCpte(tc_, cuenta_) : fijo_;
        };
        return step([&] {
                   QString pie;
                   ModGlobal::GeneraArchivoPie(pie);
                   // The voucher's data go into the window before anything else, since the later
                   // steps and the send itself work from its members.
                   w_.MostrarAntes = !automatico_;
                   w_.ArchivoWeb = pie;
                   w_.TC = tc_;
                   w_.idcomprobante = id_;
                   w_.Cuenta = cuenta_;
                   w_.ventana().txtAttach->setText(adjunto_);
                   w_.archAdjunto = adjunto_;
               })
            && step([&] {
                   if (core::trim(cuenta_).isEmpty())
                       return;
                   // The customer's fax column supplies the WhatsApp number. Without an account
                   // there is nobody to look up and the boxes keep their text.
                   const QString fax = db.DatosTabla(QStringLiteral("vt_clientes"), cuenta_, QStringLiteral("fax"),
                                                     QStringLiteral("Codigo"), 8, QString(), true, false)
                                           .toText();
                   w_.ventana().txtParaWhatsapp->setText(fax);
                   w_.ventana().LblMailWSapp->setText(fax);
               })
            && step([&] {
                   if (plantilla) {
                       w_.setCampo(QStringLiteral("De"), valor(u"De"));
                       w_.setCampo(QStringLiteral("Para"), destinatarios());
                       // The template's own recipient is the last resort, used when neither the
                       // fixed address nor the account gave one.
                       if (core::trim(w_.campo(QStringLiteral("Para"))).isEmpty())
                           w_.setCampo(QStringLiteral("Para"), valor(u"Para"));
                       // With the subject Factura, type FC and id 000100001234A this gives
                       // Factura(FC 000100001234A) followed by the account's description.
                       w_.setCampo(QStringLiteral("Asunto"),
                                   valor(u"Asunto") + u'(' + tc_ + u' ' + id_ + QStringLiteral(") ") + descripcion());
                       w_.setCampo(QStringLiteral("Mensaje"), valor(u"mensaje"));
                       return;
                   }
                   // A forced send fills just the blank fields, so a sender, recipient or subject
                   // set before the call is kept.
                   if (core::trim(w_.campo(QStringLiteral("De"))).isEmpty())
                       w_.setCampo(QStringLiteral("De"), core::trim(ModGlobal::Cfg(QStringLiteral("email_de"))));
                   if (!core::trim(cuenta_).isEmpty() && core::trim(w_.campo(QStringLiteral("Para"))).isEmpty())
                       w_.setCampo(QStringLiteral("Para"), destinatarios());
                   if (core::trim(w_.campo(QStringLiteral("Asunto"))).isEmpty())
                       w_.setCampo(QStringLiteral("Asunto"), tc_ + u' ' + id_ + u' ' + descripcion());
               })
            && step([&] {
                   // The link is asked for only for type PR and with UsaLinkPresupuesto set to SI,
                   // both compared without regard to case.
                   if (!core::equalsNoCase(core::trim(tc_), u"PR")
                       || !core::equalsNoCase(core::trim(w_.UsaLinkPresupuesto), u"SI"))
                       return;
                   QString s = suc(), n = nro(), l = letra(), cuerpo;
                   bool soloLink = true;
                   w_.ObtenerLink(s, n, l, soloLink, cuerpo, adjunto_);
               })
            && step([&] {
                   w_.ventana().WebBrowser1->hide();
                   w_.setTxtfieldHeight(3, 5460);
                   // Runs after the fields and the possible link are in place, since it loads the
                   // message from what the window holds by then.
                   w_.CargaMensaje();
                   w_.MostrarAntes = false;
               })
            && step([&] {
                   // An automatic send presses the send button's code and unloads without showing
                   // the window. Otherwise MostrarAntes goes back to true, after the step above
                   // cleared it, and the modal window leaves the decision to the user.
                   if (automatico_) {
                       w_.cmdSend_Click();
                       w_.unload();
                       return;
                   }
                   w_.pSalir = false;
                   w_.MostrarAntes = true;
                   w_.showModal();
               })
            && step([&] {
                   // Nothing was printed for a cash closing or a forced send without a type.
                   if (!html_.isEmpty() && QFileInfo::exists(html_))
                       QFile::remove(html_);
               });
    }

    FrmEnviar& w_;
    QString& cuenta_;
    QString& tc_;
    const QString id_;
    bool& porPantalla_;
    bool& forzar_;
    QString& fijo_;
    DLL_Print& print_;

    bool automatico_ = false;
    QString carpeta_;
    QString html_;
    QString adjunto_;
    int codigo_ = 0;
    QString seleccion_;
    QStringList formulas_{QString()};
    QStringList camposOrden_{QString()};
};

} // namespace

void FrmEnviar::VerificaeMail(QString& Cuenta, QString& TC, const core::Variant& idcomprobante, bool& PorPantalla,
                              bool& ForzarEnvio, QString& eMailFijo)
{
    // A new worker for each call means that file names, formulas and selection start empty and
    // nothing is left over from an earlier voucher.
    VoucherMail(*this, Cuenta, TC, idcomprobante.toText(), PorPantalla, ForzarEnvio, eMailFijo).run();
}

// Sends a ready-made document: its content becomes the message and the file itself the attachment.
// Recipient and sender come from the account and from the logged-in user, and the window is shown
// without blocking the caller.
void FrmEnviar::EnviarMail_Especial(QString& Cuenta, QString& Arch)
{
    DB_Dll& db = ModGlobal::gDB();
    const QString carpeta = core::withTrailingSeparator(sys::tempFolder());
    MostrarAntes = true;
    ArchivoWeb = Arch;

    QString destinatario;
    ado::Recordset cuenta;
    if (db.ExisteEnTabla(QStringLiteral("MA_CUENTASADIC"), Cuenta, QStringLiteral("CODIGO"), &cuenta, 8, QString(),
                         true))
        destinatario = ModGlobal::gUtil().ValorCampo(cuenta(QStringLiteral("Mail")).Value()).toText();
    // Closed whether or not the account was found. The recipient stays empty if it was not, and
    // that empty value is later written to the Para field.
    db.CierraRecordset(cuenta);

    ado::Recordset usuario;
    if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), ModGlobal::gUsuarioLogeado, QStringLiteral("nombre"), &usuario,
                         8, QString(), true))
        setCampo(QStringLiteral("De"),
                 ModGlobal::gUtil().ValorCampo(usuario(QStringLiteral("email_usuario")).Value()).toText());
    db.CierraRecordset(usuario);

    // With no document the window is not shown, though the sender may already have been filled in.
    if (Arch.isEmpty())
        return;

    QFile documento(core::normalizeSeparators(Arch));
    // The error is not caught here and reaches the caller, before the attachment and message have
    // been touched.
    if (!documento.open(QIODevice::ReadOnly))
        throw core::VbError(53, QStringLiteral("File not found"));
    QString texto = core::fromWindows1252(documento.readAll());
    // Line ends are removed rather than replaced by spaces, so the HTML becomes one line and words
    // split across two lines are joined.
    texto.remove(u'\r');
    texto.remove(u'\n');

    eMailAux::GeneraEstiloCtrlDiff(carpeta);
    ventana().txtAttach->setText(Arch + u';');
    setCampo(QStringLiteral("Mensaje"), texto);
    setCampo(QStringLiteral("Para"), destinatario);
    showModeless();
}

// Decodes the percent codes of an address in place and returns a copy with underscores for spaces:
// with Force set, informe%20mayo+2 leaves "informe mayo 2" in Value and returns "informe_mayo_2".
// Slashes become backslashes in both.
QString FrmEnviar::GetStringFile(QString& Value, bool& Force)
{
    constexpr QChar Placeholder(u'\0');
    // Must come before the decoding: a plus written as %2B is then still encoded and survives as a
    // plus.
    if (Force)
        Value.replace(u'+', u' ');
    // An encoded percent sign is hidden behind a null character until the end. So a%2520b becomes
    // a%20b and is not decoded a second time into a space.
    Value.replace(QStringLiteral("%25"), QString(Placeholder), Qt::CaseInsensitive);
    // Each pass replaces all occurrences of one code, in either letter case, and puts no percent
    // sign back, so the loop comes to an end.
    for (qsizetype at = Value.indexOf(u'%'); at >= 0; at = Value.indexOf(u'%')) {
        const QString hex = Value.mid(at + 1, 2);
        bool ok = !hex.isEmpty();
        for (QChar c : hex)
            ok = ok && ((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'));
        // A percent sign at the very end or before a non-hexadecimal character raises an error
        // instead of being kept as text.
        if (!ok)
            throw core::VbError(13, QStringLiteral("Type mismatch"));
        // Each code is one Windows-1252 byte, so %F1 gives ñ; codes are not combined into UTF-8
        // sequences.
        QString character = core::fromWindows1252(QByteArray(1, char(hex.toInt(nullptr, 16))));
        // A decoded "%" must not be read as the start of another code.
        if (character == u"%")
            character = QString(Placeholder);
        Value.replace(u'%' + hex, character, Qt::CaseInsensitive);
    }
    Value.replace(Placeholder, u'%');
    Value.replace(u'/', u'\\');
    return QString(Value).replace(u' ', u'_');
}

// An address without a slash gives an empty Variant; one that ends in a slash gives a Variant with
// an empty string. URL itself is not changed, because the decoding works on a copy of its last
// part.
core::Variant FrmEnviar::NombreArchivoDeURL(QString& URL)
{
    const qsizetype slash = URL.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    QString nombre = URL.mid(slash + 1);
    bool force = true;
    // The decoded name may hold separators or dots of its own: only its last part is a file name.
    const QString decoded = GetStringFile(nombre, force);
    // For docs/a%2Fb%20c.pdf the part after the last slash decodes to a\b_c.pdf, and the second
    // cut leaves b_c.pdf. The encoded slash is visible only after decoding, so the cut made on the
    // address is not enough.
    const QString base = decoded.mid(decoded.lastIndexOf(u'\\') + 1);
    return core::Variant(base.isEmpty() ? QString() : core::safeFileName(base));
}
