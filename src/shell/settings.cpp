#include "shell/settings.h"

#include "shell/screen_calls.h"

namespace root {

// Until the settings panel is built, preparing it is recorded.
void preconfig() { screen_calls::record("preconfig"); }

}  // namespace root
