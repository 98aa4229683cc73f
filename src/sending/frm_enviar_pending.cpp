#include "sending/frm_enviar.h"

// The WhatsApp send and its contact look-up. Until they are in place they do nothing, so the window's keys
// and toolbar already reach them by their names.

void FrmEnviar::cmdEnviarWhatsapp_Click() {}

void FrmEnviar::cmdConsultarContacto_Click() {}
