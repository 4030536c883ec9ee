#include "shell/topbar.h"

#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {

// The top bar is not built yet: the redraw is recorded, for the ruler it would show.
void refreshface() {
    const int ruler = dns::kingid();
    if (dns::find_person(ruler)) screen_calls::record("refreshface", {ruler});
}

// Until the top bar is built, building it is recorded.
void showtop() { screen_calls::record("showtop"); }

}  // namespace root
