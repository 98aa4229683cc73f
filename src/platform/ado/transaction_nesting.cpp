/*
 * Counts nesting levels and runs the caller's callback only at the outermost begin or commit, or
 * on a rollback; commit or rollback at level 0 throws ProviderError instead.
 */
#include "platform/ado/transaction_nesting.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/session.h"

namespace ado::detail {

namespace {

[[noreturn]] void noTransaction(long native, const QString& verb, const QString& source)
{
    throw ProviderError({providerError(
        native, QStringLiteral("25000"),
        QStringLiteral("The %1 TRANSACTION request has no corresponding BEGIN TRANSACTION.").arg(verb), source)});
}

} // namespace

long TransactionNesting::begin(const std::function<void()>& start)
{
    if (level_ == 0)
        start();
    return ++level_;
}

void TransactionNesting::commit(const std::function<void()>& finish, const QString& source)
{
    if (level_ == 0)
        noTransaction(3902, QStringLiteral("COMMIT"), source);
    if (level_ == 1)
        finish();
    // Lowered after finish(), so an outermost commit that throws leaves the level at 1.
    --level_;
}

void TransactionNesting::rollback(const std::function<void()>& undo, const QString& source)
{
    if (level_ == 0)
        noTransaction(3903, QStringLiteral("ROLLBACK"), source);
    // Zeroed before undo(), so the count is 0 even if undo() throws.
    level_ = 0;
    undo();
}

} // namespace ado::detail
