#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement whose single-quoted literals are set aside, so that the text rewrites reach only
// the SQL around them and never a value. The content of each literal is replaced by a placeholder
// of private-use characters that no rewrite matches; the quotes stay, and an empty literal ('')
// is kept as it is. A doubled quote inside a literal belongs to the literal. Those private-use
// characters met outside a literal are set aside the same way, so only real placeholders remain.
class MaskedSql {
public:
    explicit MaskedSql(const QString& sql);

    // The statement with placeholders; rewrites work on it.
    QString text;

    // The last literal has no closing quote (it runs to the end of the statement).
    bool unterminated() const { return unterminated_; }

    // Puts the literals back into a text made from `text` (or any part of it).
    QString restore(const QString& masked) const;

    // Registers a new literal content and gives the placeholder to write between quotes.
    QString placeholderFor(const QString& content);

    // The content behind a placeholder that starts at `at` in `masked`; `length` receives the
    // placeholder's length. Returns false when no placeholder starts there.
    bool literalAt(const QString& masked, qsizetype at, QString& content, qsizetype& length) const;

private:
    QStringList contents_;
    bool unterminated_ = false;
};

// A character that continues a name: letter, digit, "_", "@", "#" or "$".
bool isSqlNameChar(QChar c);

} // namespace db
