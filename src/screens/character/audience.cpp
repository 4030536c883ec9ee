#include "screens/character/audience.h"

#include "shell/screen_calls.h"

namespace root {

void refreshtofacebt() { screen_calls::record("refreshtofacebt"); }

}  // namespace root
