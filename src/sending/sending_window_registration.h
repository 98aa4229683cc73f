#pragma once

class FrmEnviar;

namespace sending {

// The process-wide send window, created on first use and kept to the end of the process.
FrmEnviar& frmEnviar();

// Makes the report run open this send window (output::setSendingWindowFactory). The program calls it
// once at start-up.
void registerSendingWindow();

} // namespace sending
