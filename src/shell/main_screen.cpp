#include "shell/main_screen.h"

#include "shell/screen_calls.h"

namespace root {

// Until the main screen is built, preparing and showing it are recorded.
void premain() { screen_calls::record("premain"); }
void showmain() { screen_calls::record("showmain"); }

}  // namespace root
