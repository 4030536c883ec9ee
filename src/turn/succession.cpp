#include "turn/succession.h"

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// The succession screens are not built yet: the notice and its callback are recorded.
void kingdead() {
    dns::ongame = false;
    screen_calls::record("kingdead", {}, {"kingdeadt0", "kingdead1"});
}

}  // namespace root
