#pragma once
// What colleagues of a department, a ministry or an army do to one another in the month's meetings: the small
// shared verbs of those phases.
#include <algorithm>
#include <vector>

#include "world/person.h"

namespace turn {

// A gains n toward B through the spreading loyalty rule.
inline void gains(person& a, int b, int n, bool canheat = true) { a.addlo(b, n, false, canheat); }
// The record [type, title of x, x, title of y, y].
std::vector<int> pair_record(int type, const person& x, const person& y);
// Writes record on first, then on second.
void write_on(const std::vector<int>& record, person& first, person& second);
// The id at a random position of list (one draw).
int random_member(const std::vector<int>& list);
inline bool contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace turn
