// Row 33: a lover's month. One beloved of the loved list is met in secret, openly or from afar, which may bring
// a child; then the beloved's own beloved, the beloved's partner and the person's partner react.
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// Holds references only, so it lives within one lovers_month call: p is the person whose month
// runs, l the beloved drawn from the loved list, king the ruler's id read once for all steps.
struct lovers {
    person& p;
    person& l;
    int king;

    std::vector<int> standard(int type) const {
        return {type, p.rejobint(false), p.id(), l.rejobint(false), l.id()};
    }
    // A child of the married couple is kind 0; any other, kind 1.
    int pregnancy_kind() const { return p.par() == l.id() && p.waitm() < 1 ? 0 : 1; }
};

// Meeting A: the reactions follow unless the beloved's heart is elsewhere.
bool secret_meeting(lovers& c) {
    person& p = c.p;
    person& l = c.l;
    on_both(p, l, {777, p.id(), l.id(), int_from(2, 5)});
    const int f = l.findlove();
    // Any other favourite loved at 100 or more makes the beloved refuse, while 99 does not; tag 12
    // lifts this check altogether.
    if (!l.tags.contains(12) && f != -1 && f != p.id() && l.getlove(f) >= 100) {
        if (l.par() == p.id()) {
            on_both(p, l, {896, l.id(), p.id()});
        } else {
            on_both(p, l, {893, l.id(), p.id()});
        }
        // The refusal leaves both persons' feelings untouched, though record 777 is already
        // written.
        return false;
    }
    l.addlo(p.id(), 5, false, true);
    l.addlove(p.id(), 10, false);
    return true;
}

// Meeting B, at the same place: closeness, else intimacy when everything allows it.
bool open_meeting(lovers& c) {
    person& p = c.p;
    person& l = c.l;
    const int id = p.id();
    const int lid = l.id();
    // The draw comes first and is spent whatever the feelings are; when this branch fails, the one
    // below makes a fresh draw of its own.
    if (chance(0.1) && l.getloyalty(id) >= 31 && l.getlove(id) >= 70) {
        on_both(p, l, c.standard(779));
        l.addlo(id, 5, false, true);
        l.addlove(id, 10, false);
        if (l.getlove(id) >= 70) dns::getpreg(l, p, c.pregnancy_kind());
        return true;
    }
    // Leaving here means the two merely shared a place: no record, no change of feeling and no
    // reactions.
    if (!chance(0.1) || !p.pose(l) || l.getlove(id) < 60 || p.age() < 18 || l.age() < 18 || l.getloyalty(id) < 1 ||
        l.ishougong() || p.ishougong() || l.getlove(c.king) >= 100)
        return false;
    // The person's side is read again because loved_list may have cut this love to 10 for the war
    // while the beloved stayed on the list.
    const bool both_love = p.getlove(lid) >= 70 && l.getlove(id) >= 70;
    // The first such meeting only sets the mark on both; a child becomes possible from the next
    // one on. The mark names no partner, so one left by another affair also sends the pair to the
    // next branch.
    if (!p.flags.contains(mark::lovers_met) && lid != p.par() && both_love) {
        dns::addgossip({83, id, lid});
        on_both(p, l, c.standard(790));
        p.addflag(mark::lovers_met);
        l.addflag(mark::lovers_met);
    } else if (lid != p.par() && both_love) {
        dns::addgossip({83, id, lid});
        on_both(p, l, c.standard(791));
        dns::getpreg(l, p, c.pregnancy_kind());
    } else {
        // Reached by the person's own partner, or when either love is below 70: a beloved at 65
        // passes the gate of 60 above and lands here.
        std::vector<int> record = c.standard(792);
        record.push_back(int_from(2, 5));
        on_both(p, l, record);
        dns::getpreg(l, p, c.pregnancy_kind());
    }
    p.addlove(lid, 10, false);
    p.addlo(lid, 10, false, true);
    l.addlove(id, 10, false);
    l.addlo(id, 10, false, true);
    return true;
}

// Meeting C, from afar: the reactions follow only when the first letter got through.
bool from_afar(lovers& c) {
    person& p = c.p;
    person& l = c.l;
    const int id = p.id();
    // Kept in a variable because it also decides the return value; the second letter has its own
    // draw and can go out without the first.
    const bool reached = static_cast<double>(draw()) < 0.1;
    if (reached) {
        on_both(p, l, c.standard(778));
        l.addlo(id, 5, false, true);
        l.addlove(id, 5, false);
    }
    // Love is read after the first letter's gain, so a beloved raised from 55 to 60 already
    // qualifies.
    if (chance(0.1) && ((!l.ishougong() && l.getlove(id) >= 60 && l.getlove(c.king) <= 99) ||
                        (l.ishougong() && l.getlove(id) >= 70))) {
        on_both(p, l, c.standard(780));
        l.addlove(id, -5, false);
    }
    return reached;
}

