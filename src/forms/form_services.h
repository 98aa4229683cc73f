#pragma once

namespace forms {

// Puts the form services in place for the process: every window styled through ui::styleForm takes
// the theme (flat, configured style) and the window fonts of installWindowFonts. The program and window
// tests call it once.
// The process-wide progress window is Dll_Display.
void installFormServices();

} // namespace forms
