/*
 * Small helpers that the audience's rules share: random draws over the platform's generator, and
 * lookups in the banquet state and person records that fall back to a default when there is
 * nothing to read.
 */
#include "rules/actions/talk_draws.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace actions {

int draw(const numbers& list) {
    if (list.empty()) throw game_error("audience: an empty list of lines");
    return list[static_cast<std::size_t>(platform::rand_range(0, static_cast<int>(list.size())))];
}

// rand_range leaves out its upper bound, hence the + 1: between(-14, -5) can return -5.
int between(int lo, int hi) { return platform::rand_range(lo, hi + 1); }

bool chance(float c) { return platform::rand01() < c; }

int party(std::size_t i, int fallback) { return i < dns::partycontent.size() ? dns::partycontent[i] : fallback; }

int actor(std::size_t i) { return i < dns::partype.size() ? dns::partype[i] : -1; }

int titlecode(int id) {
    // Ids below 1 are not looked up at all and give 0.
    const person* p = id >= 1 ? dns::find_person(id) : nullptr;
    return p ? p->rejobint(false) : 0;
}

bool close_to_ruler(person& p, int ruler) {
    // A partner counts from love 30, anyone else from 70.
    const int love = p.getlove(ruler);
    return love >= 70 || (love >= 30 && p.par() == ruler);
}

bool of_guests_family(const person& p) {
    const auto fami = dns::getfami1(party(2), true, true);
    return std::find(fami.begin(), fami.end(), p.id()) != fami.end();
}

}  // namespace actions
