/*
 * Builds one status window the first time it is asked for and hands that same window to later
 * callers, with its two centred labels and bar placed from twip sizes turned into pixels.
 */
#include "sending/frm_msg.h"

#include "sending/centred_label.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include <QPointer>
#include <QProgressBar>

namespace {

// QPointer goes null by itself when the window is destroyed, so isLoaded() then answers false and
// instance() builds a new one instead of returning a dangling reference.
QPointer<FrmMsg>& loaded()
{
    static QPointer<FrmMsg> window;
    return window;
}

} // namespace

FrmMsg& FrmMsg::instance()
{
    if (!loaded())
        loaded() = new FrmMsg();
    return *loaded();
}

bool FrmMsg::isLoaded()
{
    return !loaded().isNull();
}

FrmMsg::FrmMsg()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(QStringLiteral("FPT-Vinto"));
    resize(sys::twipsToPixelsX(6585), sys::twipsToPixelsY(2100));
    lbllinea1 =
        sending::centredLabel(this, "lbllinea1", QStringLiteral("..."), sys::twipsToPixels(120, 120, 6375, 255));
    lblArchivo =
        sending::centredLabel(this, "lblArchivo", QStringLiteral("..."), sys::twipsToPixels(120, 480, 6375, 255));
    pbTotal = new QProgressBar(this);
    pbTotal->setObjectName(QStringLiteral("pbTotal"));
    pbTotal->setGeometry(sys::twipsToPixels(120, 1080, 6375, 735));
    ui::styleForm(*this);
}
