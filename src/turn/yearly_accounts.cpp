// The realm's accounts at the first month flow of every year: income paid, tribute years counted down, expenses
// paid, and an empty treasury ends the reign.
#include <string>

#include "shell/dialog_variants.h"
#include "shell/resources.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"

namespace root {
namespace {

// A tribute whose last year was just paid is ended; its amount was still in this year's totals.
void count_down_tribute(const std::string& prefix) {
    for (int k = 0; k < 2; ++k) {
        const std::string key = prefix + std::to_string(k);
        if (dns::ints[key + "time"] >= 1) {
            dns::ints.set(key + "time", dns::ints[key + "time"] - 1);
            if (dns::ints[key + "time"] == 0) dns::ints.set(key + "m", 0);
        }
    }
}

}  // namespace

void showyearmoney() { showenterwithrect(dns::af.at("yearin") + "\n\n" + dns::helps["yearin"], "showyearmoney1"); }

void showyearmoney1() {
    setmoney(money() + dns::ints["yearin"]);
    count_down_tribute("rkingdom");
    showenterwithrect(dns::af.at("yearout") + "\n\n" + dns::helps["yearout"], "showyearmoney2");
}

void showyearmoney2() {
    const long long out = dns::ints["yearout"];
    // The yearly expenses never take the treasury below zero.
    setmoney(money() >= out ? money() - out : 0);
    count_down_tribute("kingdom");
    if (money() < 1) {
        dns::addevent({51});
        if (person* r = dns::find_person(dns::kingid())) r->addhistory({451});
    }
    shownext2();
}

}  // namespace root
