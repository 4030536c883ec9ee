#pragma once
// Skip mode's hand on the one-button panels: a wait that closes a panel and goes on as its answer would.
#include <string>

#include "platform/clock.h"
#include "platform/ui/view.h"

namespace root {

// After 3 seconds: hides panel (when it still exists), then sends func without argument when func is not empty.
platform::routine skipenter(platform::ui::view_ref panel, std::string func);

}  // namespace root
