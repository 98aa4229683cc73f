/*
 * Sends ledger rows to the database through one prepared insert, either queued by add() and
 * written by flush(), or directly by write(). Of 4500 queued rows, 4000 go out in two batches and
 * the last 500 wait for a final flush().
 */
#include "cashreport/ledger_writer.h"

#include "cashreport/ledger_fill.h"

#include "db/db_dll.h"
#include "session/pass_over.h"

#include "core/vb_error.h"

LedgerWriter::LedgerWriter(DB_Dll& db, const QString& insertSql) : db_(db), insert_(db.preparedStatement(insertSql))
{
    pending_.reserve(BatchRows);
}

void LedgerWriter::add(std::vector<core::Variant> values)
{
    pending_.push_back(std::move(values));
    if (pending_.size() >= BatchRows)
        flush();
}

void LedgerWriter::write(std::vector<core::Variant> values)
{
    bool written = false;
    try {
        // An error and an insert that changes no row end alike, in LedgerEnded.
        written = run(values);
    } catch (const core::VbError&) {
    }
    if (!written)
        throw LedgerEnded{};
}

void LedgerWriter::flush()
{
    if (pending_.empty())
        return;
    ado::Connection& cnn = *db_.gCnn;
    bool open = false;
    bool written = true;
    try {
        cnn.BeginTrans();
        // Set only once BeginTrans has succeeded; a failed commit leaves it true, so the rollback
        // still runs.
        open = true;
        for (std::size_t i = 0; written && i < pending_.size(); ++i)
            written = run(pending_[i]);
        if (written) {
            cnn.CommitTrans();
            open = false;
        }
    } catch (const core::VbError&) {
        written = false;
    }
    pending_.clear();
    if (written)
        return;
    // A failing rollback must not replace LedgerEnded.
    if (open)
        ModGlobal::runPassingOver({[&] { cnn.RollbackTrans(); }});
    throw LedgerEnded{};
}

bool LedgerWriter::run(std::vector<core::Variant>& values)
{
    insert_.Parameters.resize(values.size());
    // The values are moved out, so a row cannot be run twice.
    for (std::size_t i = 0; i < values.size(); ++i)
        insert_.Parameters[i].Value = std::move(values[i]);
    long affected = 0;
    insert_.Execute(&affected);
    return affected > 0;
}
