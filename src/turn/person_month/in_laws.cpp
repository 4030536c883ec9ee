// Row 38: those who loved a parent now gone may take the child to heart; a married person living with the partner
// sees a parent judge a partner of lower influence, the couple's tenderness and nights, and a love triangle when
// the person's heart is elsewhere while the partner's is not.
#include "rules/justice/petitions.h"
#include "rules/world/marriages.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// The first admirer of the lost parent to pass its draw. The partner of the parent and the person's other
// parent (legal or birth) are not admirers.
int find_admirer(const person& lost, int other, int other0) {
    const int king = dns::kingid();
    for (const auto& [a, value] : lost.relove) {
        const person& x = dns::person_at(a);
        if (value < 70 || !dns::checklive(a) || a == king || x.par() == lost.id() || a == other || a == other0)
            continue;
        if (chance(0.1)) return a;
    }
    return -1;
}

void admirer_of(person& p, const person& lost, int other, int other0) {
    const int a = find_admirer(lost, other, other0);
    if (a == -1) return;
    person& admirer = dns::person_at(a);
    const int id = p.id();
    on_both(p, admirer, {673, admirer.rejobint(false), a, p.rejobint(false), id, lost.id()});
    admirer.addlo(id, int_from(5, 49), false, true);
    if (draw() * 100.0f < static_cast<float>(p.blacknum()) && admirer.checkfallin(id, false))
        admirer.addlove(id, 50, false);
}

void lost_parents(person& p) {
    if (!chance(0.05)) return;
    if (p.fa() != -1 && !dns::checklive(p.fa())) admirer_of(p, dns::person_at(p.fa()), p.mo(), p.mo0());
    if (p.mo() != -1 && !dns::checklive(p.mo())) {
        const person& mother = dns::person_at(p.mo());
        // A ruler who died is mourned by the court, not taken up by admirers.
        if (mother.job() != 1) admirer_of(p, mother, p.fa(), p.fa0());
    }
}

// The in-law who judges the partner: for a husband the person's father first, for a wife the mother first. The
// kin code names what the in-law is to the partner.
struct in_law {
    int id = -1;
    int code = 0;
};
in_law choose_in_law(const person& p, const person& partner) {
    const bool father_here = at_place(p, p.fa());
    const bool mother_here = at_place(p, p.mo()) && !is_ruler(p.mo());
    if (partner.sex() == 3) {
        if (father_here) return {p.fa(), 68};
        if (mother_here) return {p.mo(), 69};
    } else {
        if (mother_here) return {p.mo(), 67};
        if (father_here) return {p.fa(), 66};
    }
    return {};
}

void judgement(person& partner, const in_law& law) {
    person& judge = dns::person_at(law.id);
    const int pid = partner.id();
    const int title = partner.rejobint(false);
    auto write = [&](int type) { on_both(partner, judge, {type, title, pid, law.code, law.id}); };
    if (partner.marryyear() >= 3 && partner.cds.empty() && chance(0.1)) {
        write(800);
        judge.addlo0(pid, -10, false);
        dns::addgossip({153, law.id, pid});
    }
    if (partner.skill0() < 45.0f) {
        write(802);
        judge.addlo0(pid, -5, false);
        dns::addgossip({153, law.id, pid});
    } else {
        write(801);
        judge.addlo0(pid, 10, true);
    }
}

void mutual(person& a, int bid, int to_a, person& b, int to_b) {
    a.addlo(bid, to_a, false, true);
    a.addlove(bid, to_a, false);
    b.addlo(a.id(), to_b, false, true);
    b.addlove(a.id(), to_b, false);
}

void partner_month(person& p, const month_context& m) {
    const int par = p.par();
    if (!dns::checklive(par) || is_ruler(par) || p.waitm() >= 1) return;
    person& partner = dns::person_at(par);
    if (partner.pos() != p.pos()) return;
    const int id = p.id();
    auto on_couple = [&](int type) { on_both(p, partner, {type, p.rejobint(false), id, par}); };
    if (partner.eff < p.eff) {
        const in_law law = choose_in_law(p, partner);
        if (law.id != -1) judgement(partner, law);
        if (p.getloyalty(par) >= 1 && chance(0.1)) {
            on_couple(803);
            p.addlo(par, 10, false, true);
            p.addlove(par, 10, false);
        }
    }
    if (p.getloyalty(par) >= 1 && chance(0.1)) {
        on_couple(chance(0.5) ? 804 : (partner.sex() == 3 ? 805 : 806));
        mutual(p, par, 5, partner, 10);
    }
    if (p.getloyalty(par) >= 1 && (m.beloved == -1 || p.getlove(par) >= 60) && partner.getloyalty(id) >= 1 &&
        (partner.findlove() == -1 || partner.getlove(id) >= 60) && chance(0.1)) {
        on_couple(807);
        dns::getpreg(p, partner, 0);
        mutual(p, par, 10, partner, 10);
    }
    if (m.beloved == -1 || m.beloved == par || partner.getlove(id) < 70 || p.getlove(par) > 69 || !chance(0.05))
        return;
    if (!partner.tags.contains(17) && chance(0.1)) {
        dns::check10apply0(9, id);
        on_both(p, partner, {808, partner.rejobint(false), par, id});
        partner.addtag(17);
    } else {
        p.addhistory({843, partner.rejobint(false), par, id});
        partner.addlo(id, -10, false, true);
        partner.addlove(id, -10, false);
    }
    dns::addgossip({154, id});
}

}  // namespace

month_step in_laws(person& p, month_context& m) {
    lost_parents(p);
    partner_month(p, m);
    return month_step::go_on;
}

}  // namespace person_month
