// Any bytes as a saved report document: read, then laid out with the tables it holds.
#include "platform/report/saved_document.h"

#include "core/vb_error.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Answers every query with the document's tables in turn, so that the layout meets whatever rows the
// file holds, whatever statement it recorded them for.
class DocumentTables : public report::DataProvider {
public:
    explicit DocumentTables(const std::vector<report::RecordedQuery>& queries) : queries_(queries) {}
    report::DataTable query(const QString&, const std::vector<core::Variant>&) override
    {
        if (queries_.empty())
            return {};
        return queries_[next_++ % queries_.size()].table;
    }

private:
    const std::vector<report::RecordedQuery>& queries_;
    size_t next_ = 0;
};

QString documentPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("fuzz.rpt"));
}

} // namespace

// The system's font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the application would tear down fonts after Qt's thread storage is gone.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(documentPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    try {
        report::SavedDocument saved = report::readSavedDocument(file.fileName());
        DocumentTables tables(saved.queries);
        (void)saved.report.run(tables);
    } catch (const core::VbError&) {
        // Refusing a damaged document, definition or value is the expected answer.
    }
    return 0;
}
