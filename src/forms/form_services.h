#pragma once

namespace forms {

// Puts the form services in place for the process: every window styled through ui::styleForm takes
// the theme (flat, configured style), and "Segoe UI", the suite's window font, is drawn with the bundled
// DejaVu Sans so texts measure the same on every machine. The program and window tests call it once.
// The process-wide progress window is Dll_Display.
void installFormServices();

} // namespace forms
