/*
 * Gives the founding group its fixed provinces and first records, then walks the rest of the cast
 * and settles each person by where its father link leads. A child takes a parent's province as it
 * stands at that moment, which is why the founders go first.
 */
#include "editor/history_seeding.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "platform/log.h"
#include "world/dns.h"

namespace addp {
namespace {

// Person 1 and the ids of both tables below. An id in a table but not here would be given a second
// record by the general pass.
constexpr std::array<int, 17> founding_group{1, 2, 287, 288, 289, 290, 291, 3, 4, 10, 11, 16, 23, 24, 29, 30, 94};
constexpr std::pair<int, int> companions[] = {{2, 6}, {287, 1}, {288, 4}, {289, 0}, {290, 6}, {291, 3}};
constexpr std::pair<int, int> clan_founders[] = {{3, 0},  {4, 0},  {10, 0}, {11, 4}, {16, 4},
                                                 {23, 7}, {24, 0}, {29, 5}, {30, 7}, {94, 0}};

// The founding group's person, or nullptr with a log line: a cast without one still gets the rest.
person* founder(int id) {
    person* p = dns::find_person(id);
    if (!p) platform::log("addp", "sethis: no person " + std::to_string(id));
    return p;
}

// The two lists run in parallel: surname and province must match at the same index, so a clan's
// surname in another province is not enough.
bool noble_clan(int namel, int prov) {
    for (std::size_t k = 0; k < dns::shijianamel.size(); ++k)
        if (namel == dns::shijianamel[k] && prov == dns::shijiaprov[k]) return true;
    return false;
}

void from_nowhere(person& p) {
    // Provinces 1 to 8 come up once in 20 each; 0 takes the other 12 draws (0 and 9 to 19).
    const int r = whole(0, 19);
    p.prov(r < 9 ? r : 0);
    p.addhistory(p.ma() != -1 ? std::vector<int>{3, p.ma()} : std::vector<int>{4});
}

void from_family(person& p, const person& father) {
    // The father's province stands unless the surname differs and the mother has a record.
    int prov = father.prov();
    if (p.namel() != father.namel()) {
        if (const person* mother = dns::find_person(p.mo()))
            prov = mother->prov();
        else
            platform::log("addp", "sethis: " + std::to_string(p.id()) + " has another surname than its father and no mother");
    }
    p.prov(prov);
    p.addhistory(noble_clan(p.namel(), prov) ? std::vector<int>{2} : std::vector<int>{4});
}

}  // namespace

int sethis() {
    const std::size_t records_before = dns::saveinfohistory.size();
    if (person* p = founder(1)) p->addhistory({0});
    for (const auto& [id, prov] : companions)
        if (person* p = founder(id)) p->prov(prov);
    // The record repeats the province just set: 288 gets province 4 and the record {1, 4}.
    for (const auto& [id, prov] : companions)
        if (person* p = founder(id)) p->addhistory({1, p->prov()});
    for (const auto& [id, prov] : clan_founders)
        if (person* p = founder(id)) p->prov(prov);
    for (const auto& [id, prov] : clan_founders)
        if (person* p = founder(id)) p->addhistory(id == 3 ? std::vector<int>{2, p->prov()} : std::vector<int>{2});

    for (auto& [id, p] : dns::persons) {
        if (std::find(founding_group.begin(), founding_group.end(), id) != founding_group.end()) continue;
        if (p->fa() == -1) {
            from_nowhere(*p);
            continue;
        }
        if (const person* father = dns::find_person(p->fa())) {
            from_family(*p, *father);
            continue;
        }
        platform::log("addp", "sethis: the father of " + std::to_string(id) + " is not in the cast");
        from_nowhere(*p);
    }
    // Each person gets one record.
    return static_cast<int>(dns::saveinfohistory.size() - records_before);
}

}  // namespace addp
