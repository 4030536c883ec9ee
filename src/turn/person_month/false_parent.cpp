// Row 30: a legal parent who is not the birth parent grows suspicious, and the truth may come out: an official
// accuses the other parent, or the family learns it and the person is disowned or forgiven (ends the month).
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// A birth father of -1 counts as no falsehood. A legal father of -1 still passes when a birth
// father is known, so the callers test for missing parents themselves.
bool false_father(const person& p) { return p.fa0() != -1 && p.fa0() != p.fa(); }
bool false_mother(const person& p) { return p.mo0() != -1 && p.mo0() != p.mo(); }

// Leaves the month running whatever happens. The draw stands after the tag and throne tests and
// before the tests for missing parents, so moving it changes which people use up a draw.
void suspicion(person& p) {
    if (p.tags.contains(21) || p.mo() == dns::kingid() || !chance(0.005) || p.fa() == -1 || p.mo() == -1) return;
    const bool ff = false_father(p);
    const bool fm = false_mother(p);
    if (!ff && !fm) return;
    bool mother_suspects = !ff;
    // With both parents false, the one with the higher eff is the one who suspects, and equal
    // values pick the mother.
    if (ff && fm) mother_suspects = dns::person_at(p.mo()).eff >= dns::person_at(p.fa()).eff;
    person& s = dns::person_at(mother_suspects ? p.mo() : p.fa());
    const int o_id = mother_suspects ? p.fa() : p.mo();
    person& o = dns::person_at(o_id);
    const int birth = mother_suspects ? p.mo0() : p.fa0();
    // The birth parent living under another record knows the truth already.
    if (s.oid() != -1 && s.oid() == birth) return;
    if (!dns::checklive(s.id())) return;
    const int id = p.id();
    if (dns::checklive(o_id)) {
        const std::vector<int> record{765, s.rejobint(false), s.id(), id, o_id};
        p.addhistory(record);
        o.addhistory(record);
        s.addhistory(record);
        o.addlo(s.id(), -10, false, false);
        s.addlo(o_id, -10, false, false);
    } else {
        on_both(s, p, {764, s.rejobint(false), s.id(), id});
    }
    s.addlo0(id, -10, false);
    dns::addgossip({148, s.id(), id});
    dns::addgossip({149, s.id(), id});
}

void on_family(person& p, person& s, person& o, bool o_alive, const std::vector<int>& record) {
    p.addhistory(record);
    s.addhistory(record);
    if (o_alive) o.addhistory(record);
}

month_step disclosure(person& p) {
    const bool ff = false_father(p);
    const bool fm = false_mother(p);
    const bool both_set = p.fa() != -1 && p.mo() != -1;
    bool father_deceived;
    if (ff && !fm && !p.tags.contains(21) && p.mo() != dns::kingid() && both_set) {
        father_deceived = true;
    } else if (fm && !ff && both_set) {
        // A false mother is not held back by a past forgiveness nor by the throne.
        father_deceived = false;
    } else {
        return month_step::go_on;
    }
    const int s_id = father_deceived ? p.fa() : p.mo();
    const int o_id = father_deceived ? p.mo() : p.fa();
    if (!dns::checklive(s_id)) return month_step::go_on;
    person& s = dns::person_at(s_id);
    const int id = p.id();
    const bool o_alive = dns::checklive(o_id);
    // This draw is made even when the other parent is dead, but then falls through to the second
    // one. With that parent alive, a hit returns below whether or not a petition was filed, so
    // accusation and disclosure do not share a month.
    if (chance(0.005) && o_alive) {
        const int r = s.pjob();
        if (r == 9 || r == 11 || r == 13) {
            for (int official : dns::getdepart(10)) {
                if (!dns::checklive(official) || dns::person_at(official).getloyalty(o_id) >= 11) continue;
                dns::addapply(0, {28, official, o_id, 1, id});
                break;
            }
        }
        return month_step::go_on;
    }
    if (!chance(0.005)) return month_step::go_on;
    person& o = dns::person_at(o_id);
    dns::addgossip({156, s_id, id});
    if (o_alive) {
        on_family(p, s, o, true, {766, s.rejobint(false), s_id, id, o_id});
        // Love is read before the loss of 30 below: at 75 the marriage holds, at 69 it breaks.
        if (s.par() == o_id && s.getlove(o_id) < 70) s.breakmarry(true);
    } else {
        on_both(p, s, {767, s.rejobint(false), s_id, id, o_id});
    }
    s.addlo(o_id, -50, false, true);
    s.addlove(o_id, -30, false);
    o.pre(o.pre() - 30.0f);
    // Loyalty is read after suspicion has run, so a loss taken there this month counts here: 49
    // disowns, 50 forgives.
    if (s.getloyalty(id) < 50) {
        dns::addgossip({48, id, s_id});
        on_family(p, s, o, dns::checklive(o_id), {769, s_id, id});
        s.addlo0(id, -50, false);
        p.blacknum(p.blacknum() + 50);
        // The tie is cut on both sides, in the parent's children and in the person's own record.
        // While one legal parent stays at -1, both suspicion and disclosure stop early in later
        // months.
        s.cds.erase(id);
        if (father_deceived) {
            p.fa(-1);
        } else {
            p.mo(-1);
        }
        p.pre(p.pre() - 30.0f);
    } else {
        on_family(p, s, o, dns::checklive(o_id), {768, id, s_id});
        s.addlo0(id, -20, true);
        // Tag 21 is what suspicion and the false father branch test, so forgiveness keeps both
        // from starting again; it also opens the false_parentage step.
        p.addtag(21);
        p.pre(p.pre() - 10.0f);
    }
    return month_step::month_ends;
}

}  // namespace

month_step false_parent(person& p, month_context&) {
    suspicion(p);
    return disclosure(p);
}

}  // namespace person_month
