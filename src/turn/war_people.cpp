#include "turn/war_people.h"

#include <array>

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

const std::string& kingdom_army_key(int k) {
    static const std::array<std::string, 2> keys{"kingdom0army", "kingdom1army"};
    return keys.at(k);
}

const std::string& realm_army_key(int k) {
    static const std::array<std::string, 2> keys{"army0", "army1"};
    return keys.at(k);
}

}  // namespace turn
