#include "rules/banquets/guests.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/seen_ids.h"

namespace dns {
namespace {

// What a candidate must be, beyond alive and present; each rule names the tests it asks.
struct terms {
    bool at_place = true;      // at the banquet's place exactly
    bool same_place = false;   // at the same place: 2 with 20 and 8 with 30 count as one (replaces at_place)
    bool no_mourning = true;
    int loyal_back_to = -1;    // loyalty toward this person 0 or more
    int min_age = -1, max_age = 1000;
    float min_skill0 = -1.0f;  // first skill at least this
    bool may_marry = false;
};

terms anywhere_at_same_place(bool no_mourning) {
    terms t;
    t.at_place = false;
    t.same_place = true;
    t.no_mourning = no_mourning;
    return t;
}

// One banquet's list in the making, each id once at its first place: circles overlap, and a later copy of an id
// would only be dropped again, so it is neither tested nor added.
class guest_list {
public:
    guest_list(std::vector<int>& out, int pos) : out_(out), pos_(pos) {}
    guest_list(const guest_list&) = delete;
    guest_list& operator=(const guest_list&) = delete;

    bool passes(int id, const terms& t) const { return checklive(id) && fits(person_at(id), t); }
    // The tests of t beyond alive and present; the loyalty map is read last.
    bool fits(const person& p, const terms& t) const {
        if (t.same_place ? !p.pose0(pos_) : (t.at_place && p.pos() != pos_)) return false;
        if (t.no_mourning && p.mourning() >= 1) return false;
        if (p.age() < t.min_age || p.age() > t.max_age) return false;
        if (p.skill0() < t.min_skill0) return false;
        if (t.loyal_back_to != -1 && p.getloyalty(t.loyal_back_to) < 0) return false;
        return !t.may_marry || p.canmarry(true);
    }
    bool listed(int id) const { return listed_.seen(id); }
    // Nobody's id (below 0) is never a guest.
    void add(int id) {
        if (id >= 0 && listed_.first_time(id)) out_.push_back(id);
    }
    void add_if(int id, const terms& t) {
        if (!listed(id) && passes(id, t)) add(id);
    }
    void add_all(const std::vector<int>& ids, const terms& t) {
        for (int id : ids) add_if(id, t);
    }
    // X's own loyalty of 45 or more toward each id (min_value 45), or every entry (min_value below -100).
    void add_loyalty_circle(const person& x, const terms& t, int min_value = 45) {
        x.loyalty.each([&](const auto& e) {
            if (e.second >= min_value) add_if(e.first, t);
        });
    }
    // Each id whose love toward X is 70 or more.
    void add_love_circle(const person& x, const terms& t) {
        x.relove.each([&](const auto& e) {
            if (e.second >= 70) add_if(e.first, t);
        });
    }
    void add_subordinates(int x, const terms& t) { add_all(getunder(x, true, true), t); }
    // The married partner: alive, and the wedding no longer awaited.
    void add_partner(const person& x, const terms& t) {
        if (x.par() != -1 && x.waitm() < 1) add_if(x.par(), t);
    }
    int pos() const { return pos_; }

private:
    std::vector<int>& out_;
    int pos_;
    seen_ids listed_;
};

// The named person of the content; a content naming nobody there is bad data.
person& named(const std::vector<int>& content, int element) {
    return person_at(checked_at(content, element, "banquet person"));
}

bool jobl_in(const person& p, int lo, int hi) { return p.jobl() >= lo && p.jobl() <= hi; }

// Kind 0: every present person outside the inner palace ranks, mourning or not; and the banquet's most gifted
// guest of 36 or less (the first of equals).
void court_banquet_0(guest_list& g) {
    terms t;
    t.no_mourning = false;
    for (int id : liveperson) {
        if (!g.passes(id, t)) continue;
        const int pjob = person_at(id).pjob();
        if (pjob != 19 && (pjob == 0 || pjob >= 9)) g.add(id);
    }
}

int most_gifted_young(const std::vector<int>& ids) {
    int winner = -1;
    float best = 0.0f;
    for (int id : ids) {
        const person& p = person_at(id);
        if (p.age() <= 36 && p.skill0() > best) {
            best = p.skill0();
            winner = id;
        }
    }
    return winner;
}

// Kind 1: officials and clan, not in mourning, with partner and family aged 12 or more.
void court_banquet_1(guest_list& g) {
    terms present;
    present.no_mourning = false;
    terms family;
    family.min_age = 12;
    for (int id : liveperson) {
        if (!g.passes(id, present)) continue;
        const person& p = person_at(id);
        if (!(jobl_in(p, 1, 5) || (p.pjob() >= 9 && p.pjob() <= 16) || p.pjob() >= 80)) continue;
        if (p.mourning() >= 1) continue;
        g.add(id);
        g.add_partner(p, terms{});
        g.add_all(getfami1(id, true, true), family);
    }
}

// Kind 2: officials and every palace rank, with partner and family.
void court_banquet_2(guest_list& g) {
    for (int id : liveperson) {
        if (!g.passes(id, terms{})) continue;
        const person& p = person_at(id);
        if (!(jobl_in(p, 1, 5) || p.pjob() >= 1)) continue;
        g.add(id);
        g.add_partner(p, terms{});
        g.add_all(getfami1(id, true, true), terms{});
    }
}

// Kind 3: the young who may marry, among officials, some palace ranks and their families.
void banquet_3(guest_list& g) {
    constexpr int ranks[] = {1, 2, 3, 4, 5, 7, 10, 12, 14, 16};
    terms present;
    present.no_mourning = false;
    terms young;
    young.max_age = 36;
    young.may_marry = true;
    for (int id : liveperson) {
        if (!g.passes(id, present)) continue;
        const person& p = person_at(id);
        if (jobl_in(p, 1, 5) || std::find(std::begin(ranks), std::end(ranks), p.pjob()) != std::end(ranks)) {
            g.add_if(id, young);
            g.add_all(getfami1(id, true, true), young);
        } else if (p.job() == 199 || p.pjob() == 17) {
            g.add_if(id, young);
        }
    }
}

// Kinds 4, 5, 6 and 12: the host's loyal circle (loyal back), each member's own circle when the member is loyal
// enough to the host, whether or not the member came. base holds the kind's age window and skill.
void host_circle(guest_list& g, const person& host, const terms& base) {
    terms anywhere;  // alive, wherever and whatever the mourning
    anywhere.at_place = false;
    anywhere.no_mourning = false;
    host.loyalty.each([&](const auto& e) {
        const int pid = e.first;
        if (e.second < 45 || !checklive(pid)) return;
        const person& p = person_at(pid);
        if (!g.fits(p, anywhere)) return;
        const int back = p.getloyalty(host.id());
        if (back < 0) return;
        if (!g.listed(pid) && g.fits(p, base)) g.add(pid);  // loyal back already known
        if (back < 45) return;
        terms theirs = base;
        theirs.loyal_back_to = pid;
        g.add_loyalty_circle(p, theirs);
    });
}

// Kind 7: the host's circle and subordinates, then each spouse's family, circles and the subordinates of the
// spouse and the spouse's parents.
void wedding(guest_list& g, const std::vector<int>& content) {
    const person& host = named(content, 1);
    g.add(host.id());
    const terms same = anywhere_at_same_place(true);
    g.add_loyalty_circle(host, same);
    g.add_subordinates(host.id(), terms{});
    for (int element : {2, 3}) {
        const person& s = named(content, element);
        g.add(s.id());
        g.add_all(getfami(s.id(), true, true), terms{});
        terms loyal = same;
        loyal.loyal_back_to = s.id();
        g.add_loyalty_circle(s, loyal);
        g.add_love_circle(s, same);
        for (int of : {s.id(), s.fa(), s.mo()}) g.add_subordinates(of, terms{});
    }
}

void servants(guest_list& g, int host) {
    for (int id : getjob6person(host, 3)) g.add(id);
}

// Kind 8: servants, the celebrant with family, circle and subordinates, and what each present child brings.
void birthday(guest_list& g, const std::vector<int>& content) {
    if (g.pos() <= 9) servants(g, named(content, 1).id());
    const person& c = named(content, 2);
    g.add(c.id());
    g.add_all(getfami(c.id(), true, true), terms{});
    terms loyal = anywhere_at_same_place(true);
    loyal.loyal_back_to = c.id();
    g.add_loyalty_circle(c, loyal);
    g.add_subordinates(c.id(), terms{});
    for (int cid : c.cds) {
        if (!g.passes(cid, terms{})) continue;
        const person& child = person_at(cid);
        g.add_subordinates(cid, terms{});
        terms back;
        back.loyal_back_to = cid;
        g.add_loyalty_circle(child, back, -1000);
    }
}

// Kinds 9 and 10 for one person: family, circle, subordinates, the children's subordinates and circles (a dead
// or absent child's circle still comes). first_birthday drops the mourning test of the children's subordinates.
void family_and_circles(guest_list& g, const person& x, bool first_birthday) {
    g.add(x.id());
    g.add_all(getfami(x.id(), true, true), terms{});
    terms loyal;
    loyal.loyal_back_to = x.id();
    g.add_loyalty_circle(x, loyal);
    g.add_subordinates(x.id(), terms{});
    terms child_terms;
    child_terms.no_mourning = !first_birthday;
    for (int cid : x.cds) {
        if (g.passes(cid, child_terms)) g.add_subordinates(cid, child_terms);
        if (const person* child = find_person(cid)) g.add_loyalty_circle(*child, terms{});
    }
}

// Kind 11, for the deceased or the host; no mourning test anywhere.
void mourners(guest_list& g, const person& x, bool with_love_circle) {
    terms here;
    here.no_mourning = false;
    const terms same = anywhere_at_same_place(false);
    g.add(x.id());
    g.add_all(getfami(x.id(), true, true), here);
    g.add_loyalty_circle(x, same);
    if (with_love_circle) g.add_love_circle(x, same);
    g.add_subordinates(x.id(), here);
    for (int cid : x.cds) {
        if (g.passes(cid, here)) g.add_subordinates(cid, here);
        if (const person* child = find_person(cid)) g.add_loyalty_circle(*child, same);
    }
}

// Out go the ruler, the ill, those not living and present, and by kind the pregnant and the inner palace (the
// list holds each id once already).
void final_step(std::vector<int>& list, int kind) {
    const int king = kingid();
    const bool no_pregnant = kind == 1 || kind == 4 || kind == 12;
    const bool no_inner_palace = kind == 0 || (kind >= 3 && kind <= 6);
    std::erase_if(list, [&](int id) {
        if (id == king || !checklive(id)) return true;
        const person& p = person_at(id);
        return p.tags.contains(17) || (no_pregnant && p.tags.contains(18)) || (no_inner_palace && p.ishougong());
    });
}

// The kind's invitations, in order.
void invite(guest_list& g, int kind, const std::vector<int>& content, int pos) {
    switch (kind) {
        case 0:
            court_banquet_0(g);
            partywiner = most_gifted_young(partyp);
            break;
        case 1: court_banquet_1(g); break;
        case 2: court_banquet_2(g); break;
        case 3: banquet_3(g); break;
        case 4:
        case 12:
        case 6: {
            const person& host = named(content, 1);
            g.add(host.id());
            terms base;
            base.min_age = 12;
            base.max_age = kind == 6 ? 46 : 36;
            if (kind == 6) base.min_skill0 = 40.0f;
            host_circle(g, host, base);
            break;
        }
        case 5: {
            const person& host = named(content, 1);
            g.add(named(content, 2).id());
            g.add(host.id());
            host_circle(g, host, terms{});
            break;
        }
        case 7: wedding(g, content); break;
        case 8: birthday(g, content); break;
        case 9: {
            const person& host = named(content, 1);
            servants(g, host.id());
            family_and_circles(g, named(content, 2), false);
            family_and_circles(g, host, false);
            break;
        }
        case 10: {
            const person& host = named(content, 1);
            if (pos <= 9) servants(g, host.id());
            family_and_circles(g, host, true);
            break;
        }
        case 11: {
            const person& host = named(content, 1);
            if (pos <= 9) g.add(getjob9person(host.id()));
            mourners(g, named(content, 2), true);
            mourners(g, host, false);
            break;
        }
        default: throw game_error("no banquet kind " + std::to_string(kind));
    }
}

}  // namespace

int missing_guest_of(const std::vector<int>& content) {
    if (content.empty()) return -1;
    const int kind = content[0];
    const size_t named = kind == 7 ? 3 : (kind == 5 || (kind >= 8 && kind <= 11) ? 2 : 1);
    for (size_t i = 1; i <= named && i < content.size(); ++i)
        if (content[i] != -1 && !find_person(content[i])) return content[i];
    return -1;
}

void cpartyp(int pos) {
    const std::vector<int> content = partycontent;
    if (content.empty()) return;
    // Checked before the last banquet's list is touched, so no banquet runs on another's guests.
    if (const int gone = missing_guest_of(content); gone != -1)
        throw game_error("banquet names no person " + std::to_string(gone));
    partyp.clear();
    const int kind = content[0];
    {
        guest_list g(partyp, pos);
        invite(g, kind, content, pos);
    }
    final_step(partyp, kind);
}

}  // namespace dns
