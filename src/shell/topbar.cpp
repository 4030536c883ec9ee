#include "shell/topbar.h"

#include "shell/screen_calls.h"

namespace root {

// The top bar is not built yet: the request is recorded.
void refreshface() { screen_calls::record("refreshface"); }

}  // namespace root
