/*
 * Picks line numbers for thanks by character, muteness and age.
 */
#include "rules/actions/thanks.h"

#include "rules/actions/talk_draws.h"
#include "world/person.h"

namespace dns {

int character_line(const person& p, int first) {
    const int c = p.cha();
    return first + (c >= 0 && c <= 2 ? c : 3);
}

int mute_or_babbling_line(const person& p, int babbling_age) {
    // Tested before age, so a mute child uses no draw.
    if (p.tags.contains(16)) return 2344;
    if (p.age() < babbling_age) return actions::draw({3, 2, 433, 498, 499});
    return -1;
}

}  // namespace dns
