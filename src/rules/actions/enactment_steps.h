#pragma once
// The pieces the two halves of an enactment share: the realm's decrees (enactment.cpp) and the foreign ones
// (foreign_enactment.cpp). The lookups throw game_error on a holder without a record, so the check before an
// enactment and the enactment itself resolve the same persons the same way.
#include <initializer_list>
#include <string>
#include <vector>

class person;
class pro;

namespace dns::enact {

// The first holder of post job / palace rank r, nullptr when vacant.
person* post_holder(int job);
person* rank_holder(int r);
// The ruler of foreign kingdom k (0 or 1), nullptr when the throne is vacant or k is neither.
person* kingdom_ruler(int k);
// The person named in a proposal: alive and present, else the proposal cannot be carried out (throws).
person& named(int id);
// Parameter i of a proposal's content; a short content throws.
int param(const std::vector<int>& content, int i);
// x's loyalty toward id0 moves by add, spreading through x's family; a loss may go below the usual floor.
void gains(person& x, int id0, int add);
// Removes every pending proposal of one of these kinds (whose first parameter is target, unless target is -1):
// the ids are collected first, then removed.
void drop_pros(std::initializer_list<int> kinds, int target);
// The text of key in the table.
const std::string& text(const std::string& key);

// The foreign kinds: war, missions, a person sent, and the envoys' offers (foreign_enactment.cpp).
bool is_foreign(int kind);
// Throws when a foreign proposal cannot be carried out: an unknown kingdom, a person sent who is gone, a holder
// without a record.
void check_foreign(const pro& p);
// Carries out a foreign proposal (after the price is paid) and answers its announcement; the envoy of an offer
// goes home after it.
std::string enact_foreign(const pro& p, person& ruler);

}  // namespace dns::enact
