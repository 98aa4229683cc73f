#include "core/sql_literal.h"

namespace core {

QString sqlStringLiteral(const QString& text)
{
    // One allocation of the final size: every text value of every statement comes through here.
    const qsizetype quotes = text.count(u'\'');
    QString literal(text.size() + quotes + 2, Qt::Uninitialized);
    QChar* out = literal.data();
    *out++ = u'\'';
    for (const QChar c : text) {
        *out++ = c;
        if (c == u'\'')
            *out++ = u'\'';
    }
    *out = u'\'';
    return literal;
}

} // namespace core
