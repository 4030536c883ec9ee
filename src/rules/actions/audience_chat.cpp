/*
 * Answers a talk by trying rules in a fixed order; the first that applies returns a talk_result.
 * Flags 60, 61 and 62 keep the recommendation, the greeting and the teaching from coming again
 * while they are set. A teaching or plea result is only a question: action points and money change
 * when the caller passes the ruler's answer to accept_teaching or take_plea.
 */
#include "rules/actions/audience_chat.h"

#include <algorithm>
#include <vector>

#include "rules/actions/talk_draws.h"
#include "rules/justice/petitions.h"
#include "rules/world/gossip_choice.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace actions {
namespace {

talk_result said(int n) { return {talk_kind::line, n}; }

// Step 5: the plea for q, recorded; q is accused and alive.
talk_result plead(person& p, person& q, person& ruler) {
    const bool grave = dns::checkonls(q.id(), true);
    // With eff 30 a grave case costs 600; a lesser one would cost 60 and is raised to the floor of
    // 100.
    const int sum = std::max(100, q.eff * (grave ? 20 : 2));
    if (q.id() == p.id()) {
        p.addhistory_with(ruler, {834, p.rejobint(false), p.id()});
    } else {
        const std::vector<int> record{835, p.rejobint(false), p.id(), q.rejobint(false), q.id()};
        p.addhistory(record);
        q.addhistory(record);
        ruler.addhistory(record);
    }
    talk_result r{talk_kind::plea};
    r.plead_for = q.id();
    r.sum = sum;
    return r;
}

// Step 7: an able acquaintance p is loyal to, or -1.
int recommended(person& p) {
    // Each candidate who passes the tests gets a separate draw, so earlier entries are favoured
    // and -1 can come back even when some were suitable.
    for (const auto& [c, stored] : p.loyalty) {
        (void)stored;
        if (p.getloyalty(c) < 40 || !dns::checklive(c)) continue;
        person& q = dns::person_at(c);
        if (q.ispowerful0() || q.ishougong() || q.isrebel() || q.isfori(false)) continue;
        // One of the two skills at 40 is enough.
        if (q.skill0() < 40 && q.skill1() < 40) continue;
        if (chance(0.1f)) return c;
    }
    return -1;
}

// Step 9: the everyday talk.
talk_result everyday(person& p) {
    // A failed draw falls through to the next rule, so someone with tag 17 and flag 7 can still
    // get 2367 or gossip.
    if (p.tags.contains(17) && p.flags.contains(7) && chance(0.3f)) return said(2365);
    if (p.checkpreg(false) && chance(0.5f)) return said(2366);
    if (p.tags.contains(17) && chance(0.3f)) return said(2367);
    if (chance(0.9f) && p.job() != 9) {
        const int i = dns::regossip(p.id());
        if (i != -1) {
            // The index is noted as told here, before the caller shows the gossip.
            dns::didgossip.push_back(i);
            talk_result r{talk_kind::gossip};
            r.gossip = i;
            return r;
        }
    }
    return {talk_kind::everyday};
}

}  // namespace

talk_result talk(int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    const int king = ruler.id();
    if (p.tags.contains(16)) return said(3);
    if (p.age() < 4) return said(draw({3, 2, 433, 498, 499}));
    if (p.getloyalty(king) < 0) return said(of(p, by_character<int>{2357, 2358, 2359, 2360}));
    // The flag is not set here, so a request the ruler turns down can return at the next talk. One
    // action point must be left because accept_teaching subtracts it without a check.
    if (p.mo() == king && !p.flags.contains(62) && root::hp() >= 1 && p.age() >= 5)
        return {talk_kind::teaching, 2368};
    // Cleared before it is tested, so a plea is raised once and lapses if q is no longer alive or
    // accused.
    const int q = p.pleadid();
    p.pleadid(-1);
    if (dns::checklive(q) && dns::checkonls(q, false) && p.cha() != 0) return plead(p, dns::person_at(q), ruler);
    if (chance(0.2f) && !p.flags.contains(60)) {
        if (const int c = recommended(p); c != -1) {
            p.addflag(60);
            talk_result r{talk_kind::recommendation};
            r.recommended = c;
            return r;
        }
    }
    if ((p.par() == king || p.getloyalty(king) >= 70) && root::month() == ruler.birthm() && !p.flags.contains(61)) {
        p.addflag(61);
        return said(of(p, by_character<int>{2361, 2362, 2363, 2364}));
    }
    return everyday(p);
}

void accept_teaching(int pid) {
    person& p = dns::person_at(pid);
    root::sethp(root::hp() - 1);
    p.pre(p.pre() + 1);
    p.addflag(62);
}

void take_plea(int pid, int sum) {
    person& q = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    // The price is not worked out again: sum has to be the one from the plea's talk_result.
    root::setmoney(root::money() + sum);
    q.addhistory_with(ruler, {831, q.rejobint(false), q.id(), sum});
    // The accused is at index 3, so shorter records are kept without being read there.
    for (auto& list : dns::cases)
        std::erase_if(list, [&](const caserecord& c) { return c.size() > 3 && c[3] == q.id(); });
}

void refuse_plea(int pid) {
    person& q = dns::person_at(pid);
    q.addhistory_with(dns::person_at(dns::kingid()), {832, q.rejobint(false), q.id()});
}

}  // namespace actions
