#include "sending/frm_enviar.h"

// The window's handlers whose work belongs to the attachment publishing and WhatsApp sending. Until those
// are in place they do nothing, so the window's keys, toolbar, load and e-mail send already reach them by
// their names.

void FrmEnviar::ObtenerLink(QString&, QString&, QString&, bool&, QString&, QString&) {}

void FrmEnviar::cmdEnviarWhatsapp_Click() {}

void FrmEnviar::cmdConsultarContacto_Click() {}

void FrmEnviar::optMetodoEnvio_Click(int) {}

QString FrmEnviar::uploadAdjuntoWeb(QString&, QString&, QString&, bool&, bool&, bool&)
{
    return {};
}
