#pragma once
// The audience actions other screens of the character panel build: each acts on root::tofaceid. The gift and
// rebuke are in gifts.cpp, promotion and demotion in standing_actions.cpp, the night visit in night_visit.cpp, the
// taking-in in taking_in.cpp, the pills in pills.cpp and the amnesty in amnesty.cpp.
namespace root {

void act2();   // night visit
void act3();   // gift
void act4();   // rebuke
void act5();   // promotion
void act6();   // demotion
void act7();   // taking into the palace at palace rank 6
void act8();   // taking into the palace at palace rank 19
void act9();   // pills
void act10();  // amnesty

// Binds "act2" to "act10".
void register_audience_actions();

}  // namespace root
