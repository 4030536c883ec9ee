// Who may love whom, falling in love, the beloved queries, love cut inside a family, and affairs found out.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scale.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person_marks.h"
#include "world/seen_ids.h"

namespace {

// A record that continues an earlier one (a return, a false identity): the earlier record, else nullptr.
person* earlier_record(const person& p) {
    // An oid alone is not enough: without one of these three marks the record stands for itself
    // and the chain ends here.
    if (p.oid() == -1 || !(p.flags.contains(mark::continues_one_who_left) || p.flags.contains(mark::found_by_family) || p.flags.contains(mark::refused_by_family))) return nullptr;
    return &dns::person_at(p.oid());
}

// The records already asked along the chains of earlier records, so a chain that loops back ends.
struct record_chains {
    // One set per side, so an id met on the lover's chain is not taken for a loop when it turns up
    // on the loved one's.
    seen_ids lover_side;
    seen_ids loved_side;
};

// Either direction is enough to forbid, so the answer does not depend on which of the two is
// asked. A false-parentage mark on just one of them switches the test for both.
bool kin_forbids(person& self, person& other) {
    const int a = self.id();
    const int b = other.id();
    const bool false_parentage =
        self.tags.contains(21) || self.flags.contains(mark::false_parents) || other.tags.contains(21) || other.flags.contains(mark::false_parents);
    if (false_parentage) return dns::in_bloodfami1(a, b) || dns::in_bloodfami1(b, a);
    return dns::in_fami(a, b, false, false) || dns::in_fami(b, a, false, false);
}

// Declared ahead because the two functions call each other: each earlier record goes through the
// whole of can_love again.
bool can_love(person& self, int id0, bool withlowlove, record_chains* chains);

// The earlier records must allow the love as well. A chain that comes back to a record already asked adds
// nothing further (such a loop is bad data).
bool earlier_records_allow(person& self, person& other, bool withlowlove, record_chains* chains) {
    person* before_self = earlier_record(self);
    // The lover's chain is followed to its end before the other's is touched. If 12 continues 7
    // and 30 continues 21, the pairs asked are 12 and 30, then 7 and 30, then 7 and 21.
    person* before_other = before_self ? nullptr : earlier_record(other);
    if (!before_self && !before_other) return true;

    std::optional<record_chains> own;
    // The outermost call owns the sets and the nested calls borrow them through the pointer. Both
    // starting ids go in first, so a chain leading back to its start is noticed too.
    if (!chains) {
        chains = &own.emplace();
        chains->lover_side.first_time(self.id());
        chains->loved_side.first_time(other.id());
    }
    if (before_self) {
        if (!chains->lover_side.first_time(before_self->id())) {
            platform::log("checkcanlove", "earlier records of " + std::to_string(self.id()) + " form a loop");
            return true;
        }
        return can_love(*before_self, other.id(), withlowlove, chains);
    }
    if (!chains->loved_side.first_time(before_other->id())) {
        platform::log("checkcanlove", "earlier records of " + std::to_string(other.id()) + " form a loop");
        return true;
    }
    return can_love(self, before_other->id(), withlowlove, chains);
}

bool can_love(person& self, int id0, bool withlowlove, record_chains* chains) {
    if (id0 < 0 || id0 == self.id()) return false;
    person& other = dns::person_at(id0);
    if (dns::sex(self.id()) == dns::sex(id0)) return false;
    // Only the lover's own loyalty counts here; what the other feels is not asked.
    if (self.getloyalty(id0) < 0 && !withlowlove) return false;
    const int king = dns::kingid();
    const person* ruler = dns::find_person(king);
    if (ruler && ruler->cds0.contains(self.id()) && ruler->cds0.contains(id0)) return false;
    if (kin_forbids(self, other)) return false;
    if (!earlier_records_allow(self, other, withlowlove, chains)) return false;
    // Without a ruler an unset mother (-1) must not count as the ruler's.
    auto ruler_is = [king](int id) { return king != -1 && id == king; };
    if (!ruler_is(self.id()) && !ruler_is(id0) && !ruler_is(self.mo()) && !ruler_is(other.mo())) return true;
    // The ruler's house marries strictly outside its blood.
    return !dns::in_bloodfami(self.id(), id0) && !dns::in_bloodfami(id0, self.id());
}

// Every other love of 70 or more toward a living, present person, in map order (f answers true to stop).
template <typename F>
bool any_living_beloved(const person& p, F&& f) {
    for (const auto& [k, v] : p.love)
        if (v >= 70 && dns::checklive(k) && f(k)) return true;
    return false;
}

}  // namespace

bool person::checkcanlove(int id0, bool withlowlove) { return can_love(*this, id0, withlowlove, nullptr); }

// Both ends of the age window are included: with ages 10, someone of 25 is accepted by those from
// 15 to 35.
bool person::checkcanlovewithage(int id0, bool lowlove, int ages) {
    const int other_age = dns::person_at(id0).age();
    if (age() < other_age - ages || age() > other_age + ages) return false;
    return checkcanlove(id0, lowlove);
}

