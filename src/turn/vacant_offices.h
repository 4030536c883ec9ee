#pragma once
// Filling vacant offices at the end of the month flow, from the pool of new officials and by promotion.
#include <vector>

class person;

namespace root {

// The pool of new officials, in order; filled by the examination or by the month's own search.
inline std::vector<int> freeofficer;

// Fills the vacant posts (the minister posts are the player's), rebuilds the holder maps, then shows the main
// screen, or in skip mode asks for the next month ("showskip").
void addday3();

}  // namespace root

namespace turn {

// The merit of an official or candidate: trunc(skill) + trunc((1 - co) × (influence / 10)), with co the usable
// cooperation of the department of personnel and the influence divided as an integer.
int office_score(const person& p, float skill, float co);

// Whether p may be picked as a new official: alive and present, not the ruler, no post, no rank, and a palace
// rank of 17, 18, 85, 95 or none.
bool free_for_office(int id);

}  // namespace turn
