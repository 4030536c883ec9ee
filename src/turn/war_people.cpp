/*
 * Gathers the persons on both sides of a war with kingdom k, writes records on them, settles who
 * reports a victory and how prestige moves, and hands out store keys. The noted foreign rulers are
 * shared between calls: note_foreign_ruler_of_month(k) has to run before war_sides_of(k), which
 * otherwise returns the ruler noted earlier, or -1 if none was. A k other than 0 or 1 makes the
 * array lookups throw.
 */
#include "turn/war_people.h"

#include <array>

#include "platform/random.h"
#include "platform/scale.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {

namespace {
std::array<int, 2> month_foreign_rulers{-1, -1};
}

void note_foreign_ruler_of_month(int k) {
    month_foreign_rulers.at(k) = k == 0 ? dns::kingdom0id() : dns::kingdom1id();
}

int foreign_ruler_of_month(int k) { return month_foreign_rulers.at(k); }

war_sides war_sides_of(int k) {
    return {k, foreign_ruler_of_month(k), dns::repjobp(k == 0 ? 83 : 93), k == 0 ? dns::army0id() : dns::army1id(),
            dns::kingid()};
}

void history_on(std::initializer_list<int> ids, const std::vector<int>& record) {
    for (int id : ids)
        if (person* p = dns::find_person(id)) p->addhistory(record);
}

namespace {
// The prestige ranges of the commander's post down to the lowest of the four.
constexpr std::array<std::array<int, 2>, 4> prestige_ranges{{{10, 18}, {7, 12}, {3, 7}, {1, 5}}};
}  // namespace

int victory_reporter(int a) {
    // Army 1 reads posts 2100 to 2102; its fourth post, 2103, gets no draw although army_prestige
    // counts it.
    for (int post = a * 100 + 2000; post <= a * 100 + 2002; ++post) {
        const auto* holders = dns::jobp.find(post);
        if (holders == nullptr) continue;
        // Earlier holders are favoured: the first reports with chance 0.3, the second with 0.7 *
        // 0.3 = 0.21.
        for (int id : *holders)
            if (platform::rand01() < 0.3f) return id;
    }
    return dns::rejobp(a * 100 + 2000);
}

void army_prestige(int a, bool victory) {
    const int first_post = a * 100 + 2000;
    for (int id : dns::liveperson) {
        person* p = dns::find_person(id);
        if (p == nullptr || !p->live()) continue;
        // For army 1, job 2102 gives rank 2 and the range 3 to 7; the check below keeps other jobs
        // from indexing outside prestige_ranges.
        const int rank = p->job() - first_post;
        if (rank < 0 || rank > 3) continue;
        const int n = platform::rand_range(prestige_ranges[rank][0], prestige_ranges[rank][1]);
        const float change = victory ? static_cast<float>(n) : static_cast<float>(scale_int(n, 0.6f));
        p->pre(p->pre() + (victory ? change : -change));
    }
}

const kingdom_keys& kingdom_keys_of(int k) {
    static const std::array<kingdom_keys, 2> table = [] {
        std::array<kingdom_keys, 2> t{};
        for (int q = 0; q < 2; ++q) {
            const std::string n = std::to_string(q);
            // Filled by position, so this order must follow the fields of kingdom_keys.
            t[q] = {"onwar" + n,          "kingdom" + n + "s0",   "kingdom" + n + "s1",    "kingdom" + n + "s2",
                    "rarmy" + n,          "kingdom" + n + "m",    "kingdom" + n + "time",  "rkingdom" + n + "m",
                    "rkingdom" + n + "time", "kingdom" + n + "t4"};
        }
        return t;
    }();
    return table.at(k);
}

const std::string& kingdom_army_key(int k) {
    static const std::array<std::string, 2> keys{"kingdom0army", "kingdom1army"};
    return keys.at(k);
}

const std::string& realm_army_key(int k) {
    static const std::array<std::string, 2> keys{"army0", "army1"};
    return keys.at(k);
}

}  // namespace turn
