#include "cashreport/frm_quillon.h"
#include "forms/form_services.h"
#include "session/process_wiring.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenvat"));
    QApplication::setApplicationVersion(QStringLiteral(BRENVAT_VERSION));
    session::prepareProcess();
    forms::installFormServices();
    // The main window is the start-up: its load opens the session, and closing it ends the program.
    FrmQuillon window;
    window.Form_Load();
    window.show();
    return app.exec();
}
