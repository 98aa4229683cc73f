#pragma once

#include "toolbar/toolbar_control.h"

// The report toolbar: 19 fixed item slots; its click names the item's caption. A window hosts it by
// naming it, loading its stored design and connecting its events:
//   TBarRep1 = new TBarRep(this); TBarRep1->setObjectName(QStringLiteral("TBarRep1"));
//   TBarRep1->loadDesign(QStringLiteral("FrmQuillon"));
//   connect(TBarRep1, &TBarRep::click, this, &FrmQuillon::TBarRep1_click);
class TBarRep : public toolbar::ToolbarControl {
    Q_OBJECT

public:
    explicit TBarRep(QWidget* parent = nullptr);

    bool AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip = {});

    using ToolbarProperties::LetMensajeEnabled;
    using ToolbarProperties::LetMensajesVisible;
    using ToolbarProperties::MensajeEnabled;
    using ToolbarProperties::MensajesVisible;
};
