#include "turn/vacant_offices.h"

#include "platform/log.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {

// The search for officials and the promotions come with their own work; until then the month ends here.
void addday3() {
    freeofficer.clear();
    dns::cjobnum();
    dns::cpjobnum();
    showtop();
    if (onskip)
        namedcall("showskip");
    else
        showmain();
    if (dns::flags["ontutor"] && dns::flags["tutor32"] && !dns::flags["tutor33"]) {
        platform::log("", "33");
        dns::flags.set("tutor33", true);
        showtip(dns::af.at("tutor33"), "");
    }
}

}  // namespace root
