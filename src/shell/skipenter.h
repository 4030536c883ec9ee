#pragma once
// Skip mode's hand on the one-button panels: a wait that closes a panel and goes on as its answer would.
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/ui/view.h"

namespace root {

// After 3 seconds: hides panel (when it still exists and still_shown, when given, answers true: a panel opened
// again since shows a newer text), then sends func without argument when func is not empty.
platform::routine skipenter(platform::ui::view_ref panel, std::string func, std::function<bool()> still_shown = {});

}  // namespace root
