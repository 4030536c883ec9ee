/*
 * Gathers the position of each entry in gossips that the teller may pass on, then draws one at
 * random. An entry must be untold, suit the teller's character and age, and name only existing
 * people outside the excluded set. At least one of them must be at the teller's place. The
 * exclusions and the place are settled before the scan, and -1 comes back when nothing passes.
 */
#include "rules/world/gossip_choice.h"

#include <algorithm>
#include <vector>

#include "platform/random.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace dns {
namespace {

template <typename List>
bool listed(const List& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The people a teller never gossips about: its household, itself and its partner, and the ruler's family.
ordered_set<int> never_told_about(const person& teller) {
    ordered_set<int> out = getfami3(teller.id());
    out.add(teller.id());
    out.add(teller.par());
    const int king = kingid();
    out.add(king);
    if (const person* ruler = find_person(king)) {
        for (int c : ruler->cds) out.add(c);
        out.add(ruler->fa());
    }
    for (int w : getallwife()) out.add(w);
    return out;
}

}  // namespace

int regossip(int id) {
    person& teller = person_at(id);
    const ordered_set<int> excluded = never_told_about(teller);
    const bool insider = listed(hougongzongshipjob, teller.pjob()) || (teller.jobl() >= 1 && teller.jobl() <= 5);
    // A foreign courtier knows the gossip of its court's border province.
    if (teller.pjob() >= 80 && teller.pjob() <= 89) teller.lpos(20);
    if (teller.pjob() >= 90 && teller.pjob() <= 99) teller.lpos(30);
    const bool remembered = teller.lpos() != 0;
    const int place = remembered ? teller.lpos() : teller.pos();

    // A teller with a remembered place also counts people at a linked one: 8 takes in 30, and 2
    // takes in 20. The link is one-way, so a teller whose lpos is 20 matches only 20.
    auto at_place = [&](const person& p) {
        if (p.pos() == place) return true;
        return remembered && ((place == 8 && p.pos() == 30) || (place == 2 && p.pos() == 20));
    };

    std::vector<int> tellable;
    for (size_t i = 0; i < gossips.size(); ++i) {
        const gossiprecord& g = gossips[i];
        // People are named from element 2 on, so a shorter entry names nobody.
        if (g.size() < 3 || listed(didgossip, static_cast<int>(i))) continue;
        if (!gossip_kind_tellable(g[1], teller.cha(), teller.age())) continue;
        bool known = true, here = false, powerful = false;
        for (size_t k = 2; k < g.size() && known; ++k) {
            person* named = find_person(g[k]);
            if (!named || excluded.contains(g[k])) {
                known = false;
                break;
            }
            here = here || at_place(*named);
            powerful = powerful || named->ispowerful();
        }
        // Insiders tell only gossip that names someone powerful, and everyone else only gossip
        // that names no such person.
        if (!known || !here || powerful != insider) continue;
        if (g[1] == gossip_same_sex_kind &&
            (person_at(g[2]).sex() == teller.sex() || teller.ishougong()))
            continue;
        tellable.push_back(static_cast<int>(i));
    }
    if (tellable.empty()) return -1;
    return tellable[static_cast<size_t>(platform::rand_range(0, static_cast<int>(tellable.size())))];
}

}  // namespace dns
