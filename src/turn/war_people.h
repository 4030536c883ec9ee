#pragma once
// Who takes part in the realm's dealings with a foreign kingdom k, and the records written on them.
#include <string>
#include <vector>

namespace turn {

// The foreign ruler of kingdom k is read once when the kingdom's steps of the month begin and stays the one the
// month's records name, even after a mission has put another on the throne.
void note_foreign_ruler_of_month(int k);
int foreign_ruler_of_month(int k);

// The persons of a war with kingdom k as the month reads them (-1 when vacant).
struct war_sides {
    int k;
    int foreign_ruler;  // F, read at the start of the kingdom's steps
    int general;        // G, first holder of rank 83 / 93
    int commander;      // C, first holder of post 2000 / 2100
    int ruler;          // the realm's ruler
};
war_sides war_sides_of(int k);

// Writes record on each listed person that exists.
void history_on(std::initializer_list<int> ids, const std::vector<int>& record);

// The officer who reports a victory of army a: one draw per holder of the army's three upper posts, the first
// below 0.3 reports; else the commander (-1 when that post is vacant too).
int victory_reporter(int a);
// Prestige won (or, at a defeat, lost at 0.6 of it) by every living holder of army a's four posts.
void army_prestige(int a, bool victory);

// Whether strength a is at least tenths / 10 times strength b, compared exactly (1.1 times 500 is 550).
inline bool at_least_times(long long a, long long b, int tenths) { return a * 10 >= b * tenths; }

// The store keys of the dealings with kingdom k, built once.
struct kingdom_keys {
    std::string onwar;                       // at war with the realm
    std::string s0, s1, s2;                  // the kingdom's three standing marks
    std::string rarmy;                       // the realm's commander raids it
    std::string paid_m, paid_time;           // the tribute the realm pays it: amount, months left
    std::string received_m, received_time;   // the tribute it pays the realm
    std::string sent_person;                 // the person the realm sent to it
};
const kingdom_keys& kingdom_keys_of(int k);
// The store keys of kingdom k's troops and the realm's army k, built once.
const std::string& kingdom_army_key(int k);
const std::string& realm_army_key(int k);

}  // namespace turn