void reactions(lovers& c) {
    person& p = c.p;
    person& l = c.l;
    const int id = p.id();
    const int lid = l.id();
    // The one the beloved loves most, taken anew.
    const int f = l.findlove();
    // The ruler is spared as a rival only at a love of exactly 100; at 99 the ruler can be one.
    // The checklive test must stay ahead of person_at, as findlove can give -1.
    if (f != id && !(f == c.king && l.getlove(c.king) == 100) && dns::checklive(f) && l.getlove(id) >= 50 &&
        chance(0.1)) {
        person& rival = dns::person_at(f);
        const std::vector<int> record{781, id, lid, f};
        l.addhistory(record);
        p.addhistory(record);
        rival.addhistory(record);
        l.addlo(id, 5, false, true);
        l.addlove(id, 10, false);
        l.addlove(f, -10, false);
    }
    // The beloved's partner.
    if (chance(0.7)) {
        const int q_id = l.par();
        if (dns::checklive(q_id) && q_id != c.king && q_id != id) {
            person& q = dns::person_at(q_id);
            // A partner who loves the beloved at 70 or more lets it pass; a cooler one turns on
            // the person, yet grows fonder of the beloved.
            if (q.getlove(lid) < 70) {
                const std::vector<int> record{786, q.rejobint(false), q_id, p.rejobint(false), id, l.rejobint(false), lid};
                p.addhistory(record);
                l.addhistory(record);
                q.addhistory(record);
                q.addlo(id, -20, false, false);
                q.addlove(lid, 10, false);
            }
        }
    }
    // The person's own partner: an admirer of the partner, and the partner's jealousy.
    const int pp = p.par();
    // Returning is right only while the person's own partner is the last part; anything added
    // below would be skipped too.
    if (!dns::checklive(pp) || pp == c.king || pp == lid) return;
    person& partner = dns::person_at(pp);
    const bool betrothed = p.waitm() >= 1;
    int admirer = -1;
    for (const auto& [a, value] : partner.relove) {
        if (value < 70 || a == id || !dns::checklive(a) || dns::person_at(a).pos() != partner.pos()) continue;
        // With draws from 0 to 1, a blacknum of 5 passes a quarter of the time, 20 or more passes
        // every time and 0 never. The first to pass ends the walk, so the order of relove matters.
        if (20.0 * static_cast<double>(draw()) < static_cast<double>(dns::person_at(a).blacknum())) {
            admirer = a;
            break;
        }
    }
    if (admirer != -1) {
        person& a = dns::person_at(admirer);
        partner.addlo(admirer, int_from(0, 4), false, true);
        a.addlo0(id, -5, true);
        p.addlo0(admirer, -5, true);
        on_both(partner, a,
                {betrothed ? 910 : 911, a.rejobint(false), admirer, partner.rejobint(false), pp, id, l.rejobint(false),
                 lid});
    }
    const double r = static_cast<double>(draw());
    // The more the partner loves the person, the likelier the jealousy: a love of 100 gives one
    // chance in two, 0 or less gives none.
    if (static_cast<double>(partner.getlove(id)) > 200.0 * r) {
        partner.addlove(id, -5, false);
        partner.addlo(id, -5, false, true);
        partner.addlo(lid, -5, false, true);
        on_both(p, partner, {betrothed ? 908 : 909, partner.rejobint(false), pp, id, l.rejobint(false), lid});
    }
}

}  // namespace

month_step lovers_month(person& p, month_context& m) {
    // The empty check also protects the draw below, whose upper bound would otherwise be -1. The
    // list must have been built by fix_loved earlier in the month.
    if (m.loved.empty() || p.age() < 18) return month_step::go_on;
    const int lid = m.loved[static_cast<size_t>(int_from(0, static_cast<int>(m.loved.size()) - 1))];
    lovers c{p, dns::person_at(lid), dns::kingid()};
    if (lid != p.par()) dns::addgossip({70, p.id(), lid});
    // Love without loyalty brings no meeting: the month's affair stops here, at times with a
    // record and 1 to 9 more blacknum.
    if (p.getloyalty(lid) < 0) {
        if (chance(0.05)) {
            p.addhistory(c.standard(912));
            p.blacknum(p.blacknum() + int_from(1, 9));
        }
        return month_step::go_on;
    }
    bool react;
    // The secret meeting asks nothing about the beloved's place or ishougong. A person who is
    // ishougong fails both this test and the next, so always ends up with from_afar.
    if (chance(0.1) && !p.ishougong()) {
        react = secret_meeting(c);
    } else if (c.l.pos() == p.pos() && !c.l.ishougong() && !p.ishougong()) {
        react = open_meeting(c);
    } else {
        react = from_afar(c);
    }
    if (react) reactions(c);
    return month_step::go_on;
}

}  // namespace person_month
