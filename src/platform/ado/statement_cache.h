#pragma once

#include "core/variant.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <list>
#include <memory>
#include <vector>

namespace ado::detail {

// A statement the engine prepared once, run again with new values. Finalised when destroyed.
class PreparedStatement {
public:
    virtual ~PreparedStatement() = default;
    // `text` must outlive the next run().
    virtual void bindText(int index, QStringView text) = 0;
    // A number literal as written; bound as the value the engine would read from it.
    virtual void bindNumber(int index, QStringView literal) = 0;
    // A value of the program's own, bound as the engine stores it.
    virtual void bindValue(int index, const core::Variant& value) = 0;
    // Runs it to the end; the rows changed. Throws ProviderError.
    virtual long run() = 0;
    // The engine had to prepare it again: the schema changed under it.
    virtual bool expired() const = 0;
};

// A statement shape rewritten once: its SQLite text around the literals it kept, and the engine's
// prepared form of it (none when the engine prepares nothing or could not prepare it; the text
// with its literals written back then runs as it would without the cache).
struct CachedStatement {
    struct Slot {
        int literal; // which literal of the shape
        bool date;   // the rewrite turned it into ISO text
    };
    std::vector<QString> pieces; // one more than bound
    std::vector<Slot> bound;
    std::unique_ptr<PreparedStatement> prepared;
};

// The statements of one session, least recently used first out.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity = 64) : capacity_(capacity) {}

    CachedStatement* find(const QString& key);
    CachedStatement& insert(const QString& key, CachedStatement statement);
    // Finalises every prepared statement.
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    using Entry = std::pair<QString, CachedStatement>;
    std::size_t capacity_;
    std::list<Entry> entries_; // most recent first
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace ado::detail
