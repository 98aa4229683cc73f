/*
 * Loads Qt's Spanish base translation and installs it in the application.
 */
#include "platform/ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QTranslator* useSpanishQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    // Qt searches the latest translator first, so this one goes before those installed earlier.
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ui
