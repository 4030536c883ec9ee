#include "online/pills.h"

#include "shell/screen_calls.h"

namespace online {

void use_pill(pill_use use) { screen_calls::record("usedan0", {use.id, use.type}, {use.then}); }

}  // namespace online
