/*
 * Builds a status bar of fixed-width panels and finds them by position or key. The constructor
 * creates the panels as children of the bar, so Qt deletes them with it, and both lookups return
 * references into the same array or throw core::VbError. widenToTexts measures the texts as they
 * are when it is called, so it belongs after the texts are set.
 */
#include "session/status_bar.h"

#include "platform/sys/screen_metrics.h"

#include "core/text.h"
#include "core/vb_error.h"

namespace {

constexpr long ErrIndexOutOfBounds = 35600;
constexpr long ErrElementNotFound = 35601;

} // namespace

StatusBarPanel::StatusBarPanel(QString key, QWidget* parent) : QLabel(parent), key_(std::move(key))
{
    setObjectName(key_);
}

void StatusBarPanel::setWidthTwips(int twips)
{
    // A negative width becomes 0, so widthTwips() never reports less than that.
    widthTwips_ = qMax(0, twips);
    setFixedWidth(sys::twipsToPixelsX(widthTwips_));
}

StatusBarPanels::StatusBarPanels(QWidget* parent) : QStatusBar(parent)
{
    static const std::array<QString, PanelCount> keys = {
        QStringLiteral("MENSAJE"),
        QStringLiteral("SERVER"),
        QStringLiteral("USUARIO"),
        QStringLiteral("BASEDEDATOS"),
        QStringLiteral("CAJA"),
        QStringLiteral("VERSION"),
        QString(),
    };
    for (int i = 0; i < PanelCount; ++i) {
        panels_[i] = new StatusBarPanel(keys[i], this);
        addPermanentWidget(panels_[i]);
    }
}

StatusBarPanel& StatusBarPanels::panel(int position)
{
    // Positions count from 1 and the array from 0: position 7 reads panels_[6], while 0 and 8
    // throw.
    if (position < 1 || position > PanelCount)
        throw core::VbError(ErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return *panels_[position - 1];
}

StatusBarPanel& StatusBarPanels::panel(const QString& key)
{
    for (StatusBarPanel* p : panels_) {
        // The spare panel's empty key is skipped, so an empty search key throws and that panel is
        // reached only by position.
        if (!p->key().isEmpty() && core::equalsNoCase(p->key(), key))
            return *p;
    }
    throw core::VbError(ErrElementNotFound, QStringLiteral("Element not found"));
}

void StatusBarPanels::widenToTexts()
{
    StatusBarPanel& spare = *panels_[PanelCount - 1];
    for (StatusBarPanel* p : panels_) {
        const int wanted = p->sizeHint().width();
        if (p != &spare && !p->text().isEmpty() && wanted > p->width())
            p->setWidthTwips(sys::pixelsToTwipsX(wanted));
    }
    // The spare panel gives way to the others and to the gaps between panels.
    spare.setMinimumWidth(0);
    // An earlier setFixedWidth pinned both limits, so both must be released before the panel can
    // shrink or grow.
    spare.setMaximumWidth(QWIDGETSIZE_MAX);
    spare.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}
