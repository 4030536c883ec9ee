#include "shell/resources.h"

#include <algorithm>
#include <climits>

#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {
namespace {
constexpr long long money_cap = 2000000000;
}

long long money() { return dns::ints["money"]; }

void setmoney(long long value) {
    const int old = dns::ints["money"];
    const int stored = static_cast<int>(std::clamp<long long>(value, INT_MIN, money_cap));
    dns::ints.set("money", stored);
    // The top bar is not built yet: the refresh (0 a fall, 1 a rise) is recorded for it.
    if (stored < old)
        screen_calls::record("refreshmoney", {0});
    else if (stored > old)
        screen_calls::record("refreshmoney", {1});
}

int month() { return dns::ints["month"]; }

// The season art, the date line and the action-point figure are not built yet: their refreshes are recorded.
void setmonth(int value) {
    dns::ints.set("month", value);
    screen_calls::record("refreshtime", {value});
}

int hp() { return dns::ints["hp"]; }

void sethp(int value) {
    dns::ints.set("hp", value);
    screen_calls::record("refreshhp", {value});
}

// The base allowance only (15 for a ruler with tag 0, else 10); the trait factors come with the top bar.
int getmaxhp() {
    const person* ruler = dns::find_person(dns::kingid());
    return ruler && ruler->tags.contains(0) ? 15 : 10;
}

}  // namespace root
