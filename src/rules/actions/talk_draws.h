#pragma once
// What the audience's actions share when they choose a line or a figure: lists drawn with equal chance, figures
// by character (person::cha 0, 1, 2, any other), the banquet's content and the place event's actors. Every draw
// here is one call of the random source.
#include <array>
#include <cstddef>
#include <vector>

class person;

namespace actions {

using numbers = std::vector<int>;
// Four values for characters 0, 1, 2 and any other.
template <typename T>
using by_character = std::array<T, 4>;

// One number of list, drawn with equal chance; an empty list is bad data.
int draw(const numbers& list);
// A random integer from lo to hi, both included.
int between(int lo, int hi);
// A random value in [0, 1) below chance.
bool chance(float chance);
// The value for p's character.
template <typename T>
const T& of(const person& p, const by_character<T>& values);

// Element i of the banquet's content, fallback when it has none.
int party(std::size_t i, int fallback = -1);
// The first (0) or second (1) actor of the banquet's or visit's current event, -1 none.
int actor(std::size_t i);
// The titlecode of id, 0 for -1 or an id without a record.
int titlecode(int id);
// p's love toward the ruler is 70 or more, or 30 or more with the ruler as partner.
bool close_to_ruler(person& p, int ruler);
// p is of the family of the banquet's guest (element 2 of its content).
bool of_guests_family(const person& p);

}  // namespace actions

#include "world/person.h"

template <typename T>
const T& actions::of(const person& p, const by_character<T>& values) {
    const int c = p.cha();
    return values[c >= 0 && c <= 2 ? c : 3];
}
