// The partner link of one person: married or betrothed, free to marry, ending a betrothal or a marriage, refusing
// an ordered match, eloping, and the great families.
#include <algorithm>
#include <array>

#include "platform/random.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"

namespace {

// Spouse ranks held only through a marriage.
constexpr std::array<int, 7> spouse_ranks{10, 12, 14, 16, 18, 84, 94};

using dns::is_ruler;

// The rank a former spouse keeps: the plain member of a foreign court, else nothing.
int rank_after_divorce(int pjob) {
    if (pjob == 84) return 86;
    if (pjob == 94) return 96;
    return 0;
}

// True when the rank was one held through the marriage (and has now fallen).
bool drop_spouse_rank(person& p) {
    // A rank outside the list stays as it is: 12 falls to 0 and 84 to 86, both reporting true,
    // while a second call on that 86 finds nothing and reports false.
    if (std::find(spouse_ranks.begin(), spouse_ranks.end(), p.pjob()) == spouse_ranks.end()) return false;
    p.pjob(rank_after_divorce(p.pjob()));
    return true;
}

// The other side is cut only while its link still points back at self, so a partner already tied
// to someone else keeps that tie.
void unlink_partners(person& self, person& other) {
    self.unlink_partner();
    if (other.par() == self.id()) other.unlink_partner();
}

void history_of_pair(int type, person& writer, person& other) {
    writer.addhistory({type, writer.rejobint(false), writer.id(), other.rejobint(false), other.id()});
}

// The partner of a break, now a former partner of the person and the person of it; nullptr after handling the
// cases that end nothing: a partner unknown to the registry is dropped, a dead partner stays linked.
person* partner_to_break(person& self) {
    person* other = dns::find_person(self.par());
    if (!other) {
        self.unlink_partner();
        return nullptr;
    }
    // Returning before the didwife entries means a dead spouse is not recorded as a former
    // partner, and the callers report false.
    if (!other->live()) return nullptr;
    self.didwife.add(other->id());
    other->didwife.add(self.id());
    return other;
}

bool over_mighty_alive(int id) {
    const person* p = dns::find_person(id);
    return p && p->live() && p->isbahu;
}

// A living parent, or nullptr.
person* living(int id) { return dns::checklive(id) ? dns::find_person(id) : nullptr; }

bool hostile(person& p, int king, int id0) { return p.getloyalty(king) < 0 || p.getloyalty(id0) < 0; }

}  // namespace

// Jobs 2 and 3 count as married whatever the partner link says. Otherwise the partner must be
// alive, and a waitm() of 1 or more, a betrothal, counts only with withpre.
bool person::ismarried(bool withpre) const {
    if (job() == 2 || job() == 3) return true;
    if (waitm() < 1 || withpre) return dns::checklive(par());
    return false;
}

bool person::canmarry(bool withage) const {
    if (withage && age() <= 17) return false;
    if (ishougong() || job() == 9) return false;
    return !dns::checklive0(par());
}

// Returns false when there was no living partner to break with. Otherwise both sides get a record,
// and at most one of them regrets: the partner's chance is rolled only when this person did not.
bool person::breakpremarry(bool canregret) {
    person* other = partner_to_break(*this);
    if (!other) return false;
    person& o = *other;
    unlink_partners(*this, o);

    bool other_may_regret = false;
    // The tests run left to right, so a random number is drawn only when love is below 70, and
    // checkfallin is asked only after the 5% roll succeeds.
    if (canregret && getlove(o.id()) < 70 && platform::rand01() < 0.05f && checkfallin(o.id(), false) &&
        !is_ruler(o.id())) {
        history_of_pair(376, *this, o);
        addlove(o.id(), 50, false);
        dns::addgossip({102, o.id(), id()});
    } else {
        history_of_pair(244, *this, o);
        other_may_regret = canregret && o.getlove(id()) <= 69 && platform::rand01() < 0.05f;
    }
    if (other_may_regret && o.checkfallin(id(), false) && !is_ruler(o.id())) {
        history_of_pair(376, o, *this);
        o.addlove(id(), 50, false);
        dns::addgossip({102, id(), o.id()});
    } else {
        history_of_pair(244, o, *this);
    }
    dns::addgossip({17, id(), o.id()});
    return true;
}

