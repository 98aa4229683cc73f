/*
 * Gives a window its icon and passes the toolbar setting on to its child controls. The work is
 * queued as steps for runPassingOver, with the icon sources tried in order of preference and event
 * processing placed last.
 */
#include "session/window_icon.h"

#include "session/file_copy.h"
#include "session/pass_over.h"

#include "state/session_state.h"

#include "core/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QWidget>

namespace ModGlobal {

namespace {

const QString IconResource = QStringLiteral(":/ICONTARVANE");
const QString IconFile = QStringLiteral("tarvane.ico");

void setIconFrom(QWidget& window, const QString& path)
{
    const QIcon icon(path);
    // A null icon is not applied, so the window keeps the one it had.
    if (!icon.isNull())
        window.setWindowIcon(icon);
}

// Only a control that declares the property takes it: nothing is added to one that does not.
void setStyleBar(QWidget& window, const QString& controlName)
{
    // The search covers nested children too and yields null when the window has no such control,
    // which is then skipped.
    QObject* control = window.findChild<QObject*>(controlName);
    if (control && control->metaObject()->indexOfProperty("StyleBar") >= 0)
        control->setProperty("StyleBar", gFlatToolbars);
}

} // namespace

void AsignaIconoForm(QWidget& Ventana)
{
    std::vector<core::Step> steps = {
        [&] {
            if (QFile::exists(IconResource))
                setIconFrom(Ventana, IconResource);
        },
        [&] {
            const QString file = QDir::current().filePath(IconFile);
            // Qt sets this attribute when setWindowIcon is called, so the file is used only if the
            // resource gave no icon and the window had none of its own before.
            if (!Ventana.testAttribute(Qt::WA_SetWindowIcon) && ExisteArchivo(file))
                setIconFrom(Ventana, file);
        },
    };
    if (!core::equalsNoCase(Ventana.objectName(), u"FRMMDI")) {
        for (const char16_t* name : {u"UtilVinto1", u"TBarRep1", u"Util0011"})
            steps.push_back([&, name] { setStyleBar(Ventana, QString::fromUtf16(name)); });
    }
    // Clicks and key presses stay queued, so no user action can start in the middle of this call.
    steps.push_back([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    runPassingOver(steps);
}

} // namespace ModGlobal
