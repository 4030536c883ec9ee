/*
 * Tests whether the ruler's favour for a consort has gone too far and, if so, lets officials draw
 * in turn until one of them stages a petition for the next month.
 */
#include "rules/justice/remonstrance.h"

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace dns {
namespace {

bool favoured_too_often(const person& c) {
    return c.sexnum() > 2 && c.par() == kingid() && c.pjob() != 1 && firstprincess() != -1 &&
           getallwife().size() > 2;
}

// Whether official, no friend of the consort, speaks up (a draw below chance).
bool speaks_up(int official, const person& c, float chance) {
    // Loyalty is tested first, so a friend of the consort uses up no random draw.
    return person_at(official).getloyalty(c.id()) <= 0 && platform::rand01() < chance;
}

void remonstrate(const person& c) {
    for (int censor : rejobtp(10, false, false)) {
        if (!speaks_up(censor, c, 0.1f)) continue;
        addtempapply(0, {26, censor, c.id()});
        return;
    }
    // Reached only when no censor spoke; the returns keep one call to a single petition.
    for (int post : minister) {
        const int holder = rejobp(post);
        if (holder == -1 || !speaks_up(holder, c, 0.2f)) continue;
        addtempapply(0, {26, holder, c.id()});
        return;
    }
}

}  // namespace

void checkflag9(person& c) {
    if (favoured_too_often(c)) remonstrate(c);
    c.addflag(mark::petitioned_against);
}

}  // namespace dns
