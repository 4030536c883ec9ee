// Row 34: a betrothed person cools toward a partner who cares little, and a young person quarrels with a disliked
// rival of the same sex, drawing both families in.
#include <cstdlib>

#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/family_answer.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace person_month {
namespace {

void cooling_betrothal(person& p) {
    const int par = p.par();
    if (p.waitm() < 1 || !dns::checklive(par) || p.age() < 18 || !chance(0.1)) return;
    if (dns::person_at(par).getlove(p.id()) >= 30) return;
    p.addlove(par, -5, false);
    p.addlo(par, -5, false, false);
    p.addhistory({913, p.rejobint(false), p.id(), par});
}

bool is_rival(const person& p, int o, int value, int king) {
    if (value > -11 || !dns::checklive(o)) return false;
    const person& x = dns::person_at(o);
    if (x.pos() != p.pos() || o == king || std::abs(x.age() - p.age()) > 5 || x.age() < 15 || x.sex() != p.sex() ||
        x.ishougong() || x.checkpreg(true) || !chance(0.1))
        return false;
    // Only a family that does not stand above the person's own rank is worth the quarrel.
    const int head = dns::getboss(o);
    if (head == -1) return false;
    const int head_rank = dns::person_at(head).jobl();
    return head_rank == 0 || head_rank > p.jobl();
}

void quarrel(person& p) {
    if (p.cha() == 3 || !chance(0.1) || p.age() < 15 || p.age() > 35 || p.ishougong() || p.checkpreg(true)) return;
    const int king = dns::kingid();
    int o = -1;
    for (const auto& [other, value] : p.loyalty)
        if (is_rival(p, other, value, king)) {
            o = other;
            break;
        }
    if (o == -1) return;
    person& rival = dns::person_at(o);
    const int id = p.id();
    rival.addlo(id, -20, false, true);
    const std::vector<int> elements{p.rejobint(false), id, rival.rejobint(false), o};
    if (rival.skill1() > p.skill1() + 10.0f) {
        dns::addgossip({151, id, o});
        p.addlo(o, -20, false, true);
        on_both(p, rival, {783, elements[0], elements[1], elements[2], elements[3]});
    } else {
        dns::addgossip({151, o, id});
        on_both(p, rival, {784, elements[0], elements[1], elements[2], elements[3]});
    }
    dns::checkfamiapply0(18, id, o, false, false);
    dns::checkfamiapply0(18, o, id, false, false);
}

}  // namespace

month_step betrothal_and_rival(person& p, month_context&) {
    cooling_betrothal(p);
    quarrel(p);
    return month_step::go_on;
}

}  // namespace person_month