bool person::checkfallin(int id0, bool cantcover) {
    if (age() < 12) return false;
    if (!checkcanlovewithage(id0, false, 10)) return false;
    if (!tags.contains(12)) {
        // A stronger bond elsewhere refuses the new love if cantcover is set or that bond is at
        // 100; at 85 without cantcover it does not stand in the way. Tag 12 skips this test and
        // the draw below.
        const int b = findlove();
        if (b != -1 && b != id0 && (cantcover || getlove(b) == 100)) return false;
    }
    if (getlove(id0) > 69 || tags.contains(12)) return true;
    const person& other = dns::person_at(id0);
    // Tag 4 is looked at first, so a person with both tags gets 0.7.
    const float chance = other.tags.contains(4) ? 0.7f : (other.tags.contains(3) ? 1.3f : 1.0f);
    return platform::rand01() < chance;
}

// The strongest living love, or -1 when it is under 70. On equal values the first in map order
// stays, since only a greater one replaces it.
int person::findlove() {
    int best = -1;
    int best_love = 0;
    for (const auto& [k, v] : love)
        if (v > best_love && dns::checklive(k)) {
            best = k;
            best_love = v;
        }
    return best_love >= 70 ? best : -1;
}

// Unlike findlove this gives the first match in map order, not the strongest.
int person::findlovewithoutid(int pid) {
    int found = -1;
    any_living_beloved(*this, [&](int k) {
        if (k == pid) return false;
        found = k;
        return true;
    });
    return found;
}

bool person::islove(int pid) {
    if (getloyalty(pid) < 0) return false;
    if (getlove(pid) > 69) return true;
    // Reached only when pid is below 70, so a match here is somebody else. A love of 40 for pid
    // therefore still counts while no living person stands at 70.
    return !any_living_beloved(*this, [](int) { return true; });
}

// Each direction is cut and recorded separately, as one may love without the other. 69 is the
// highest value that the beloved queries ignore.
void person::checkilove() {
    const int self = id();
    if (!dns::checklive(self)) return;
    for (int m : dns::getfami(self, true, false)) {
        if (!dns::checklive(m)) continue;
        person& member = dns::person_at(m);
        if (getlove(m) > 69) {
            setlove(m, 69);
            addhistory_with(member, {572, self, m});
        }
        if (member.getlove(self) >= 70) {
            member.setlove(self, 69);
            member.addhistory_with(*this, {572, m, self});
        }
    }
}

void person::cheat(int type, int id0) {
    const int self = id();
    const int king = dns::kingid();
    // From here on the partner is alive, is not the third person, and neither spouse is the ruler.
    // An id0 of -1 is allowed and stands for no third person.
    if (!dns::checklive(par()) || id0 == par() || par() == king || self == king) return;
    person& partner = dns::person_at(par());
    const int fondness = partner.getlove(self);
    const int how = type + 3;
    const bool betrothed = waitm() >= 1;

    auto hurt = [&](int loyalty_loss, int love_loss) {
        partner.addlo(self, loyalty_loss, false, true);
        partner.addlove(self, love_loss, false);
        if (id0 != -1) partner.addlo0(id0, -40, true);
    };
    const float r = platform::rand01();
    // Fondness is the chance of forgiveness, halved, in percent: 80 forgives on a draw under 0.40.
    // Another living beloved of the partner rules it out.
    if (r * 100.0f < static_cast<float>(half_int(fondness)) && partner.findlovewithoutid(self) == -1) {
        partner.addhistory_with(*this, {betrothed ? 837 : 838, self, partner.id(), id0, how});
        partner.blacknum(partner.blacknum() + 30);
        hurt(-20, -10);
    } else if (partner.eff >= eff - 400) {
        // A partner who can afford it leaves.
        partner.addhistory_with(*this, {betrothed ? 841 : 842, self, partner.id(), id0, how});
        // With an eff of 1000 on this side, a partner of 600 leaves and one of 599 stays.
        hurt(-40, -40);
        breakmarry(true);
    } else {
        partner.addhistory_with(*this, {betrothed ? 839 : 840, self, partner.id(), id0, how});
        // The same losses as when leaving, but the bond itself holds.
        hurt(-40, -40);
    }
}

// Runs on the child: the betrayed parent is the one of the same sex as id0, the other is the
// unfaithful one.
void person::cheat0(int id0) {
    int betrayed = fa();
    int unfaithful = mo();
    if (dns::sex(fa()) != dns::sex(id0)) std::swap(betrayed, unfaithful);
    if (!dns::checklive(betrayed)) return;
    person& k = dns::person_at(betrayed);
    if (dns::checklive(unfaithful)) {
        k.addhistory_with(dns::person_at(unfaithful), {859, id(), betrayed, unfaithful});
    } else {
        // With no living unfaithful parent, the record goes to the betrayed alone and names no
        // culprit, though the loyalty loss below still applies.
        k.addhistory({860, id(), betrayed});
    }
    k.addlo(unfaithful, -50, false, true);
}
