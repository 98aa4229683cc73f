/*
 * Puts a startup status text on the splash window and the main window, found among the top-level
 * windows by object name without regard to case. A window that does not exist is passed over, and
 * a blank text becomes "...".
 */
#include "forms/form_theme.h"

#include "core/text.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace ModGlobal {

void MuestraEstadoInicio(const QString& texto, bool procesarEventos)
{
    QString text = core::trim(texto);
    if (text.isEmpty())
        text = QStringLiteral("...");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName().toLower();
        if (name == u"frmsplash") {
            window->setWindowTitle(QStringLiteral("KORVA GESTION - ") + text);
            if (auto* version = window->findChild<QLabel*>(QStringLiteral("lblVersion"))) {
                version->setText(text);
                version->setVisible(true);
                // repaint draws at once, so the text appears even while startup keeps the event
                // loop from running.
                version->repaint();
            }
            window->repaint();
        } else if (name == u"frmmdi") {
            if (auto* caption = window->findChild<QLabel*>(QStringLiteral("LblDescBotonera"))) {
                caption->setText(text);
                caption->repaint();
            }
        }
    }
    if (procesarEventos)
        QCoreApplication::processEvents();
}

} // namespace ModGlobal
