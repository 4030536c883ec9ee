#include "screens/banquets/banquet_hall.h"

#include "shell/screen_calls.h"

namespace root {

void showparty0() { screen_calls::record("showparty0"); }

}  // namespace root
