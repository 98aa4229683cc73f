/*
 * Turns a text into a quoted formula literal: it's becomes 'it''s'.
 */
#include "platform/report/formula_literal.h"

namespace report {

QString formulaLiteral(const QString& value)
{
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace report
