// While the heir's or the principal consort's rank is vacant, officials put a candidate forward.
#include <algorithm>
#include <vector>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "turn/month_phases.h"
#include "turn/proposal_blocks.h"
#include "turn/proposal_registration.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/proposal.h"

namespace turn {
namespace {

void remove_once(std::vector<int>& list, int id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

// The central officials and the holders of rank 11, without the ruler's children and the pending proposers.
std::vector<int> proposers() {
    std::vector<int> list = dns::rejobtp0();
    if (const auto* holders = dns::pjobp.find(11)) list.insert(list.end(), holders->begin(), holders->end());
    if (const person* ruler = dns::find_person(dns::kingid()))
        for (int child : ruler->cds) remove_once(list, child);
    for (const auto& [id, p] : dns::pros) remove_once(list, p->pid);
    return list;
}

void heir_step(const std::vector<int>& list) {
    for (int oid : list) {
        const int c = dns::person_at(oid).supportp();
        if (c == -1 || pending({1, c})) continue;
        if (platform::rand01() < 0.1f) root::addpro(oid, {1, c}, 120);
    }
}

// The highest feeling above 0 of o toward a candidate, and that candidate (the first reaching it), or 0 and -1.
template <typename Feeling>
std::pair<int, int> strongest(const std::vector<int>& candidates, Feeling feeling) {
    int best = 0;
    int who = -1;
    for (int id : candidates) {
        const int v = feeling(id);
        if (v > best) {
            best = v;
            who = id;
        }
    }
    return {best, who};
}

void principal_consort_step(const std::vector<int>& list) {
    std::vector<int> candidates;
    for (int rank = 2; rank <= 5; ++rank)
        if (const auto* holders = dns::pjobp.find(rank); holders != nullptr && !holders->empty())
            candidates.push_back(holders->front());
    if (candidates.empty()) return;
    // The favourite: a prestige above the whole-number best takes it, and the best becomes its whole part.
    int best = 0;
    int favourite = -1;
    for (int id : candidates) {
        const float pre = dns::person_at(id).pre();
        if (pre > static_cast<float>(best)) {
            favourite = id;
            best = static_cast<int>(pre);
        }
    }
    const bool clear_favourite = best >= 50 && favourite != -1;
    for (int oid : list) {
        person& o = dns::person_at(oid);
        const auto [ml, pl] = strongest(candidates, [&o](int id) { return o.getloyalty(id); });
        const auto [mv, pv] = strongest(candidates, [&o](int id) { return o.getlove(id); });
        auto prestige = [](int id) { return id == -1 ? 0.0f : dns::person_at(id).pre(); };
        int choice = -1;
        bool personal = true;
        if (ml >= 60 && prestige(pl) >= 10.0f)
            choice = pl;
        else if (mv >= 60 && prestige(pv) >= 10.0f)
            choice = pv;
        else if (ml >= 90)
            choice = pl;
        else if (mv >= 90)
            choice = pv;
        else if (clear_favourite) {
            choice = favourite;
            personal = false;
        }
        if (choice == -1 || pending({2, choice})) continue;
        const float d = platform::rand01();
        if (d < 0.02f || (d < 0.1f && personal)) root::addpro(oid, {2, choice}, 120);
    }
}

}  // namespace

void heir_proposals_month() {
    const std::vector<int> list = proposers();
    if (!dns::pjobcontain(9)) heir_step(list);
    if (!dns::pjobcontain(1)) principal_consort_step(list);
}

}  // namespace turn
