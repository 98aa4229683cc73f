/*
 * Fixes the control's kind to TBarRep and adds items without requesting a check box.
 */
#include "toolbar/tbar_rep.h"

TBarRep::TBarRep(QWidget* parent) : ToolbarControl(toolbar::ToolbarKind::TBarRep, parent) {}

bool TBarRep::AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip)
{
    return addItem(BTag, BCaption, BToolTip, false);
}
