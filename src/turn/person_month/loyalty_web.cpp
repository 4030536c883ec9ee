// Row 39, the month's last: a quarrel with a parent, a more influential sibling or cousin jealous of a youth with
// a defect, a difficult character or no parents, and the person's friends taking the person's side toward foes and
// toward one another. The month ends here.
#include <cstdint>
#include <span>

#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/presence.h"

namespace person_month {
namespace {

void parent_quarrel(person& p) {
    const bool drawn = draw() * 100.0f < static_cast<float>(p.blacknum() / 10);
    if (!drawn || p.age() < 5 || p.age() > 34 || is_ruler(p.mo())) return;
    int parents[2];
    int n = 0;
    if (at_place(p, p.fa())) parents[n++] = p.fa();
    if (at_place(p, p.mo())) parents[n++] = p.mo();
    if (n == 0) return;
    const int pid = parents[int_from(0, n - 1)];
    person& parent = dns::person_at(pid);
    const int id = p.id();
    on_both(p, parent, {809, p.rejobint(false), id, pid});
    parent.addlo0(id, -5, false);
    p.addlo0(pid, -5, false);
}

bool no_parents(const person& p) { return !dns::checklive(p.fa()) && !dns::checklive(p.mo()); }

void scorn(person& p, person& rival, int type, int rel, int blacker) {
    const int id = p.id();
    dns::addgossip({155, id});
    on_both(p, rival, {type, p.rejobint(false), id, rel, rival.id()});
    rival.addlo(id, -5, false, false);
    p.addlo(rival.id(), -10, false, false);
    p.blacknum(p.blacknum() + blacker);
}

void jealous_relative(person& p, const month_context& m) {
    if (m.siblings.empty() || p.age() < 6 || p.age() > 24 || is_ruler(p.mo()) || p.ismarried(false)) return;
    if (!p.isdefo() && p.cha() != 3 && !no_parents(p)) return;
    const int id = p.id();
    int rid = -1;
    bool at_cousin = false;
    // The first qualifying relative is the rival; the walk goes on to the first qualifying cousin.
    for (int s : m.siblings) {
        const person& x = dns::person_at(s);
        if (x.getloyalty(id) > 29 || x.eff <= p.eff) continue;
        if (!(draw() * 100.0f < static_cast<float>(x.blacknum() / 2))) continue;
        if (rid == -1) rid = s;
        if (x.mo() != p.mo() && x.fa() != p.fa()) {
            at_cousin = true;
            break;
        }
    }
    if (rid == -1) return;
    person& rival = dns::person_at(rid);
    const int rel = p.resisterrela(rid);
    if (p.isdefo() && chance(0.1) && !rival.isdefo()) scorn(p, rival, 810, rel, 7);
    if (p.cha() == 3 && chance(0.1)) scorn(p, rival, 811, rel, 3);
    if (at_cousin && no_parents(p) && chance(0.1)) scorn(p, rival, 812, rel, 5);
}

// One pass: a friend turns against one of the person's foes, and a friend warms to another friend, each only
// where the friend's feelings lie between the person's and the friend's own toward the person.
void web_pass(person& p, std::span<const int> friends, std::span<const int> foes) {
    const int id = p.id();
    if (!friends.empty() && !foes.empty() && chance(0.5)) {
        person& f = dns::person_at(pick_one(friends));
        const int e = pick_one(foes);
        const int toward_foe = f.getloyalty(e);
        if (f.getloyalty(id) > toward_foe && toward_foe > p.getloyalty(e)) f.addlo(e, -5, false, false);
    }
    if (friends.size() >= 3 && chance(0.5)) {
        const int a = pick_one(friends);
        const int b = pick_one(friends);
        if (a == b) return;
        person& x = dns::person_at(a);
        const int toward_b = x.getloyalty(b);
        if (x.getloyalty(id) > toward_b && toward_b < p.getloyalty(b)) x.addlo(b, 5, false, false);
    }
}

void loyalty_web(person& p, month_context& m) {
    // Every entry is written to both lists and kept where it belongs: the values fall either way, and a branch
    // per entry guessed wrong a third of the time cost more than the presence reads. The lists only grow (no
    // clearing per person), and the walk reads them and the presence table through locals: through the members,
    // every store made the compiler load them all again.
    const std::size_t n = p.loyalty.size();
    if (m.friends.size() < n) m.friends.resize(n);
    if (m.foes.size() < n) m.foes.resize(n);
    int* const friend_ids = m.friends.data();
    int* const foe_ids = m.foes.data();
    const std::span<const std::uint8_t> present = dns::presence_table();
    const std::size_t ids = present.size();
    const std::uint8_t* const present_at = present.data();
    std::size_t friends = 0, foes = 0;
    p.loyalty.each([&](const std::pair<const int, int>& e) {
        const auto [o, value] = e;
        // dns::checklive(o), read through the locals.
        const auto k = static_cast<std::size_t>(o);
        const bool here = o >= 1 && k < ids && present_at[k] != 0;
        friend_ids[friends] = o;
        foe_ids[foes] = o;
        friends += static_cast<std::size_t>(here & (value >= 50));
        foes += static_cast<std::size_t>(here & (value < 0));
    });
    const std::span<const int> friend_list(friend_ids, friends), foe_list(foe_ids, foes);
    web_pass(p, friend_list, foe_list);
    web_pass(p, friend_list, foe_list);
}

}  // namespace

month_step loyalty_web_and_quarrels(person& p, month_context& m) {
    parent_quarrel(p);
    jealous_relative(p, m);
    if (p.age() >= 6) loyalty_web(p, m);
    return month_step::month_ends;
}

}  // namespace person_month
