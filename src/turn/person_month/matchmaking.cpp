// The family head's match-making: among the families of those the head trusts (and who trust the head back), the
// most influential free candidate is betrothed to the person. Never ends the month.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// The sponsor, its children and its grandchildren, the ruler left out (once).
void family_of_sponsor(const person& s, std::vector<int>& out) {
    out.clear();
    out.push_back(s.id());
    for (int c : s.cds) out.push_back(c);
    for (int c : s.cds)
        for (int g : dns::person_at(c).cds) out.push_back(g);
    if (const int king = dns::kingid(); king != -1)
        if (auto it = std::find(out.begin(), out.end(), king); it != out.end()) out.erase(it);
}

bool candidate(int c, int sponsor, person& p) {
    if (!dns::checklive(c)) return false;
    person& q = dns::person_at(c);
    if (q.ismarried(true) || q.ishougong() || !q.checkcanlovewithage(p.id(), false, 5)) return false;
    if (q.isrebel() || q.pjob() < 0 || q.isjian() || is_ruler(q.mo())) return false;
    // A sponsor in love with someone else is not offered itself.
    if (c != sponsor) return true;
    const int loves = q.findlove();
    return loves == -1 || loves == p.id();
}

}  // namespace

void matchmaking(person& p, month_context& m) {
    const int id = p.id();
    const int f = m.boss;
    if (p.ismarried(true) || p.ishougong() || is_ruler(p.mo()) || id == f || !chance(0.1)) return;
    person& head = dns::person_at(f);
    m.sponsors.clear();
    m.candidates.clear();
    for (const auto& [s, trust] : head.loyalty) {
        if (trust < 50 || !dns::checklive(s)) continue;
        const person& sponsor = dns::person_at(s);
        if (sponsor.getloyalty(f) < 50) continue;
        family_of_sponsor(sponsor, m.sponsor_family);
        for (int c : m.sponsor_family)
            if (candidate(c, s, p)) {
                m.candidates.push_back(c);
                m.sponsors.push_back(s);
            }
    }
    int chosen = -1;
    int best = 0;
    for (size_t i = 0; i < m.candidates.size(); ++i)
        if (const int e = dns::person_at(m.candidates[i]).eff; e > best) {
            best = e;
            chosen = static_cast<int>(i);
        }
    if (chosen == -1) return;
    const int s = m.sponsors[static_cast<size_t>(chosen)];
    const int c = m.candidates[static_cast<size_t>(chosen)];
    person& match = dns::person_at(c);
    if (!match.canmove(false) && !p.canmove(false) && p.pos() != match.pos()) return;
    person& sponsor = dns::person_at(s);
    dns::addgossip({143, id, c});
    const std::vector<int> record{715, head.rejobint(false), f, sponsor.rejobint(false), s, id, c};
    p.addhistory(record);
    match.addhistory(record);
    head.addhistory(record);
    if (c != s) sponsor.addhistory(record);
    dns::premarry(id, c, true);
}

}  // namespace person_month
