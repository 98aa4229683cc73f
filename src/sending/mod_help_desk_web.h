#pragma once

#include <QString>

namespace modHelpDeskWeb {

// The back office's address of a customer's budget: brenvat.conf [Web] BackOffice, "/kc/budget_file?id=" and
// the masked account, "&ib=" and "DATABASE_ID_WEB" (106 when blank), "&idc=" and the trimmed contact. The
// masked account and the contact are percent-encoded.
QString LinkPresupuesto(const QString& Cuenta, const QString& IdContacto, const QString& NoUsado = {});

// Three characters for each one of the code: two digits 1 to 9 drawn from ModGlobal::gAleatorio for every
// character, the character first, second or last by turns.
QString EnmascaraId(const QString& Id);

} // namespace modHelpDeskWeb
