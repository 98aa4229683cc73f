#include "sending/sending_window_registration.h"

#include "sending/frm_enviar.h"

#include "output/sending_window.h"

namespace sending {

FrmEnviar& frmEnviar()
{
    // Never destroyed: its controls must not outlive the application object at the end of the process.
    static auto* window = new FrmEnviar;
    return *window;
}

void registerSendingWindow()
{
    output::setSendingWindowFactory([]() -> output::SendingWindow& { return frmEnviar(); });
}

} // namespace sending
