// Puts the demo database, Osmirel.INI and BASES.TXT into the data folder of the program beside this tool,
// each only when missing:   brenvat-demo-files
#include "brenvat_app.h"

#include "core/vb_error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brenvat"));
    try {
        const QStringList written = brenvat::prepareDemoFiles(QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
        QTextStream out(stdout);
        for (const QString& path : written)
            out << path << "\n";
    } catch (const core::VbError& e) {
        QTextStream(stderr) << "demo files not made: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
