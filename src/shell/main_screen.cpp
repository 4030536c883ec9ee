#include "shell/main_screen.h"

#include "shell/screen_calls.h"

namespace root {

// The main screen is not built yet: its requests are recorded.
void premain() { screen_calls::record("premain"); }
void dismain() { screen_calls::record("dismain"); }
void showmain() { screen_calls::record("showmain"); }

}  // namespace root
