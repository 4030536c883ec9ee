#pragma once
// What the audience's talk rules share: lines by number ("ptalk" + n), lists drawn with equal chance, values by
// character (person::cha 0, 1, 2, any other), the checks of the scene and the banquet, and the records.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "world/textsegments.h"

class person;

namespace platform::ui {
class view;
}

namespace root::audience_lines {

using numbers = std::vector<int>;
// Four values for characters 0, 1, 2 and any other.
template <typename T>
using by_character = std::array<T, 4>;

// af["ptalk" + n].
std::string ptalk(int n);
// One number of list, drawn with equal chance.
int draw(const numbers& list);
// A random integer from lo to hi, both included.
int between(int lo, int hi);
// A random value in [0, 1] below chance.
bool chance(float chance);
// The value for p's character.
template <typename T>
const T& of(const person& p, const by_character<T>& values);
// The one-segment line of number n, or of a number drawn from list.
textsegments line(int n);
textsegments line(const numbers& list);
// The line of p's character.
textsegments said(const person& p, const by_character<int>& lines);

// toface holds exactly p.
bool alone_with(int pid);
// Element i of the banquet's content, fallback when it has none.
int party(std::size_t i, int fallback = -1);
// The first (0) or second (1) actor of the banquet's or visit's current event, -1 none.
int actor(std::size_t i);
// The titlecode of id, 0 for -1 or an id without a record.
int titlecode(int id);
// p's love toward the ruler is 70 or more, or 30 or more with the ruler as partner.
bool close_to_ruler(person& p, int ruler);
// The face card "face" + id shown in the scene, or null. Hidden panels reuse the names for slots (the
// examination's "face0"...).
platform::ui::view* card_of(int id);

}  // namespace root::audience_lines

#include "world/person.h"

template <typename T>
const T& root::audience_lines::of(const person& p, const by_character<T>& values) {
    const int c = p.cha();
    return values[c >= 0 && c <= 2 ? c : 3];
}
