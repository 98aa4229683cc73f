#pragma once

namespace output {

// Registers the report output with the cash report window for the rest of the process.
void registerCashReportOutput();

} // namespace output
