#pragma once

#include "platform/report/report.h"

namespace report {

// One query of a run and the rows it gave.
struct RecordedQuery {
    QString sql;
    std::vector<core::Variant> parameters;
    DataTable table;
};

// Passes queries on and keeps their answers, for a saved document.
class RecordingProvider : public DataProvider {
public:
    explicit RecordingProvider(DataProvider& inner) : inner_(inner) {}
    DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override;
    const std::vector<RecordedQuery>& queries() const { return queries_; }

private:
    DataProvider& inner_;
    std::vector<RecordedQuery> queries_;
};

// Answers from a saved document, so it lays out again without a database. A query the document
// did not record is a DataError.
class ReplayProvider : public DataProvider {
public:
    explicit ReplayProvider(std::vector<RecordedQuery> queries) : queries_(std::move(queries)) {}
    DataTable query(const QString& sql, const std::vector<core::Variant>& parameters) override;

private:
    std::vector<RecordedQuery> queries_;
};

// The saved document: the definition as read, the settings of the run (formula values, selection,
// sort) and the data it used. An XML file with a versioned root <brenvat-document version="1">.
void writeSavedDocument(const Report& report, const std::vector<RecordedQuery>& queries, const QString& path);

struct SavedDocument {
    Report report;
    std::vector<RecordedQuery> queries;
};

// Throws VbError DefinitionError for a file that is not a saved document of a version this
// program reads.
SavedDocument readSavedDocument(const QString& path);

// True when the file starts as a saved document does (so callers can tell it from a definition).
bool isSavedDocument(const QString& path);

} // namespace report
