#pragma once

#include <QString>

namespace sending {

// The WhatsApp text built from the e-mail's message and subject and the published links: the message (left
// out when it holds "SALDO CONSOLIDADO DE CAJA "), its budget-link markup reduced to the bare address and
// the label on its own line, then the subject and "Link del documento : " with the links; CR LF line ends.
QString whatsappText(const QString& mensaje, const QString& asunto, const QString& links);

} // namespace sending
