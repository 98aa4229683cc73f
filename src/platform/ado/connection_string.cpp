#include "platform/ado/connection_string.h"

#include <QRegularExpression>

namespace ado {

namespace {

// Reads a value starting at i (after "="), up to the ";" that ends it; i moves past that ";".
QString readValue(QStringView text, qsizetype& i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
        const QChar close = text[i] == u'{' ? u'}' : text[i];
        QString value;
        qsizetype j = i + 1;
        for (; j < text.size(); ++j) {
            if (text[j] == close) {
                if (j + 1 < text.size() && text[j + 1] == close) {
                    value += close;
                    ++j;
                    continue;
                }
                break;
            }
            value += text[j];
        }
        i = j + 1;
        while (i < text.size() && text[i] != u';')
            ++i;
        ++i;
        return value;
    }
    const qsizetype end = text.indexOf(u';', i);
    const qsizetype stop = end < 0 ? text.size() : end;
    const QString value = text.mid(i, stop - i).trimmed().toString();
    i = stop + 1;
    return value;
}

} // namespace

ConnectionString ConnectionString::parse(QStringView text)
{
    ConnectionString cs;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            if (semi < 0)
                break;
            i = semi + 1; // a piece without "=" means nothing
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toString();
        i = eq + 1;
        QString value = readValue(text, i);
        if (!key.isEmpty())
            cs.items_.emplace_back(key, std::move(value));
    }
    return cs;
}

bool ConnectionString::contains(QStringView key) const
{
    for (const auto& [k, v] : items_)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectionString::value(QStringView key) const
{
    for (const auto& [k, v] : items_)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QString ConnectionString::firstValue(std::initializer_list<QStringView> keys) const
{
    for (QStringView key : keys)
        if (contains(key))
            return value(key);
    return {};
}

QString redactPasswords(const QString& text, const QStringList& known)
{
    // Key names of a password, with "=" or, as messages and logs write them, ":" (a quoted name too);
    // "(Pwd=x)" as error texts quote a string, then "Pwd=x" after the start, a ";", a ",", a blank or
    // a quote.
    static const QString keys = QStringLiteral(R"((?:pwd|passwd|password|jet oledb:database password)["']?\s*[=:]\s*)");
    static const QRegularExpression inParentheses(QStringLiteral(R"((\(\s*%1)[^)]*)").arg(keys),
                                                  QRegularExpression::CaseInsensitiveOption);
    // A value: braced ("}}" inside), quoted (the quote doubled inside), or plain up to ";" together
    // with any following pieces that hold no "=" (they are no key of their own, so the value ran
    // on past a ";" it should have braced).
    static const QRegularExpression password(
        QStringLiteral(
            R"(((?:^|[;,\s'"])\s*%1)(\{(?:[^}]|\}\})*\}?|"(?:[^"]|"")*"?|'(?:[^']|'')*'?|[^;]*(?:;[^;=]+(?=;|$))*))")
            .arg(keys),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(inParentheses, QStringLiteral("\\1***"));
    out.replace(password, QStringLiteral("\\1***"));
    for (const QString& secret : known)
        if (secret.size() >= MinKnownPasswordLength)
            out.replace(secret, QStringLiteral("***"), Qt::CaseInsensitive);
    return out;
}

QStringList passwordsOf(const ConnectionString& cs)
{
    QStringList out;
    for (const auto& [key, value] : cs.items())
        if (!value.isEmpty()
            && (key.compare(u"Pwd", Qt::CaseInsensitive) == 0 || key.compare(u"Password", Qt::CaseInsensitive) == 0
                || key.compare(u"Jet OLEDB:Database Password", Qt::CaseInsensitive) == 0))
            out << value;
    return out;
}

} // namespace ado
