#pragma once

#include <QString>

namespace ModGlobal {

// Whether the user (a NOMBRE of TA_USUARIOS) is a central administrator: ADMINCENTRAL "True" or a
// non-zero number. Blank, Null, a missing user or a value that is no Boolean give false. The look-up
// reports its own errors.
bool EsAdminCentral(const QString& Usuario);

// The decimal separator of the user's number format: "," or ".".
QString SeparadorDecimal();

} // namespace ModGlobal
