/*
 * Carries the flow from the month's save to the examination or the vacant offices. A failure while
 * addday1 prepares the month is reported and the events are still shown, so the chain does not
 * stop there.
 */
#include "turn/month_flow.h"

#include <exception>
#include <string>

#include "online/error_log.h"
#include "platform/log.h"
#include "shell/resources.h"
#include "turn/event_screen.h"
#include "turn/examination.h"
#include "turn/vacant_offices.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {

void addday1() {
    platform::log("", "addday1");
    month_flow_running = true;
    try {
        dns::cliveperson(true);
        sethp(getmaxhp());
    } catch (const std::exception& e) {
        posterr(std::string("addday1") + e.what());
    } catch (...) {
        posterr("addday1");
    }
    showevent();
}

void addday2() {
    platform::log("", "addday2");
    if (month() == 4 && dns::flags["pro0"]) {
        // The decree sets the counter to 0, so the first April after it already holds an examination.
        const int left = dns::ints["kejutime"] - 1;
        dns::ints.set("kejutime", left);
        if (left < 1) {
            // Counting restarts at 3, so the next Aprils leave 2, 1 and 0, and the third holds the
            // examination.
            dns::ints.set("kejutime", 3);
            showkeju();
            // addday3 is not called here, as the examination's screen continues the flow.
            return;
        }
    }
    addday3();
}

}  // namespace root
