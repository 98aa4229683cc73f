#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace ado {

// A connection string of "key=value;" pairs. Keys are trimmed and found without regard to case
// ("Database =" is "Database"); a value may be quoted with " or ' (the quote doubled inside) or,
// ODBC style, with braces ("}}" inside), and then may hold ";".
class ConnectionString {
public:
    static ConnectionString parse(QStringView text);

    bool contains(QStringView key) const;
    // The first value of the key; empty when absent.
    QString value(QStringView key) const;
    // The value of the first of `keys` that is present.
    QString firstValue(std::initializer_list<QStringView> keys) const;
    const std::vector<std::pair<QString, QString>>& items() const { return items_; }

private:
    std::vector<std::pair<QString, QString>> items_;
};

// Known passwords shorter than this are left in texts: one or two characters would blank out
// ordinary words and numbers.
inline constexpr qsizetype MinKnownPasswordLength = 3;

// The text with the value of every password key (PWD, Passwd, Password, Jet OLEDB:Database Password,
// any case, followed by "=" or ":", also inside parentheses or after a comma) replaced by "***", and
// every `known` password
// replaced wherever it appears, for error texts and logs.
QString redactPasswords(const QString& text, const QStringList& known = {});

// The password values a connection string carries.
QStringList passwordsOf(const ConnectionString& cs);

} // namespace ado
