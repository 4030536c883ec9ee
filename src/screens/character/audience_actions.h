#pragma once
// The audience actions other screens of the character panel build: each acts on root::tofaceid. Until its screen
// is built the request is recorded (screen_calls) with the person.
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
