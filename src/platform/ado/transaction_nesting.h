#pragma once

#include <QString>

#include <functional>

namespace ado::detail {

// Nested BEGIN / COMMIT TRANSACTION as the server counts them: only the outermost begin starts
// a transaction and only the outermost commit ends it; a rollback ends every level.
class TransactionNesting {
public:
    long begin(const std::function<void()>& start);
    void commit(const std::function<void()>& finish, const QString& source);
    void rollback(const std::function<void()>& undo, const QString& source);
    long level() const { return level_; }
    void reset() { level_ = 0; }

private:
    long level_ = 0;
};

} // namespace ado::detail
