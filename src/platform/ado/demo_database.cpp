/*
 * Runs SQL script files through a connection. The two demo scripts share one transaction, schema
 * before data, so a failure in either rolls both back.
 */
#include "platform/ado/demo_database.h"

#include "core/vb_error.h"

#include <QDir>
#include <QFile>

namespace ado {

void executeScriptFile(Connection& cnn, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::VbError(53, QStringLiteral("File not found: %1").arg(path));
    cnn.Execute(QString::fromUtf8(file.readAll()));
}

void createDemoDatabase(Connection& cnn, const QString& demoFolder)
{
    const QDir dir(demoFolder);
    cnn.BeginTrans();
    try {
        executeScriptFile(cnn, dir.filePath(QStringLiteral("schema.sql")));
        executeScriptFile(cnn, dir.filePath(QStringLiteral("data.sql")));
    } catch (...) {
        // A missing data.sql also lands here, after the schema has run; the bare throw then passes
        // on the first error.
        cnn.RollbackTrans();
        throw;
    }
    cnn.CommitTrans();
}

} // namespace ado
