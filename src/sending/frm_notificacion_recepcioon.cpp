/*
 * Keeps one small notice that callers reach through instance() and whose labels and bar they set
 * directly. The constructor fills in the starting texts and a bar at zero without showing the
 * window. Closing it destroys it, so the next instance() call starts from those texts again.
 */
#include "sending/frm_notificacion_recepcioon.h"

#include "sending/centred_label.h"

#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"

#include <QPointer>
#include <QProgressBar>

namespace {

// A QPointer rather than a plain pointer, since the notice deletes itself on close and this must
// then read as null.
QPointer<FrmNotificacionRecepcioon>& loaded()
{
    static QPointer<FrmNotificacionRecepcioon> notice;
    return notice;
}

} // namespace

FrmNotificacionRecepcioon& FrmNotificacionRecepcioon::instance()
{
    if (!loaded())
        loaded() = new FrmNotificacionRecepcioon();
    return *loaded();
}

bool FrmNotificacionRecepcioon::isLoaded()
{
    return !loaded().isNull();
}

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon()
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FrmNotificacionRecepcioon"));
    // A reference taken from instance() must not be kept past a close; ask for the notice again
    // instead.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Recepcionando..."));
    resize(sys::twipsToPixelsX(6285), sys::twipsToPixelsY(1830));
    LblTitulo = sending::centredLabel(this, "LblTitulo", QStringLiteral("Recepcionando información de Puntos de Venta"),
                                      sys::twipsToPixels(0, 0, 6255, 255));
    LblInfo = sending::centredLabel(this, "LblInfo", QStringLiteral("..."), sys::twipsToPixels(0, 360, 6255, 495));
    LblProgreso =
        sending::centredLabel(this, "LblProgreso", QStringLiteral("."), sys::twipsToPixels(0, 960, 6255, 255));
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(sys::twipsToPixels(0, 1200, 6255, 615));
    // The bar works in percent: callers scale byte counts to 0 to 100 first, as QProgressBar
    // ignores a value outside its range.
    pb->setRange(0, 100);
    pb->setValue(0);
    ui::styleForm(*this);
}
