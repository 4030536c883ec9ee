/*
 * Decides whether a summoned person attacks the ruler and picks the line they speak. A summons
 * without an attack returns an empty result and writes nothing; an attack writes the same record
 * for both. The line pickers change neither person, but the greeting may use up random draws, so
 * calling it again can give another line.
 */
#include "rules/actions/summons.h"

#include <vector>

#include "rules/actions/talk_draws.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace actions {
namespace {

// A disloyal grown official of the outer court strikes at the ruler one time in ten.
bool attacks(person& p, int ruler) {
    // The chance stands last, so a draw is spent only on someone who meets all the other
    // conditions.
    return p.getloyalty(ruler) < 0 && !p.ishougong() && !p.bahu() && p.age() >= 15 && chance(0.1f);
}

}  // namespace

summons_result summon(int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    if (!attacks(p, ruler.id())) return {};
    int type = 413;
    // With ocex2 set the attack stays type 413. Otherwise one in five becomes 411 and tags the
    // ruler with 17, so a qualifying summons has a 2% chance of 411 and 8% of 412.
    if (!dns::flags["ocex2"]) {
        if (chance(0.2f)) {
            type = 411;
            ruler.addtag(17);
        } else {
            type = 412;
        }
    }
    const std::vector<int> record{type, p.rejobint(false), p.id(), ruler.id()};
    ruler.addhistory(record);
    p.addhistory(record);
    return {true, type};
}

// The first matching rule wins, so the order matters: kin are answered before loyalty is looked
// at, and a disloyal person gets the hostile line even with love above 69.
int greeting_line(int pid, bool at_banquet) {
    person& p = dns::person_at(pid);
    const int ruler = dns::kingid();
    if (p.tags.contains(16)) return 1107;
    if (p.age() < 4) return draw({3, 2, 433, 498, 499});
    if (p.mo() != -1 && p.mo() == ruler) {
        numbers list = p.age() < 16 ? numbers{64, 65, 66, 510, 511, 512, 514, 519, 520, 521}
                                    : numbers{1109, 1110, 1111, 509};
        // A living father adds one more line to the draw, making 11 for the young and 5 for the
        // grown.
        if (dns::checklive(p.fa())) list.push_back(513);
        return draw(list);
    }
    if (p.isgson()) return draw(p.age() < 16 ? numbers{519, 520, 521, 522, 516, 517, 518} : numbers{522, 524, 525});
    if (p.isggson()) return draw(p.age() < 16 ? numbers{523, 526, 527, 528} : numbers{523, 526, 527});
    if (p.tags.contains(17) && chance(0.2f)) return 497;
    if (p.getloyalty(ruler) < 0) return of(p, by_character<int>{438, 439, 440, 441});
    const int love = p.getlove(ruler);
    const bool partner = p.par() != -1 && p.par() == ruler;
    if (at_banquet && party(0) == 11 && (love > 69 || partner) && of_guests_family(p)) return 123;
    if (p.bahu() && love > 69) return of(p, by_character<int>{2223, 2224, 2225, 2226});
    // The ruler's partner needs less love: at 45 a partner gets a loving line, while anyone else
    // falls through to the plain ones.
    if (love > 69 || (love > 29 && partner)) {
        if (p.flags.contains(5)) return of(p, by_character<int>{2227, 2228, 2229, 2230});
        return of(p, by_character<int>{2231, 2232, 2233, 2234});
    }
    if (p.job() == 9 && chance(0.7f)) return 2371;
    return draw({84, 85, 389});
}

int attack_line(int pid) {
    person& p = dns::person_at(pid);
    if (p.tags.contains(16)) return 476;
    if (p.getlove(dns::kingid()) >= 70) return of(p, by_character<int>{481, 482, 483, 484});
    return of(p, by_character<int>{477, 478, 479, 480});
}

}  // namespace actions
