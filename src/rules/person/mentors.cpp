// Mentors and pupils, the companions of the ruler's clan, masters and servants: making and breaking the ties with
// their loyalty effects and records. Loyalty changes go through addlo, so they reach each person's family.
#include <algorithm>
#include <array>

#include "world/dns.h"
#include "world/holders.h"

namespace {

// Palace ranks whose holders keep companions.
constexpr std::array<int, 4> companion_ranks{9, 11, 13, 17};

// The ruler's copy of a record about a tie; nothing when the throne is empty.
void tell_ruler(const std::vector<int>& record) {
    if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory(record);
}

// A change of loyalty toward the ruler; nobody to feel it toward when the throne is empty.
void toward_ruler(person& p, int add, bool canheat) {
    const int king = dns::kingid();
    if (king != -1) p.addlo(king, add, false, canheat);
}

// Companion c follows its friend to mentor m: the pupil's slot, the mentor's pupils, loyalty both ways and the
// records of both.
void follow_to_mentor(person& c, person& m) {
    c.ma(m.id());
    c.addlo(m.id(), 15, false, true);
    m.apps.add(c.id());
    m.addlo(c.id(), 15, false, true);
    const std::vector<int> record{273, c.rejobint(false), c.id(), m.rejobint(false), m.id()};
    c.addhistory(record);
    m.addhistory(record);
}

}  // namespace

void person::setma(int maid) {
    const int me = id();
    if (dns::checklive(ma())) {
        person& old = dns::person_at(ma());
        const std::vector<int> left{272, old.rejobint(false), old.id(), rejobint(false), me};
        old.addhistory(left);
        tell_ruler({274, old.rejobint(false), old.id(), me});
        addhistory(left);
        toward_ruler(old, -30, false);
        old.apps.erase(me);
        old.addlo(me, -15, false, false);
        addlo(old.id(), -15, false, false);
        ma(-1);
    }
    if (maid == -1) return;
    person& mentor = dns::person_at(maid);
    const std::vector<int> taken{273, rejobint(false), me, mentor.rejobint(false), maid};
    addhistory(taken);
    mentor.addhistory(taken);
    tell_ruler({276, me, mentor.rejobint(false), maid});
    toward_ruler(mentor, 15, true);
    mentor.addlo(me, 30, false, true);
    mentor.apps.add(me);
    addlo(maid, 30, false, true);
    ma(maid);
    // Companions without a living mentor of their own follow to the new one.
    for (int c : {fr0(), fr1()}) {
        if (!dns::checklive(c)) continue;
        person& companion = dns::person_at(c);
        if (!dns::checklive(companion.ma())) follow_to_mentor(companion, mentor);
    }
}

void person::setfr(int type, int id0) {
    const int me = id();
    const int old = type != 0 ? fr1() : fr0();
    if (id0 != old && dns::checklive(old)) {
        person& was = dns::person_at(old);
        const std::vector<int> parted{278, was.rejobint(false), old, rejobint(false), me};
        was.addhistory(parted);
        tell_ruler({279, was.rejobint(false), old, me});
        addhistory(parted);
        toward_ruler(was, -10, false);
        was.addlo(me, -15, false, false);
        addlo(old, -15, false, false);
    }
    if (id0 != -1) {
        person& companion = dns::person_at(id0);
        const std::vector<int> joined{281, companion.rejobint(false), id0, rejobint(false), me};
        companion.addhistory(joined);
        tell_ruler({282, companion.rejobint(false), id0, me});
        addhistory(joined);
        toward_ruler(companion, 10, true);
        companion.addlo(me, 15, false, true);
        addlo(id0, 15, false, true);
        // The new companion shares this person's living mentor when it has none of its own.
        if (dns::checklive(ma()) && !dns::checklive(companion.ma())) {
            person& mentor = dns::person_at(ma());
            companion.ma(mentor.id());
            mentor.apps.add(id0);
            companion.addlo(mentor.id(), 15, false, true);
            mentor.addlo(id0, 15, false, true);
            const std::vector<int> record{273, companion.rejobint(false), id0, mentor.rejobint(false), mentor.id()};
            mentor.addhistory(record);
            companion.addhistory(record);
        }
    }
    if (type != 0)
        fr1(id0);
    else
        fr0(id0);
}

bool person::isfr() const {
    const person* ruler = dns::find_person(dns::kingid());
    if (!ruler) return false;
    const int me = id();
    auto keeps_me = [me](int x) {
        const person& p = dns::person_at(x);
        return p.fr0() == me || p.fr1() == me;
    };
    for (int c : ruler->cds)
        if (keeps_me(c)) return true;
    if (const auto* holders = dns::pjobp.find(11))
        for (int h : *holders)
            if (keeps_me(h)) return true;
    return false;
}

void person::clearfr() {
    if (fr0() == id()) fr0(-1);
    if (fr1() == id()) fr1(-1);
    if (std::find(companion_ranks.begin(), companion_ranks.end(), pjob()) == companion_ranks.end()) {
        fr0(-1);
        fr1(-1);
    }
    if (fr0() != -1 && fr0() == fr1()) fr1(-1);
}

void person::setmaster(int id0) {
    if (id0 == -1) return;
    // Leave the previous household first, so a servant never follows two masters.
    dmaster();
    master(id0);
    dns::person_at(id0).employee.add(id());
}

void person::dmaster() {
    if (master() == -1) return;
    // A master without a record has no household to leave. The master is marked changed: a dead one is saved
    // only when marked, and would load with the servant still in the household.
    if (person* m = dns::find_person(master())) {
        m->employee.erase(id());
        m->oc(true);
    }
    master(-1);
}