bool person::breakmarry(bool canregret) {
    person* other = partner_to_break(*this);
    if (!other) return false;
    person& o = *other;
    // A child on the way keeps the former partner as its other parent.
    if (checkpreg(false)) par0(o.id());

    bool other_may_regret = false;
    if (!is_ruler(o.id()) && getlove(o.id()) <= 69 && platform::rand01() < 0.05f && canregret &&
        checkfallin(o.id(), false)) {
        history_of_pair(377, *this, o);
        addlove(o.id(), 70, false);
        dns::addgossip({103, o.id(), id()});
    } else {
        history_of_pair(375, *this, o);
        // This roll does not look at canregret, so a number may be drawn even when regret is not
        // allowed; the flag is applied in the test below.
        other_may_regret = !is_ruler(o.id()) && o.getlove(id()) <= 69 && platform::rand01() < 0.05f;
    }
    if (canregret && other_may_regret && o.checkfallin(id(), false)) {
        history_of_pair(377, o, *this);
        o.addlove(id(), 70, false);
        dns::addgossip({103, id(), o.id()});
    } else {
        history_of_pair(375, o, *this);
    }
    unlink_partners(*this, o);

    // Two separate calls, because joining them with || would skip the second person's rank
    // whenever the first had fallen. The recount then runs once, after both ranks are settled.
    const bool other_fell = drop_spouse_rank(o);
    const bool self_fell = drop_spouse_rank(*this);
    if (other_fell || self_fell) dns::cpjobnum();
    dns::addgossip({14, id(), o.id()});
    return true;
}

// Refusal needs both backing and a grievance. Backing is a living isbahu holder among the person,
// the parents and the grandparents; without one the answer is false however strong the dislike.
bool person::checkrefusemarryorder(int id0) {
    bool backed = live() && isbahu;
    for (int parent : {fa(), mo()}) {
        if (backed) break;
        if (over_mighty_alive(parent)) backed = true;
        // The parent may be dead here, so a living grandparent still gives backing. The grievance
        // search below differs: it reaches grandparents only through a living parent.
        if (const person* p = dns::find_person(parent))
            backed = backed || over_mighty_alive(p->fa()) || over_mighty_alive(p->mo());
    }
    if (!backed) return false;

    const int king = dns::kingid();
    if (hostile(*this, king, id0) || love.get_or(id0, 0) < 0) return true;
    for (int parent : {fa(), mo()}) {
        person* p = living(parent);
        if (!p) continue;
        if (hostile(*p, king, id0)) return true;
        for (int grand : {p->fa(), p->mo()})
            if (person* g = living(grand); g && hostile(*g, king, id0)) return true;
    }
    // Love of 70 or more for another living person is a grievance too; 69 is not enough.
    for (const auto& [other, value] : love)
        if (value >= 70 && other != id0 && dns::checklive(other)) return true;
    return false;
}

bool person::checkcanelop(int id0) const {
    const person* other = dns::find_person(id0);
    if (!other) return false;
    const int king = dns::kingid();
    for (const person* p : {this, other}) {
        if (p->age() <= 17 || p->job() == 2 || p->job() == 3) return false;
        if (p->jobl() >= 1 && p->jobl() <= 5) return false;
        if (p->pjob() >= 80 && p->pjob() <= 99) return false;
        // Without the -1 guard, an empty throne would match everyone who has no mother set.
        if (king != -1 && p->mo() == king) return false;
        if (p->isrebel()) return false;
    }
    // Only the other person's love is weighed, and it must be at least 70; a missing entry counts
    // as 0.
    return other->love.get_or(id(), 0) > 69;
}

bool person::checkshijia0() const {
    // The two lists are read in parallel, so name and prov must match at the same index, and
    // shijiaprov must be at least as long as shijianamel.
    for (size_t i = 0; i < dns::shijianamel.size(); ++i)
        if (dns::shijianamel[i] == namel() && dns::shijiaprov[i] == prov()) return true;
    return false;
}

bool person::checkshijia() const {
    if (checkshijia0()) return true;
    auto great = [](int id) {
        const person* p = dns::find_person(id);
        return p && p->checkshijia0();
    };
    auto mentor_of = [](int id) {
        const person* p = dns::find_person(id);
        return p ? p->ma() : -1;
    };
    // Relatives and mentors count whether alive or dead, and the mentor line is followed two steps
    // up.
    if (great(fa()) || great(mo()) || great(ma()) || great(mentor_of(ma()))) return true;
    const person* partner = dns::find_person(par());
    if (!partner) return false;
    // The partner's circle is tested with checkshijia0, not checkshijia, since two partners linked
    // to each other could otherwise call back and forth without end.
    return partner->checkshijia0() || great(partner->fa()) || great(partner->mo()) || great(partner->ma()) ||
           great(mentor_of(partner->ma()));
}
