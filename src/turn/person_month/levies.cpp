// Row 26: a rebel sounds out the family, the rebel armies levy commoners with their partners and descendants, a
// low-born youth may be taken into household service, and a lady of a foreign court may be marked.
#include <string>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The family of the month, one rumour for every member looked at; the first one willing is turned.
void sound_out_family(person& rebel, month_context& m) {
    if (!rebel.isrebel() || !chance(0.1)) return;
    if (!m.has_family) fix_family(rebel, m);
    const int id = rebel.id();
    for (int member : m.family) {
        dns::addgossip({145, id});
        if (!dns::checklive(member)) continue;
        person& x = dns::person_at(member);
        if (x.isrebel() || x.getloyalty(id) >= 50 || x.pjob() < 0 || !chance(0.1)) continue;
        x.addlo0(id, int_from(-10, -6), true);
        x.addhistory({510, x.rejobint(false), member, id});
        return;
    }
}

void join_army(person& who, int army, int pos) {
    who.pjob(22 + army);
    who.pos(pos);
    who.addflag(mark::joined_rising);
}

// A relative of a new rebel (taken along by `by`) joins the same army at the same place.
void taken_along(person& who, person& by, int army, int pos) {
    dns::addgossip({146, who.id()});
    const std::vector<int> record{277, who.rejobint(false), who.id(), by.id()};
    who.addhistory(record);
    by.addhistory(record);
    join_army(who, army, pos);
}

// The partner of a new rebel comes too when a commoner; otherwise the match is broken off.
void partner_of_rebel(person& rebel, int army, int pos) {
    if (!dns::checklive(rebel.par())) return;
    person& q = dns::person_at(rebel.par());
    if (q.pjob() == -1) {
        taken_along(q, rebel, army, pos);
        return;
    }
    const bool betrothed = q.waitm() >= 1;
    const std::vector<int> record{275, rebel.id(), q.rejobint(false), q.id(), betrothed ? 2 : 3};
    q.addhistory(record);
    rebel.addhistory(record);
    if (betrothed) {
        q.breakpremarry(true);
    } else {
        q.breakmarry(true);
    }
}

void levies(person& p) {
    for (int army = 0; army <= 1; ++army) {
        if (p.pjob() != -1 || !dns::flags["rarmy" + std::to_string(army)] || !chance(0.02)) continue;
        const int pos = army == 0 ? 2 : 8;
        join_army(p, army, pos);
        p.addhistory({511, p.rejobint(false), p.id(), army});
        partner_of_rebel(p, army, pos);
        for (int d : dns::getson(p.id(), true, true)) {
            if (!dns::checklive(d)) continue;
            person& child = dns::person_at(d);
            if (child.pjob() != -1) continue;
            taken_along(child, p, army, pos);
            partner_of_rebel(child, army, pos);
        }
    }
}

void household_post(person& p) {
    if (p.pjob() != -2 || p.job() != 0 || p.age() < 18 || p.age() > 30 || !chance(0.1)) return;
    p.job(servant_post(p, int_of_float(6.0f, 8.99f)));
    p.addhistory({512, p.id(), p.job()});
}

void foreign_lady_mark(person& p) {
    if ((p.pjob() != 85 && p.pjob() != 95) || p.sex() != 4 || !chance(0.1) || p.flags.contains(mark::foreign_rank_marked)) return;
    p.addflag(mark::foreign_rank_marked);
    p.addhistory({683, p.pjob(), p.id()});
}

}  // namespace

month_step rebel_levies(person& p, month_context& m) {
    sound_out_family(p, m);
    levies(p);
    household_post(p);
    foreign_lady_mark(p);
    return month_step::go_on;
}

}  // namespace person_month
