#pragma once
// The event queue (what the player must see after the month) and the gossip store (what persons may tell the
// ruler in an audience). Records are plain int arrays; their kinds belong to the rules that make them.
#include <array>
#include <vector>

#include "world/records.h"

namespace dns {

// Queues an event [type, parameters...]; an empty array (no event) is ignored.
void addevent(evententry content);
// Adds the gossip [6, type, persons...]: it lives six months.
void addgossip(const std::vector<int>& list);
// Monthly ageing: every record loses a month, and leaves at 0 or when a kind that needs a living subject has lost
// it. A record added with 6 months is kept through five agings and dropped at the sixth.
void cleargossip();

// Kinds of gossip whose subject (element 2) must be a living person.
inline constexpr std::array<int, 14> gossip_living_subject_kinds{0, 6, 7, 8, 9, 10, 11, 15, 25, 28, 29, 36, 37, 38};
// Kinds a teller of character other than 1 or 3 may tell.
inline constexpr std::array<int, 41> gossip_anyone_kinds{
    6,  7,  8,  9,  10, 16, 19, 24, 27, 28, 30, 33, 43,  48,  49,  50,  57,  58,  59,  67,  69,
    74, 77, 78, 79, 80, 94, 95, 96, 97, 98, 99, 116, 125, 126, 130, 131, 133, 146, 147, 155};
// Kinds a teller aged 15 or less may tell.
inline constexpr std::array<int, 55> gossip_child_kinds{
    6,  7,  8,  9,  15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29,  30,  31,  32,  33,  34,  35,  36,  43,  48,  54,  55,
    56, 57, 58, 59, 66, 67, 74, 75, 76, 77, 79, 84, 94, 98, 119, 120, 121, 125, 126, 130, 131, 133, 136, 146, 147, 148, 151,
    155};
// Gossip of this kind is not told by a teller of the subject's sex, nor by one of the inner palace.
inline constexpr int gossip_same_sex_kind = 39;

// Whether a teller of character cha and age may tell gossip of this kind, by the kind lists above (the choice of
// gossip in an audience also tests the persons named, the place and gossip_same_sex_kind).
bool gossip_kind_tellable(int kind, int cha, int age);

}  // namespace dns
