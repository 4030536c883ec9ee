#include "screens/court/debate.h"

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// The debate is not built yet: nobody is left to persuade and the proposal does not pass.
bool checkpro() {
    dns::ints.set("checkprotid", -1);
    screen_calls::record("checkpro");
    return false;
}

}  // namespace root
