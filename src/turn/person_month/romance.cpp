// Row 24, the romance stage: the partner half (a partner gone cold, a partner far above, love for another), the
// hand-over to courtship or match-making for one free to marry, and a married couple living apart afterwards.
#include <string>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "platform/error.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace person_month {
namespace {

// What one row of the break-up tables does for a betrothed or a married couple. Effects run in field order:
// gossip, the record on both, the person's prestige, the break, the partner's grudge, the partner's scheming (its
// integer drawn after the records).
struct break_outcome {
    int gossip;       // 0: none
    int history;
    bool pre_loss;    // the person's pre -5
    bool breaks;      // the betrothal or marriage ends
    bool grudge;      // the partner's loyalty toward the person -50
    int blacknum_up;  // the partner's blacknum rises by 0..this (0: untouched)
};

struct break_row {
    break_outcome betrothed;
    break_outcome married;
};

// The row conditions, in the order they are tried: attached with a stronger clan, attached and far less
// influential than the partner, attached otherwise, not attached.
enum class bond { stronger_clan, far_below, attached, free };

// Table A: the partner gone cold. Rows A1 and A2 name H (A1 only) and keep the couple together.
constexpr break_row cooling_table[] = {
    {{137, 724, false, false, false, 0}, {158, 849, false, false, false, 0}},
    {{137, 722, false, false, false, 9}, {158, 851, false, false, false, 9}},
    {{0, 723, true, true, true, 29}, {0, 850, true, true, true, 29}},
    {{0, 430, true, true, false, 0}, {0, 848, true, true, false, 0}},
};
// Table B: in love with another. B2 pairs 158 with the betrothal; B2 and B3 leave the prestige alone.
constexpr break_row another_table[] = {
    {{137, 726, false, false, false, 0}, {158, 853, false, false, false, 0}},
    {{158, 728, false, false, false, 0}, {137, 855, false, false, false, 0}},
    {{0, 727, false, true, true, 29}, {0, 854, false, true, true, 29}},
    {{0, 725, true, true, false, 0}, {0, 852, true, true, false, 0}},
};

bond bond_with(const person& p, person& partner, const month_context& m, const person& head) {
    const bool attached = partner.getlove(p.id()) >= 51 || partner.getloyalty(p.id()) >= 51;
    if (!attached) return bond::free;
    if (head.bahu() && dns::person_at(m.boss).eff < head.eff) return bond::stronger_clan;
    if (p.eff < partner.eff - 100) return bond::far_below;
    return bond::attached;
}

// Writes the row that applies. elements: the record's elements after its type; the first row adds the partner's
// family head to them.
void break_up(person& p, person& partner, const month_context& m, const break_row (&table)[4],
              std::vector<int> elements) {
    person& head = dns::person_at(dns::getboss(partner.id()));
    const bond b = bond_with(p, partner, m, head);
    const bool betrothed = p.waitm() >= 1;
    const break_row& row = table[static_cast<int>(b)];
    const break_outcome& o = betrothed ? row.betrothed : row.married;
    if (b == bond::stronger_clan) {
        elements.push_back(head.rejobint(false));
        elements.push_back(head.id());
    }
    if (o.gossip != 0) dns::addgossip({o.gossip, p.id(), partner.id()});
    elements.insert(elements.begin(), o.history);
    p.addhistory(elements);
    partner.addhistory(elements);
    if (o.pre_loss) p.pre(p.pre() - 5);
    if (o.breaks) {
        if (betrothed)
            p.breakpremarry(true);
        else
            p.breakmarry(true);
    }
    if (o.grudge) partner.addlo(p.id(), -50, false, true);
    if (o.blacknum_up > 0) partner.blacknum(partner.blacknum() + int_from(0, o.blacknum_up));
}

// A betrothed partner of three times the person's influence and 500 more weighs on the person.
void far_above(person& p, person& partner) {
    const int d = p.eff >= 2 ? p.eff : 1;
    if (partner.eff / d < 3) return;
    dns::addgossip({138, p.id()});
    const std::vector<int> record{721, p.rejobint(false), p.id(), partner.rejobint(false), partner.id()};
    p.addhistory(record);
    partner.addhistory(record);
    p.addlo(partner.id(), -10, false, true);
    p.addlove(partner.id(), -10, false);
}

void partner_half(person& p, person& partner, const month_context& m) {
    const int par = partner.id();
    const double q = is_ruler(p.mo()) || is_ruler(partner.mo()) ? 0.005 : 0.05;
    if (p.getlove(par) < 30 && p.getloyalty(par) < 30 && chance(q)) {
        break_up(p, partner, m, cooling_table, {p.rejobint(false), p.id(), partner.rejobint(false), par});
        return;
    }
    if (partner.eff - p.eff >= 500 && p.pjob() < 80 && p.waitm() >= 1 && !is_ruler(p.mo()) &&
        !is_ruler(partner.mo()) && chance(0.1)) {
        far_above(p, partner);
        return;
    }
    const int b = m.beloved;
    if (b != -1 && b != par && p.getlove(par) < 50 && p.getloyalty(par) < 50 && chance(0.1)) {
        const person& beloved = dns::person_at(b);
        break_up(p, partner, m, another_table,
                 {p.rejobint(false), p.id(), beloved.rejobint(false), b, partner.rejobint(false), par});
    }
}

// The second half, for one free to marry: courting the month's beloved, or the family head's match-making.
month_step second_half(person& p, month_context& m) {
    if (!p.canmarry(false) || !chance(0.1) || p.age() < 18) return month_step::go_on;
    const int b = m.beloved;
    if (dns::checklive(b) && !is_ruler(b) && dns::person_at(b).age() >= 18) return courtship(p, m);
    matchmaking(p, m);
    return month_step::go_on;
}

// A married couple kept apart by posts neither can leave grows estranged, unless a feast holds either post.
void couple_apart(person& p) {
    if (!p.ismarried(false)) return;
    person& partner = dns::person_at(p.par());
    if (partner.pos() == p.pos() || p.canmove(false) || partner.canmove(false)) return;
    if (partner.age() >= 40 && p.age() >= 40) return;
    if (!chance(0.1)) return;
    if (dns::flags["feast" + std::to_string(partner.job())] || dns::flags["feast" + std::to_string(p.job())]) return;
    const int id = p.id();
    partner.addlove(id, int_from(-30, -11), false);
    p.addlove(partner.id(), int_from(-30, -11), false);
    partner.addlo(id, int_from(-30, -11), false, true);
    p.addlo(partner.id(), int_from(-30, -11), false, true);
    const std::vector<int> record{720, p.rejobint(false), id, partner.rejobint(false), partner.id()};
    p.addhistory(record);
    partner.addhistory(record);
}

}  // namespace

month_step romance(person& p, month_context& m) {
    if (!m.has_month_values) throw game_error("romance before the month values were fixed");
    const int par = p.par();
    if (dns::checklive(par) && !is_ruler(par) && p.age() >= 10) {
        person& partner = dns::person_at(par);
        if (partner.age() >= 10) partner_half(p, partner, m);
    }
    if (second_half(p, m) == month_step::month_ends) return month_step::month_ends;
    couple_apart(p);
    return month_step::go_on;
}

}  // namespace person_month
