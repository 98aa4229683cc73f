#pragma once

namespace session {

// Connects the layers for this process: the database providers of Osmirel.INI, the printing object's
// connection, the server clock, the login window and the browser that opens web links. Called once before the
// main window (and by every window test's fixture); calling it again reads Osmirel.INI afresh.
void prepareProcess();

} // namespace session
