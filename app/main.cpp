/*
 * Sets up the Qt application, then holds the report window from brenvat::start() for as long as
 * the event loop runs.
 */
#include "brenvat_app.h"

#include "cashreport/frm_quillon.h"
#include "platform/ui/qt_texts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenvat"));
    QApplication::setApplicationVersion(QStringLiteral(BRENVAT_VERSION));
    ui::useSpanishQtTexts(app);
    const std::unique_ptr<FrmQuillon> window = brenvat::start();
    return app.exec();
}
