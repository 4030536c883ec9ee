#include "rules/banquets/visits.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace dns {
namespace {

constexpr std::array<int, 8> resident_ranks{0, 1, 2, 3, 4, 5, 7, 0};
constexpr std::array<int, 6> inner_ranks{2, 3, 4, 5, 6, 19};
constexpr std::array<int, 5> lower_ranks{3, 4, 5, 6, 19};
constexpr std::array<int, 7> every_rank{1, 2, 3, 4, 5, 6, 19};

bool below(float x) { return platform::rand01() < x; }

std::span<const int> ranks_met(int p) {
    if (p == 1) return inner_ranks;
    if (p >= 2 && p <= 5) return lower_ranks;
    return {};
}

const std::vector<int>& holders(int rank) { return pjobp.at(rank); }

// Alive, not departed and at court: only such a person can be met. The place lists would otherwise offer a
// resident, an acquaintance or an attendant who is dead or away.
bool at_court(int id) { return checklive(id) && person_at(id).pos() == 0; }

void add(int id) {
    if (at_court(id)) partyp.push_back(id);
}

std::vector<int> candidates(int p) {
    std::vector<int> c;
    if (p >= 1 && p <= 6) {
        const int r = resident_ranks[static_cast<std::size_t>(p)];
        if (!pjobcontain(r)) return c;
        const int resident = holders(r).front();
        if (below(0.3f)) {
            for (int id : getfami(resident, true, false))
                if (at_court(id)) c.push_back(id);
        } else {
            for (int rank : ranks_met(p))
                if (pjobcontain(rank))
                    for (int id : holders(rank))
                        if (checklive(id)) c.push_back(id);
        }
        add(resident);
    } else if (p == 7) {
        for (int rank : every_rank)
            if (pjobcontain(rank)) c.insert(c.end(), holders(rank).begin(), holders(rank).end());
    }
    return c;
}

void new_attendant() {
    if (liveperson.size() >= static_cast<std::size_t>(peoplemax)) return;
    const int id = creatpersonjob(10, 0);
    partyp.push_back(id);
    jobp.obtain(10).add(id);
}

void attendant() {
    if (!jobcontain(10)) return new_attendant();
    const std::vector<int> l = jobp.at(10).items();
    const int m = static_cast<int>(l.size());
    const int i = platform::rand_range(0, m > 10 ? m : m + 1);
    if (i == m) return new_attendant();
    const person& a = person_at(l[static_cast<std::size_t>(i)]);
    if (a.tags.contains(17) || a.tags.contains(18)) return new_attendant();
    add(a.id());
}

void keep_first_of_each() {
    std::vector<int> seen;
    seen.reserve(partyp.size());
    const int ruler = kingid();
    for (int id : partyp)
        if (id != ruler && std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
    partyp = std::move(seen);
}

}  // namespace

bool could_meet(person& c, int ruler) {
    return c.sex() == 3 && c.job() != 10 && !c.flags.contains(mark::met_ruler) && !c.tags.contains(17) && !c.tags.contains(15) &&
           c.canmarry(true) && c.checkcanlove(ruler, false) && c.age() <= 35 && !c.checkpreg(true);
}

int resident_rank(int p) { return p >= 1 && p <= 6 ? resident_ranks[static_cast<std::size_t>(p)] : 0; }

}  // namespace dns

namespace root {

void cmovep() {
    using namespace dns;
    partyp.clear();
    const int p = nowpos;
    const std::vector<int> c = candidates(p);
    const int ruler = kingid();
    if (!c.empty()) {
        for (int n = 0; n < 5; ++n) add(c[static_cast<std::size_t>(platform::rand_range(0, static_cast<int>(c.size())))]);
        for (int id : c) {
            person& q = person_at(id);
            if (at_court(id) && q.age() >= 18 && could_meet(q, ruler)) {
                partyp.push_back(id);
                break;
            }
        }
    }
    const int k = platform::rand_range(0, 3);
    for (int n = 0; n < k; ++n) attendant();
    keep_first_of_each();
}

}  // namespace root
