#pragma once
// What the thanks of a person the ruler helped (a pardon, a cure) share: the line numbers ("ptalk" + n) of the
// mute and of a babbling child, a line by character.

class person;

namespace dns {

// first for character 0, first + 1 and + 2 for characters 1 and 2, first + 3 for any other.
int character_line(const person& p, int first);
// The mute's line (tag 16), or for a child younger than babbling_age one babbled line (one draw); -1 for others.
int mute_or_babbling_line(const person& p, int babbling_age);

}  // namespace dns
