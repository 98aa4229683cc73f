#pragma once

namespace toolbar {

// The two toolbar controls share one implementation; this says which one an instance is.
enum class ToolbarKind { TBarRep, UtilVinto };

} // namespace toolbar
