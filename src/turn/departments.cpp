// Life in the departments of the court and the provinces: officials who serve together recognise a lost relative,
// take patrons, court the head's favour, grow attached, deal with the heir over delegated trials, and fall in love,
// make friends, win regard or turn the head against one another.
#include <array>
#include <vector>

#include "platform/random.h"
#include "rules/world/impostors.h"
#include "rules/world/offices.h"
#include "turn/colleagues.h"
#include "turn/departments.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace turn {
namespace {

// The order is part of the behaviour: departments draw from the same random source one after
// another, and a later one sees the loyalties and marks the earlier ones changed.
constexpr std::array<int, 20> departments{1,   2,   3,   4,   5,   6,   7,   8,    9,   10,
                                          11,  300, 400, 500, 600, 700, 800, 900, 1000, 1100};

bool has_any(const person& p, std::initializer_list<int> flags) {
    for (int f : flags)
        if (p.flags.contains(f)) return true;
    return false;
}

// The department in the month: its members, its head, and what the steps share.
struct department {
    int jobt;
    std::vector<int> members;
    int head;

    bool holds(int id) const { return contains(members, id); }
};

// Goes through the relatives of the person behind oid and looks for one who serves here. That
// relative must still hold a loyalty of 40 or more to oid and lack tag 13. The first one whose
// event happens ends the search, so x has at most one recognition a month.
void recognition(const department& d, person& x) {
    const int oid = x.oid();
    if (oid == -1) return;
    person& o = dns::person_at(oid);
    for (int fid : dns::getfamiold(oid, false, true)) {
        if (fid == x.id() || !d.holds(fid)) continue;
        person& f = dns::person_at(fid);
        if (f.getloyalty(oid) < 40 || f.tags.contains(13)) continue;
        // This case needs no draw: once a fitting relative shares the department it happens,
        // unless the family has already found or refused x.
        if (has_any(x, {mark::false_parents, mark::continues_one_who_left}) && !has_any(x, {mark::found_by_family, mark::refused_by_family})) {
            std::vector<int> record = pair_record(899, f, x);
            record.push_back(o.rejobint(false));
            record.push_back(oid);
            write_on(record, f, x);
            dns::findlostmemoryp(f, x, o);
            return;
        }
        // Two chances are tried in turn for each relative. With lookinto at -1 the first succeeds
        // in 5 of 100 cases and the second in 10 of the remaining 95, about 14.5 percent together;
        // when both fail, the next relative is tried.
        if (has_any(x, {mark::sent_away, mark::twin_born_apart, mark::exchanged_at_birth}) && !x.flags.contains(mark::swap_set_right)) {
            if (f.lookinto() == -1 && platform::rand01() < 0.05f) {
                f.lookinto(oid);
                f.addhistory(pair_record(897, f, x));
                return;
            }
            if (platform::rand01() < 0.1f) {
                gains(f, x.id(), platform::rand_range(30, 60));
                f.addhistory(pair_record(898, f, x));
                return;
            }
        }
    }
}

// Each rescued colleague gets an even chance in list order, and the first success ends the step.
// The second colleague's chance is therefore 0.5 * 0.5 = 0.25.
void rescued_take_patron(const department& d, person& x) {
    for (int sid : x.didsave) {
        if (!d.holds(sid) || !(platform::rand01() < 0.5f)) continue;
        dns::person_at(sid).reben(x.id(), -4, 0, 0);
        return;
    }
}

void head_favour(const department& d, person& x) {
    // The draw is taken before the head is checked, so a department without a head still uses up
    // one random number here.
    const float draw = platform::rand01();
    if (d.head == -1 || !(draw < 0.1f)) return;
    if (contains(x.getsfami(), d.head) || x.getloyalty(d.head) < 0) return;
    // With cha 0 or 3 and tag 6 the chance is 0.5 - 0.4 = 0.1, and after the 10 percent gate above
    // only 1 in 100 months. Without either it is 1.0, so the gate alone decides.
    float p = x.cha() == 0 || x.cha() == 3 ? 0.5f : 1.0f;
    if (x.tags.contains(6)) p -= 0.4f;
    if (platform::rand01() < p) x.fawn(d.head);
}

void attachment(const department& d, person& x) {
    if (!(platform::rand01() < 0.05f) || (d.jobt != 7 && d.jobt != 10 && d.jobt != 11)) return;
    for (int yid : d.members) {
        if (yid == x.id()) continue;
        // Either feeling at 70 is enough; a colleague is passed over only when both are lower.
        if (x.getloyalty(yid) < 70 && x.getlove(yid) < 70) continue;
        if (!(platform::rand01() < 0.3f)) continue;
        person& y = dns::person_at(yid);
        if (platform::rand01() < 0.5f) {
            write_on(pair_record(753, y, x), x, y);
            y.addtag(17);
            dns::addgossip({31, x.id(), yid});
        } else {
            write_on(pair_record(754, y, x), x, y);
            dns::addgossip({94, x.id(), yid});
        }
        // Both outcomes above lead to the same gain in loyalty, while love grows only if
        // checkfallin allows it.
        gains(x, yid, 50);
        if (x.checkfallin(yid, false)) x.addlove(yid, 70, false);
        return;
    }
}

// The outcome record of a delegated trial: [type, title of x, x, heir, outcome] on the heir, then on x.
void trial_record(person& heir, person& x, int type, int outcome) {
    write_on({type, x.rejobint(false), x.id(), heir.id(), outcome}, heir, x);
}

void heir_and_trials(const department& d, person& x) {
    // The test for a holder of rank 9 must come before the list is read on the next line, because
    // front() on an empty list is undefined.
    if (d.jobt != 7 || !(platform::rand01() < 0.1f) || dns::cases.at(2).empty() || !dns::pjobcontain(9)) return;
    const int heir_id = dns::pjobp.at(9).front();
    if (contains(x.getsfami(), heir_id)) return;
    person& heir = dns::person_at(heir_id);
    const float r = platform::rand01();
    // One draw settles both the type and the result. Below 0.2 it is type 79 and goes well, from
    // 0.2 to 0.4 it is type 79 and goes badly whatever the skill, and above that type 80 depends
    // on skill0: r = 0.7 with skill 60 gives outcome 2, with skill 40 outcome 3.
    const bool well = r < 0.2f || (r >= 0.4f && x.skill0() >= 50.0f);
    const int type = r < 0.4f ? 79 : 80;
    if (well) {
        gains(heir, x.id(), platform::rand_range(1, 5));
        gains(x, heir_id, platform::rand_range(1, 10));
        trial_record(heir, x, type, 2);
        if (x.checkfallin(heir_id, false) && platform::rand01() < 0.1f)
            x.addlove(heir_id, platform::rand_range(10, 80), false);
    } else {
        gains(heir, x.id(), platform::rand_range(-1, -5), false);
        trial_record(heir, x, type, 3);
    }
}

// X falls for a colleague: the record, loyalty and love, and the talk unless they are partners.
void falls_for(person& x, person& z) {
    write_on(pair_record(749, z, x), x, z);
    gains(x, z.id(), 30);
    x.addlove(z.id(), 50, false);
    if (x.par() != z.id()) dns::addgossip({70, x.id(), z.id()});
}

// Searches the holders of x's own post, not the department's member list. True tells colleagues
// that the month's meeting is used up.
bool same_post_romance(person& x) {
    const auto* holders = dns::jobp.find(x.job());
    if (holders == nullptr) return false;
    for (int zid : *holders) {
        if (zid == x.id() || !dns::checklive(zid) || !x.checkfallin(zid, true)) continue;
        if (!(platform::rand01() < 0.2f)) continue;
        falls_for(x, dns::person_at(zid));
        return true;
    }
    return false;
}

// One draw picks among five kinds of meeting. A kind whose conditions fail ends the meeting with
// nothing written; no other kind is tried.
void colleague_meets(const department& d, person& x, person& b) {
    const int xid = x.id();
    const int bid = b.id();
    switch (platform::rand_range(0, 5)) {
        case 0:  // attraction or friendship
            if (x.getloyalty(bid) < 0) return;
            // Attraction is tested first, so friendship is reached only when x cannot fall for b,
            // and it also needs b's loyalty not to be negative.
            if (x.checkfallin(bid, true)) {
                falls_for(x, b);
            } else if (b.getloyalty(xid) >= 0) {
                write_on({755, xid, bid}, x, b);
                gains(x, bid, 10);
                gains(b, xid, 10);
            }
            return;
        case 1:  // B's regard for X
            if (b.getloyalty(xid) < 0 || xid == d.head) return;
            // Equal jobl counts as the second case: 3 against 5 writes 756, 5 against 5 writes
            // 757.
            write_on({b.jobl() < x.jobl() ? 756 : 757, x.rejobint(false), xid, bid}, x, b);
            gains(b, xid, 5);
            if (b.checkfallin(xid, false)) b.addlove(xid, 10, false);
            return;
        case 2:  // mutual regard
            if (x.getloyalty(bid) < 0 || xid == d.head) return;
            if (b.jobl() < x.jobl())
                write_on({758, x.rejobint(false), xid, bid}, x, b);
            else
                write_on(pair_record(759, b, x), x, b);
            gains(b, xid, 5);
            if (b.checkfallin(xid, false)) b.addlove(xid, 10, false);
            gains(x, bid, 5);
            if (x.checkfallin(bid, false)) x.addlove(bid, 10, false);
            return;
        case 3: {  // X turns the head against B
            if (x.getloyalty(bid) >= 1 || xid == d.head || bid == d.head || x.cha() == 0) return;
            const float r = platform::rand01();
            // The plot succeeds when b's skill is below the draw times 100, so skill 30 gives
            // about 70 percent and skill 100 or more always withstands it. The head must also be
            // alive, since his loyalty is changed below.
            if (b.skill0() < 100.0f * r && dns::checklive(d.head)) {
                std::vector<int> record = pair_record(760, x, b);
                record.push_back(d.head);
                write_on(record, x, b);
                gains(dns::person_at(d.head), bid, -10);
            } else {
                write_on(pair_record(761, x, b), x, b);
            }
            // B resents the attempt and the gossip spreads whether or not the head was swayed.
            gains(b, xid, -10);
            dns::addgossip({95, xid, bid});
            return;
        }
        default:  // B turns against X
            if (bid == d.head || x.cha() == 0) return;
            write_on(pair_record(762, x, b), x, b);
            gains(b, xid, -10);
            dns::addgossip({96, bid});
            return;
    }
}

void colleagues(const department& d, person& x) {
    if (!(platform::rand01() < 0.1f)) return;
    if (platform::rand01() < 0.2f && same_post_romance(x)) return;
    // The pick can fall on x or on a relative; the meeting is then lost and not drawn again.
    const int bid = random_member(d.members);
    if (contains(x.getsfami(), bid) || bid == x.id()) return;
    colleague_meets(d, x, dns::person_at(bid));
}

// The steps run in this order on live data, so loyalty gained in one, such as the 50 from
// attachment, already counts in the later ones.
void member_month(const department& d, person& x) {
    recognition(d, x);
    if (has_any(x, {mark::placed_with_patron, mark::placed_with_cool_patron}) && d.holds(x.ben())) x.refakeben(x.ben(), -4, 0, 0);
    rescued_take_patron(d, x);
    head_favour(d, x);
    attachment(d, x);
    heir_and_trials(d, x);
    colleagues(d, x);
}

}  // namespace

// Every member takes a turn as x, so the same two people can meet twice in a month, once from each
// side.
void department_life(int jobt) {
    const department d{jobt, dns::getdepart(jobt), dns::getjobtboss(jobt)};
    for (int id : d.members) member_month(d, dns::person_at(id));
}

void departments_month() {
    for (int jobt : departments) department_life(jobt);
}

}  // namespace turn
