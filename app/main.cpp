#include "forms/form_services.h"
#include "session/process_wiring.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenvat"));
    QApplication::setApplicationVersion(QStringLiteral(BRENVAT_VERSION));
    session::prepareProcess();
    forms::installFormServices();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reportes de Caja"));
    window.show();
    return app.exec();
}
