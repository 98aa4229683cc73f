#pragma once

#include "toolbar/toolbar_control.h"

// The report toolbar: 19 fixed item slots; its click names the item's caption.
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
