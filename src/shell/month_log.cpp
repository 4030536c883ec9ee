#include "shell/month_log.h"

#include "shell/namedcall.h"
#include "shell/screen_calls.h"
#include "turn/month_flow.h"

namespace root {

// The viewer is not built yet: it closes at once and the month flow goes on.
void showalllog0() {
    screen_calls::record("showalllog0");
    addday1();
}

void register_month_log_calls() {
    register_call("showalllog0", [](const callarg&) { showalllog0(); });
}

}  // namespace root
