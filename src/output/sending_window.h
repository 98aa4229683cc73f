#pragma once

#include "forms/dll_texto.h"

#include <QString>

#include <functional>
#include <utility>

namespace output {

// What the report run uses of the sending window, which lives in a higher layer and registers itself at
// start-up. The object stands for the window's process-wide instance: its public variables live across
// openings, and the window loads when a caller first touches its controls.
class SendingWindow {
public:
    virtual ~SendingWindow() = default;

    // Public variables; setting them does not load the window, so its load sees them.
    virtual void setMostrarAntes(bool value) = 0;
    virtual void setArchivoWeb(const QString& value) = 0;
    virtual void setTC(const QString& value) = 0;
    virtual void setIdcomprobante(const QString& value) = 0;
    virtual void setCuenta(const QString& value) = 0;
    virtual void setArchAdjunto(const QString& value) = 0;

    // The single-line boxes of the control array txtfields, for Dll_Texto::ClsID; loads the window.
    virtual Dll_Texto::Textos txtfields() = 0;
    // Any element of txtfields by its index, the multi-line message box (3) included; loads the window.
    virtual void setTxtfieldText(int index, const QString& text) = 0;
    virtual void setTxtfieldHeight(int index, int twips) = 0;
    virtual void setTxtAttach(const QString& paths) = 0;
    virtual void setWebBrowser1Visible(bool visible) = 0;
    // The "ENVIO AUTOMATICO" check box: 1 ticked, 0 not.
    virtual void setChkAutomatico(int value) = 0;
    virtual void setCaption(const QString& caption) = 0;

    // Returns once the window has unloaded.
    virtual void showModal() = 0;
    virtual void showModeless() = 0;
    // The send button's action; returns when the send is over.
    virtual void cmdSend_Click() = 0;
    virtual void unload() = 0;
};

// Gives the process-wide sending window; an empty factory means there is none.
using SendingWindowFactory = std::function<SendingWindow&()>;

inline SendingWindowFactory& sendingWindowFactory()
{
    static SendingWindowFactory factory;
    return factory;
}

inline void setSendingWindowFactory(SendingWindowFactory factory)
{
    sendingWindowFactory() = std::move(factory);
}

} // namespace output
