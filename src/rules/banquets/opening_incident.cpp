/*
 * Draws at most one incident for an attended banquet and casts it from the guest list.
 * open_attended resets the shared banquet state and has the guests invited before draw runs,
 * because the set-up functions search dns::partyp. Each of them leaves its code in dns::partyevent
 * and its actors, in a fixed order, in dns::partype; if a search fails the code stays -1, except
 * for code 0, which can stand without an actor. The actors leave the guest list last, once no
 * search needs it.
 */
#include "rules/banquets/opening_incident.h"

#include <algorithm>
#include <array>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/guests.h"
#include "rules/banquets/incidents.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace banquet {
namespace {

bool below(float p) { return platform::rand01() < p; }

bool in_couple(int id) {
    // The spouses stand at places 2 and 3; the size is tested first because the content of other
    // kinds may be shorter.
    const auto& c = dns::partycontent;
    return c.size() > 3 && c[0] == 7 && (c[2] == id || c[3] == id);
}

// E: the first guest not excluded who has shared the ruler's bed and wins a draw below 0.1; a further draw below
// 0.3 brings E in as the next actor.
void maybe_bedfellow(const std::vector<int>& excluded) {
    for (int id : dns::partyp) {
        if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
        // The first guest to win the 0.1 draw ends the search even if the second draw fails, so a
        // sole candidate comes in with 0.1 x 0.3 = 0.03. E is appended, so callers must place
        // their own actors first.
        if (!dns::person_at(id).flags.contains(mark::shared_bed) || !below(0.1f)) continue;
        if (below(0.3f)) dns::partype.push_back(id);
        return;
    }
}

void set_up_0(int ruler) {
    // Code 0 stands even when no guest wins the draw below, and plot_story holds back while it
    // does. A partyevent0time of 1 or more takes it back to -1.
    dns::partyevent = 0;
    if (dns::ints["partyevent0time"] >= 1) {
        dns::partyevent = -1;
        return;
    }
    for (int id : dns::partyp) {
        person& g = dns::person_at(id);
        if ((g.getlove(ruler) > 60 || g.getloyalty(ruler) >= 76) && g.age() >= 16 && below(0.1f)) {
            dns::partype.push_back(id);
            return;
        }
    }
}

void set_up_3() {
    dns::creatpartyevent(3);
    // Without its actors creatpartyevent leaves the code unchanged, and places 0 and 1 read below
    // would be missing.
    if (dns::partyevent != 3) return;
    maybe_bedfellow({checked_at(dns::partype, 0, "actor A"), checked_at(dns::partype, 1, "actor B")});
}

bool may_be_presented(person& g, int ruler) {
    // The draw stands last, so it is made just for guests who pass all the other tests and lack
    // tag 3, which makes it certain.
    return g.sex() == 3 && !g.flags.contains(mark::met_ruler) && g.canmarry(true) && g.checkcanlove(ruler, false) && g.age() <= 35 &&
           !g.checkpreg(true) && (g.tags.contains(3) || below(0.1f));
}

void set_up_4(int ruler) {
    for (int id : dns::partyp) {
        person& g = dns::person_at(id);
        // The couple is passed over only after the draw, as the test runs in this order.
        if (!may_be_presented(g, ruler) || in_couple(id)) continue;
        dns::partype.push_back(id);
        dns::partyevent = 4;
        maybe_bedfellow({});
        return;
    }
}

void set_up_5() {
    for (int id : dns::partyp) {
        person& g = dns::person_at(id);
        if (g.sex() != 3 || g.job() < 6 || g.job() > 8 || !g.canmarry(true) || g.age() > 35 || in_couple(id)) continue;
        dns::partype.push_back(id);
        dns::partyevent = 5;
        maybe_bedfellow({id});
        return;
    }
}

// L: the first in G's own loyalties whom G may present: a capable, loyal newcomer of the capital.
int presentable_of(person& g, int ruler) {
    for (const auto& [l, value] : g.loyalty) {
        // value is G's loyalty to L; L's own loyalty to the ruler is tested further down. L need
        // not be a guest.
        if (value < 10 || l == ruler || !dns::checklive(l)) continue;
        person& p = dns::person_at(l);
        if (!p.flags.contains(mark::met_ruler) && p.skill0() > 60 && p.pos() == 0 && p.getloyalty(ruler) >= 1) return l;
    }
    return -1;
}

void set_up_6(int ruler) {
    for (int id : dns::partyp) {
        person& g = dns::person_at(id);
        if (!((g.jobl() >= 1 && g.jobl() <= 5) || g.job() == 199) || g.getloyalty(ruler) < 70) continue;
        const int l = presentable_of(g, ruler);
        if (l == -1) continue;
        dns::partype = {id, l};
        dns::partyevent = 6;
        return;
    }
}

void set_up(int code) {
    const int ruler = dns::kingid();
    switch (code) {
        case 0: set_up_0(ruler); break;
        case 1:
        case 2:
        case 10: dns::creatpartyevent(code); break;
        case 3: set_up_3(); break;
        case 4: set_up_4(ruler); break;
        case 5: set_up_5(); break;
        case 6: set_up_6(ruler); break;
        default: break;
    }
}

void draw(int kind) {
    const std::vector<int>& codes = incidents_of_kind(kind);
    // Kind 2 has no codes, and rand_range excludes its upper end, so an empty list would leave it
    // nothing to pick.
    if (codes.empty()) return;
    const int code = codes[static_cast<std::size_t>(platform::rand_range(0, static_cast<int>(codes.size())))];
    // A code that fails its chance or finds no actors is not drawn again. At kind 0, code 0 is
    // picked half the time and then held at 0.05, so it comes up in 0.025 of banquets.
    if (below(incident_chance(code))) set_up(code);
}

}  // namespace

const std::vector<int>& incidents_of_kind(int kind) {
    // The place in the array is the kind. draw picks evenly among a row's places, so the order of
    // codes is free, but a code listed twice would come up twice as often as its neighbours.
    static const std::array<std::vector<int>, 12> lists{{{0, 1},
                                                         {0, 1},
                                                         {},
                                                         {0, 1, 3, 4, 6, 10},
                                                         {0, 6},
                                                         {0, 6, 3, 2, 4},
                                                         {0, 6, 4},
                                                         {0, 1, 2, 3, 4, 5, 6, 10},
                                                         {0, 1, 2, 3, 4, 5, 6, 10},
                                                         {0, 1, 2, 3, 4, 5, 6, 10},
                                                         {0, 1, 2, 3, 4, 5, 6, 10},
                                                         {0, 1, 3, 6}}};
    return checked_at(lists, kind, "banquet kind");
}

float incident_chance(int code) { return code == 0 ? 0.05f : 1.0f; }

void open_attended(const std::vector<int>& content) {
    root::onparty = true;
    root::inpartytime = 0;
    dns::partyeventh = false;
    // Must be in place before draw, because in_couple reads the spouses from it.
    dns::partycontent = content;
    dns::partywiner = -1;
    dns::partyevent = -1;
    dns::partype.clear();
    dns::cpartyp(0);
    draw(checked_at(content, 0, "banquet kind"));
    // The incident's actors come forward with it, not among the guests.
    std::erase_if(dns::partyp, [](int id) {
        return std::find(dns::partype.begin(), dns::partype.end(), id) != dns::partype.end();
    });
}

}  // namespace banquet
