// Consent to a courtship: the beloved returns the love, a ruler's child is asked of the ruler, or the two family
// heads settle the match by agreement, by the person's influence, or by a trial quashed in exchange. What settles
// nothing goes to the family head's match-making. Nothing here ends the month.
#include <algorithm>

#include "turn/person_month/pieces.h"
#include "platform/error.h"
#include "rules/justice/petitions.h"
#include "rules/justice/trials.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

void on_both(person& p, person& b, const std::vector<int>& record) {
    p.addhistory(record);
    b.addhistory(record);
}

// The records of a match the heads made: on the pair, then on each head who is not one of the pair.
void on_pair_and_heads(person& p, person& b, person& head, person& bhead, const std::vector<int>& record) {
    on_both(p, b, record);
    if (head.id() != p.id()) head.addhistory(record);
    if (bhead.id() != b.id()) bhead.addhistory(record);
}

void ask_the_ruler(int head, int id, int bid) { dns::addapply(3, {4, head, id, bid}); }

// How the family head F stands to the person: 1 a parent, 2 a grandparent through the father, 3 otherwise.
int head_kin(const person& p, int f) {
    if (p.fa() == f || p.mo() == f) return 1;
    if (p.fa() != -1) {
        const person& father = dns::person_at(p.fa());
        if (father.fa() == f || father.mo() == f) return 2;
    }
    return 3;
}

// Every pending trial of relative r, in all four lists, quashed by the over-mighty head.
void quash_trials_of(int r, int head) {
    for (int i = 0; i < static_cast<int>(dns::cases.size()); ++i) {
        auto& list = dns::cases[static_cast<size_t>(i)];
        for (int pos = 0; pos < static_cast<int>(list.size());) {
            const size_t before = list.size();
            // The list shrinks: the same position is tested again (and passed over should nothing be removed).
            if (checked_at(list[static_cast<size_t>(pos)], 3, "accused") == r) dns::bahudestorycase(head, i, pos);
            if (list.size() == before) ++pos;
        }
    }
}

// The heads settle: agreement, good terms passed on to match-making, influence, a trial bargain, a petition.
void family_heads(person& p, person& b, month_context& m, const courtship_view& v) {
    const int id = p.id();
    const int bid = b.id();
    const int f = m.boss;
    person& head = dns::person_at(f);
    person& bhead = dns::person_at(v.beloved_head);
    if (v.beloveds_beloved == -1 && bhead.getloyalty(f) >= 50) {
        dns::addgossip({143, id, bid});
        on_pair_and_heads(p, b, head, bhead,
                          {715, head.rejobint(false), f, bhead.rejobint(false), bhead.id(), id, bid});
        dns::premarry(id, bid, true);
        return;
    }
    if (head.getloyalty(bhead.id()) >= 10) {
        matchmaking(p, m);
        return;
    }
    if (p.eff - b.eff >= 501) {
        dns::addgossip({144, bid, id});
        b.addlo(id, -30, false, true);
        on_pair_and_heads(p, b, head, bhead, {716, p.rejobint(false), id, b.rejobint(false), bid});
        dns::premarry(id, bid, true);
        return;
    }
    const int c = b.checkfamionls(true);
    const int r = b.checkfamionlsid(true);
    if (bhead.eff < head.eff && !bhead.bahu() && c != -1 && head.bahu()) {
        person& relative = dns::person_at(r);
        dns::addgossip({144, bid, id});
        if (id == f) {
            const std::vector<int> record{717, b.rejobint(false), bid, c, r, p.rejobint(false), id};
            on_both(p, b, record);
            relative.addhistory(record);
        } else {
            const std::vector<int> record{718, b.rejobint(false), bid, c, r, p.rejobint(false), id, head_kin(p, f),
                                          id};
            on_both(p, b, record);
            relative.addhistory(record);
            head.addhistory(record);
        }
        dns::premarry(id, bid, true);
        quash_trials_of(r, f);
        return;
    }
    const bool minister = std::find(dns::minister.begin(), dns::minister.end(), head.job()) != dns::minister.end();
    if (minister || head.bahu() || head.ishougong())
        ask_the_ruler(f, id, bid);
    else
        matchmaking(p, m);
}

}  // namespace

void consent(person& p, month_context& m, const courtship_view& v) {
    const int id = p.id();
    person& b = dns::person_at(v.beloved);
    const int bid = b.id();
    const std::vector<int> pair{p.rejobint(false), id, b.rejobint(false), bid};
    auto record = [&](int type) {
        std::vector<int> r{type};
        r.insert(r.end(), pair.begin(), pair.end());
        return r;
    };
    if (!is_ruler(p.mo()) && b.canmarry(true) && !is_ruler(b.mo())) {
        const int love = b.getlove(id);
        if (love >= 70 || (v.beloveds_beloved == -1 && love >= 50)) {
            if (b.mourning() >= 1) {
                on_both(p, b, record(857));
            } else {
                on_both(p, b, record(714));
                dns::premarry(id, bid, true);
            }
            return;
        }
    }
    if (is_ruler(b.mo()) && b.canmarry(true)) {
        const person& head = dns::person_at(m.boss);
        if ((head.jobl() >= 1 && head.jobl() <= 5) || head.ishougong()) {
            ask_the_ruler(m.boss, id, bid);
            return;
        }
        on_both(p, b, record(856));
        matchmaking(p, m);
        return;
    }
    if (b.canmarry(true) && p.canmarry(true))
        family_heads(p, b, m, v);
    else
        matchmaking(p, m);
}

}  // namespace person_month
