#include "shell/resources.h"

#include <algorithm>
#include <climits>

#include "shell/screen_calls.h"
#include "world/dns.h"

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

}  // namespace root
