// Builds the demo database file from demo/schema.sql and demo/data.sql:
//   brenvat-demo-db [output file]   (default: demo/brenvat-demo.db of the source tree)
#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"

#include "core/vb_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Must exist before arguments() is read, since Qt takes the argument list from the application
    // object.
    QCoreApplication app(argc, argv);
    const QString demo = QStringLiteral(BRENVAT_SOURCE_DIR "/demo");
    const QStringList args = app.arguments();
    const QString output = args.size() > 1 ? args[1] : demo + QStringLiteral("/brenvat-demo.db");
    QTextStream err(stderr);
    // A missing output skips the removal; one that can't be deleted ends the run before a
    // connection is opened.
    if (QFile::exists(output) && !QFile::remove(output)) {
        err << "cannot replace " << output << "\n";
        return 1;
    }
    try {
        ado::Connection cnn;
        cnn.Open(QStringLiteral("Provider=SQLite;Data Source=\"%1\";Create=Yes").arg(output));
        ado::createDemoDatabase(cnn, demo);
        cnn.Close();
    } catch (const core::VbError& e) {
        err << "demo database not built: " << e.description() << "\n";
        // cnn belongs to the try block, so it is already destroyed here, and a failed build leaves
        // no partial file behind.
        QFile::remove(output);
        return 1;
    }
    QTextStream(stdout) << output << "\n";
    return 0;
}
