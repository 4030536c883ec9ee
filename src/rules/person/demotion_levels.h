#pragma once
// How far a punishment moves a person down (rules/person/punish.cpp): a sentence is checked with it before it is
// given, so a demotion with no lower post to take is refused rather than written and never carried out.
class person;

namespace person_rules {

// Consorts of ranks 2-5 and 19 are demoted in the palace ranks, never in the offices.
bool holds_palace_rank(const person& p);

// The levels punishment num moves p down by a search for a lower post (or palace rank); 0 when it searches for none
// (a dismissal in its place, or no demotion at all).
int punish_demotion_levels(const person& p, int num);

}  // namespace person_rules
