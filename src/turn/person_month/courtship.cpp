// The obstacles of a courtship, in order; the first that applies decides the month. Many end in an elopement (the
// month ends) or a recorded failure; some hand the person to the family head's match-making; with none, consent.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "platform/log.h"
#include "rules/world/leaving.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace person_month {
namespace {

// One courtship: the person, the beloved, and the records they write on both.
struct suit {
    person& p;
    person& b;

    void both(const std::vector<int>& record) const { p.addhistory_with(b, record); }
    // A record with the usual elements: both titles and ids.
    void both(int type) const { both({type, p.rejobint(false), p.id(), b.rejobint(false), b.id()}); }
    void gossip(int type) const { dns::addgossip({type, p.id(), b.id()}); }
    // Runs away together when they can (record `type`, the month ends); otherwise the failure outcome.
    template <typename Failure>
    month_step elope(int type, Failure failed) const {
        if (p.checkcanelop(b.id())) {
            both(type);
            dns::elop(p.id(), b.id());
            return month_step::month_ends;
        }
        failed();
        return month_step::go_on;
    }
    // The second draw of obstacles 7 to 9: an elopement or its failure, or (0.5 or more) match-making.
    month_step elope_or_match(int type, int gossip_type, int failure, month_context& m) const {
        if (chance(0.5))
            return elope(type, [&] {
                gossip(gossip_type);
                both(failure);
            });
        matchmaking(p, m);
        return month_step::go_on;
    }
};

bool share_a_parent(const person& p, const person& b) {
    return (p.mo() != -1 && p.mo() == b.mo()) || (p.fa() != -1 && p.fa() == b.fa());
}

// The beloved is a parent's partner: the father's or, tested next, the mother's.
bool parents_partner(const person& p, int b) {
    if (p.fa() != -1 && dns::person_at(p.fa()).par() == b) return true;
    return p.mo() != -1 && dns::person_at(p.mo()).par() == b;
}

month_step kinship(const suit& s) {
    person& p = s.p;
    person& b = s.b;
    const int id = p.id();
    if (share_a_parent(p, b)) {
        if (b.getlove(id) >= 70 && b.tags.contains(21) && !is_ruler(p.mo())) {
            // The shared parent was never the beloved's: the parentage comes out and the two are betrothed.
            const int kin = (b.isoldthan(id) ? 57 : 59) + (b.sex() != 3 ? 1 : 0);
            s.gossip(81);
            s.both({703, p.rejobint(false), id, kin, b.id()});
            s.both({704, id, b.id()});
            b.removetag21();
            dns::premarry(id, b.id(), true);
            return month_step::go_on;
        }
        platform::log("同父母", "");
        return s.elope(701, [&] { s.both(705); });
    }
    platform::log("继子", "");
    return s.elope(701, [&] { s.both(705); });
}

}  // namespace

month_step courtship(person& p, month_context& m) {
    const int id = p.id();
    const int bid = m.beloved;
    person& b = dns::person_at(bid);
    const courtship_view v{bid, dns::getboss(bid), b.findlove()};
    const suit s{p, b};
    const int f = m.boss;

    if (b.ismarried(true)) {
        s.both(b.waitm() >= 1 ? 880 : 698);
        return month_step::go_on;
    }
    if (b.getloyalty(id) < -30) {
        s.gossip(159);
        s.both(699);
        return month_step::go_on;
    }
    if (p.getloyalty(bid) < -30) {
        p.blacknum(p.blacknum() + 10);
        s.both(699);
        return month_step::go_on;
    }
    if (p.isrebel() != b.isrebel() && p.pjob() < 80) {
        s.both(700);
        return month_step::go_on;
    }
    if (b.job() == 9)
        return s.elope(701, [&] {
            dns::addgossip({141, id});
            s.both(702);
        });
    if (share_a_parent(p, b) || parents_partner(p, bid)) return kinship(s);

    const person& head = dns::person_at(f);
    const person& bhead = dns::person_at(v.beloved_head);
    if (head.getloyalty(bid) < -30 || head.getloyalty(v.beloved_head) < -30 || bhead.getloyalty(id) < -30 ||
        bhead.getloyalty(f) < -30)
        return s.elope(706, [&] {
            s.gossip(140);
            s.both(707);
        });
    if (b.dparn() >= 3 && id != f && chance(0.8)) return s.elope_or_match(708, 142, 709, m);
    if ((b.isjian() || b.pjob() < 0 || p.eff - b.eff >= 501) && id != f && !is_ruler(p.mo()) && !p.isjian() &&
        p.pjob() >= 0 && chance(0.9))
        return s.elope_or_match(710, 142, 711, m);
    // Far above: no first draw here, unlike the obstacles around it.
    if ((p.isjian() || p.pjob() < 0 || b.eff - p.eff >= 501) && !b.isjian() && b.pjob() >= 0)
        return s.elope_or_match(830, 157, 887, m);
    if (p.didwife.contains(bid) && id != f && !is_ruler(p.mo()) && chance(0.9)) {
        if (chance(0.9)) {
            if (b.didwife.contains(id)) {
                s.gossip(142);
                s.both(712);
            } else {
                s.both(713);
            }
        } else {
            matchmaking(p, m);
        }
        return month_step::go_on;
    }
    consent(p, m, v);
    return month_step::go_on;
}

}  // namespace person_month
