/*
 * Creates the toolbar as the UtilVinto kind and passes new items on to addItem.
 */
#include "toolbar/util_vinto.h"

UtilVinto::UtilVinto(QWidget* parent) : ToolbarControl(toolbar::ToolbarKind::UtilVinto, parent) {}

bool UtilVinto::AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable)
{
    return addItem(BTag, BCaption, BToolTip, bCheckable);
}
