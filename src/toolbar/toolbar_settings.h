#pragma once

#include "core/ole_color.h"

#include <QString>

namespace toolbar {

// The control-wide settings behind the public properties. Before a control is given its starting
// values (new instance or stored properties) everything is zero, empty or False.
struct ToolbarSettings {
    bool ShowCaptions = false;
    bool SoloTitulo = false;
    bool Horizontal = false;
    bool AutoOrientacion = false;
    float ItemHeight = 0;
    float ItemGap = 0;
    float TopOffset = 0;
    float GroupGap = 0;
    QString GroupBreakAfterTag;
    float IconSize = 0;
    int IconPx = 0;
    QString ImageFolder;
    bool DebugMode = false;
    QString ContextUserName;
    QString ContextDbName;
    bool EstiloVSCode = false;
    int Style = 0;
    core::OleColor NormalBackColor = 0;
    core::OleColor ActiveBackColor = 0;
    core::OleColor ActiveBarColor = 0;
    bool Enabled = false;
    bool ImpresoraCheckable = false;
    bool ImpresoraChecked = false;
    bool CompartirCheckable = false;
    bool CompartirChecked = false;
    bool MensajesVisible = false;
    bool MensajeEnabled = false;
};

} // namespace toolbar
