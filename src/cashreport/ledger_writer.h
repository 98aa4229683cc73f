#pragma once

#include "platform/ado/command.h"

#include "core/variant.h"

#include <QString>

#include <vector>

class DB_Dll;

// Writes the rows of one ledger fill with a statement prepared once and values bound. Movement rows wait in
// memory and go to the database a batch at a time, each batch in a short transaction of its own, so that no
// transaction stays open while the fill asks the user anything and other stations' writes never wait long.
// A write that fails or changes no row rolls its batch back and throws LedgerEnded.
class LedgerWriter {
public:
    static constexpr std::size_t BatchRows = 2000;

    LedgerWriter(DB_Dll& db, const QString& insertSql);

    // Queued; written when the batch is full or at flush().
    void add(std::vector<core::Variant> values);
    // Written at once, on its own.
    void write(std::vector<core::Variant> values);
    void flush();

private:
    // False when no row was written; a provider error raises.
    bool run(std::vector<core::Variant>& values);

    DB_Dll& db_;
    ado::Command insert_;
    std::vector<std::vector<core::Variant>> pending_;
};
