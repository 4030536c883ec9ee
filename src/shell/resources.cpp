#include "shell/resources.h"

#include <algorithm>
#include <climits>

#include "shell/screen_calls.h"
#include "platform/scale.h"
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

// The season art and the date line are not built yet: their refreshes are recorded.
void setmonth(int value) {
    dns::ints.set("month", value);
    screen_calls::record("refreshtime", {value});
}

int year() { return dns::ints["year"]; }

void setyear(int value) {
    dns::ints.set("year", value);
    screen_calls::record("refreshtime", {value});
}

int hp() { return dns::ints["hp"]; }

void sethp(int value) {
    dns::ints.set("hp", value);
    screen_calls::record("refreshhp", {value});
}

int getmaxhp() {
    const person* ruler = dns::find_person(dns::kingid());
    if (ruler == nullptr) return 10;
    const person& r = *ruler;
    int a = r.tags.contains(0) ? 15 : 10;
    // Each cut is truncated before the next, as single-precision products.
    constexpr std::pair<int, float> cuts[] = {{1, 1.1f}, {2, 0.7f}, {13, 0.8f}, {14, 0.8f}, {15, 0.8f}, {17, 0.5f}};
    for (const auto& [tag, factor] : cuts)
        if (r.tags.contains(tag)) a = scale_int(a, factor);
    return a;
}

}  // namespace root
