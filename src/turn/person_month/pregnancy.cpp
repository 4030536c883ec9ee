// A pregnancy over a person's month: its advance, the announcement in the fourth month with what it costs a
// post, a betrothal or a good name, the birth at term, and the running risks before it.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/justice/petitions.h"
#include "rules/world/marriages.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The gift of this month (flag 7) saves the person from one harm, with the record of the rescue.
bool gift_saves(person& p, int record) {
    if (!p.flags.contains(mark::gift_this_month)) return false;
    p.removeflag(mark::gift_this_month);
    p.addhistory({record, p.rejobint(false), p.id()});
    return true;
}

// Whether a miscarriage killed the person: then the month ends.
month_step after_miscarriage(person& p, bool withlog) {
    return p.dispreg(withlog) ? month_step::month_ends : month_step::go_on;
}

// A consort cool toward the person accuses it of the ruler's lost child. The person, drawn as a consort itself,
// would accuse itself (a petition that is never filed), so the walk passes over it.
void consorts_accuse(person& p) {
    const int id = p.id();
    for (int w : dns::getallwife()) {
        if (w == id) continue;
        if (dns::person_at(w).getloyalty(id) >= 1 || !chance(0.1)) continue;
        dns::addapply(1, {12, w, id, 1});
        return;
    }
}

// The announcement costs a post of 12 or more, unless the person is over-mighty.
void office_rule(person& p, bool mighty) {
    if (mighty || p.job() < 12) return;
    const int id = p.id();
    p.addhistory({367, p.rejobint(false), id});
    if (std::find(dns::minister.begin(), dns::minister.end(), p.job()) != dns::minister.end())
        dns::addevent({30, p.rejobint(false), id});
    p.job(0);
}

month_step announce(person& p) {
    const int id = p.id();
    if (p.par() == -1 && p.par0() == -1) {
        p.removeflag(mark::pregnancy_month4);
        return month_step::go_on;
    }
    dns::addgossip({127, id});
    p.addhistory({366, p.rejobint(false), id});
    p.addtag(18);
    const bool mighty = p.bahu();
    const bool partner_alive = dns::checklive(p.par());
    if (dns::is_ruler(p.par())) {
        dns::addevent({31, p.pjob(), id});
    } else if (p.job() == 9) {
        p.addhistory({845, id});
        p.pre(p.pre() - 50);
        p.job(0);
    } else if ((partner_alive && p.waitm() < 1) || !p.flags.contains(mark::other_parent_in_par0)) {
    } else if (p.par0() == p.par() && p.waitm() >= 1 && partner_alive && p.age() >= 18 &&
               dns::person_at(p.par()).age() >= 18) {
        // The child is the betrothed's: the wedding is brought forward.
        person& q = dns::person_at(p.par());
        p.pre(p.pre() - 10);
        q.pre(q.pre() - 10);
        p.waitm(0);
        q.waitm(0);
        p.addhistory_with(q, {116, p.rejobint(false), id, q.rejobint(false), q.id()});
        dns::marry(id, q.id(), 1, false);
        dns::addgossip({108, id, q.id()});
    } else {
        // A scandal: the over-mighty shrug it off, anyone else also loses the post.
        p.pre(p.pre() - (mighty ? 10 : 20));
        p.addhistory({117, p.rejobint(false), id, mighty ? 1 : 0});
        dns::addgossip({128, id});
        if (mighty) return month_step::go_on;
    }
    office_rule(p, mighty);
    return month_step::go_on;
}

month_step term(person& p) {
    if (p.par() == -1 && p.par0() == -1) return after_miscarriage(p, true);
    const double risk = ((p.tags.contains(17) ? 0.25 : 0.05) + (p.tags.contains(2) ? 0.2 : 0.0) -
                         (p.flags.contains(mark::gift_this_month) ? 0.05 : 0.0)) *
                        0.5;
    if (chance(risk) && !gift_saves(p, 422)) {
        p.dead(5, true);
        return month_step::month_ends;
    }
    p.birth0(-1);
    return p.live() ? month_step::go_on : month_step::month_ends;
}

