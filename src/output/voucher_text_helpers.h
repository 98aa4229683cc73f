#pragma once

#include <QString>

// Text clean-up of the voucher print data before it goes into a print row.
namespace ModGlobal {

// The RTF accent escapes "\e1", "\e9", "\ed", "\f3" and "\fa", in any case, turned into a, e, i, o and u. `texto`
// receives the result, which is also returned; every other sequence stays.
QString QuitaEscapesRtf(QString& texto);

// Whether the text holds an apostrophe, which a print row's SQL text cannot carry.
bool TieneApostrofo(const QString& texto);

} // namespace ModGlobal
