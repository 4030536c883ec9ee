#pragma once
// Small rules several pieces of a person's month share: records on both persons, who counts as the ruler's
// child, and what a mentor is measured by.
#include <vector>

#include "world/holders.h"
#include "world/person.h"

namespace person_month {

// The same record on a and then, as a separate array, on b.
inline void on_both(person& a, person& b, const std::vector<int>& record) {
    a.addhistory(record);
    b.addhistory(record);
}

// A living, present person standing at p's own place (pos, not the border pairs).
inline bool at_place(const person& p, int id) { return dns::checklive(id) && dns::person_at(id).pos() == p.pos(); }

// A child of the ruler: the mother is the ruler (no ruler, no such child).
inline bool child_of_ruler(const person& p) {
    const int king = dns::kingid();
    return king != -1 && p.mo() == king;
}

// What a prospective mentor is measured by.
enum class mentor_measure { influence, prestige, skill };

// The value of `of` by that measure; for skill, skill1 when the asker leans to its second skill.
inline float measure_of(const person& of, mentor_measure what, bool leading_skill1) {
    switch (what) {
        case mentor_measure::influence: return static_cast<float>(of.eff);
        case mentor_measure::prestige: return of.pre();
        case mentor_measure::skill: return leading_skill1 ? of.skill1() : of.skill0();
    }
    return 0.0f;
}

}  // namespace person_month