// The partner's answer to a lost child: anger, or forgiveness.
void partner_answers(person& p, person& q, int angry_record) {
    const int id = p.id();
    if (chance(0.3)) {
        q.addlo(id, -10, false, true);
        q.blacknum(q.blacknum() + 10);
        p.addhistory_with(q, {angry_record, q.rejobint(false), q.id(), id});
    } else {
        q.addlo(id, 5, false, true);
        p.addhistory_with(q, {84, q.rejobint(false), q.id(), id});
    }
}

month_step unhappy_with_partner(person& p) {
    const int id = p.id();
    if (dns::is_ruler(p.par())) {
        if (after_miscarriage(p, true) == month_step::month_ends) return month_step::month_ends;
        consorts_accuse(p);
        return month_step::go_on;
    }
    person& q = dns::person_at(p.par());
    dns::addgossip({129, id});
    const int love = q.getlove(id);
    if (love < 70 && (love < 1 || q.getloyalty(id) < 1)) {
        p.addhistory({82, p.rejobint(false), id});
        return after_miscarriage(p, false);
    }
    if (chance(0.3)) {
        q.addlo(id, -20, false, true);
        q.blacknum(q.blacknum() + 10);
        p.addhistory_with(q, {81, q.rejobint(false), q.id(), id});
        return month_step::go_on;
    }
    p.addhistory_with(q, {82, p.rejobint(false), id});
    if (after_miscarriage(p, false) == month_step::month_ends) return month_step::month_ends;
    partner_answers(p, q, 83);
    return month_step::go_on;
}

month_step affair_found_out(person& p, bool partner_alive) {
    const int id = p.id();
    dns::addgossip({129, id});
    if (dns::is_ruler(p.par())) {
        if (after_miscarriage(p, true) == month_step::month_ends) return month_step::month_ends;
        consorts_accuse(p);
        return month_step::go_on;
    }
    if (partner_alive && chance(0.3)) {
        person& q = dns::person_at(p.par());
        q.addlo(id, -20, false, true);
        q.blacknum(q.blacknum() + 10);
        p.addhistory({86, q.rejobint(false), q.id(), id});
        return month_step::go_on;
    }
    p.addhistory({82, p.rejobint(false), id});
    if (after_miscarriage(p, false) == month_step::month_ends) return month_step::month_ends;
    if (!partner_alive) return month_step::go_on;
    partner_answers(p, dns::person_at(p.par()), 85);
    return month_step::go_on;
}

month_step running_risks(person& p) {
    if (p.tags.contains(17) && chance(0.1)) {
        if (gift_saves(p, 423)) return month_step::go_on;
        p.addhistory({395, p.rejobint(false), p.id()});
        return after_miscarriage(p, false);
    }
    if (p.tags.contains(2) && chance(0.05)) {
        if (gift_saves(p, 424)) return month_step::go_on;
        p.addhistory({425, p.rejobint(false), p.id()});
        return after_miscarriage(p, false);
    }
    const bool partner_alive = dns::checklive(p.par());
    if (partner_alive && p.getloyalty(p.par()) < 0 && (p.par0() == p.par() || p.par0() == -1) &&
        draw() * 100 < static_cast<float>(p.blacknum() / 2))
        return unhappy_with_partner(p);
    const bool other_father = p.flags.contains(mark::other_parent_in_par0) && p.par0() != p.par();
    if (other_father && dns::is_ruler(p.par0()) && !partner_alive) return month_step::go_on;
    if (other_father && chance(0.05)) return affair_found_out(p, partner_alive);
    return month_step::go_on;
}

}  // namespace

month_step pregnancy(person& p, month_context&) {
    for (int f = mark::pregnancy_month1; f <= mark::pregnancy_month9; ++f) {
        if (p.flags.contains(f)) {
            p.flags.erase(f);
            p.flags.add(f + 1);
            break;
        }
    }
    bool announced_month = false;
    for (int f = mark::pregnancy_month4; f <= mark::pregnancy_month10; ++f) announced_month = announced_month || p.flags.contains(f);
    if (announced_month && !p.tags.contains(18)) return announce(p);
    if (p.flags.contains(mark::pregnancy_month10)) return term(p);
    if (p.flags.contains(mark::just_gave_birth)) {
        p.removeflag(mark::just_gave_birth);
        return month_step::go_on;
    }
    if (p.tags.contains(18)) return running_risks(p);
    return month_step::go_on;
}

}  // namespace person_month
