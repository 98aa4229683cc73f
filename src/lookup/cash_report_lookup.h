#pragma once

namespace lookup {

// Registers the shared lookup engine with the cash report window for the rest of the process.
void registerCashReportLookup();

} // namespace lookup
