#include "screens/character/demotion.h"

#include "shell/screen_calls.h"

namespace root {

// Recorded until the character panel is built.
void downjob(int pid, bool ask, int downnum) { screen_calls::record("downjob", {pid, ask ? 1 : 0, downnum}); }

}  // namespace root
