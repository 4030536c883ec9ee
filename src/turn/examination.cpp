#include "turn/examination.h"

#include "shell/screen_calls.h"
#include "turn/vacant_offices.h"
#include "world/dns.h"

namespace root {

// The examination screen is not built yet: it is recorded and closes at once.
void showkeju() {
    screen_calls::record("showkeju");
    dns::ongame = true;
    addday3();
}

}  // namespace root
