#pragma once
// The standing actions: promotion and demotion from the panel (on root::infoid, answered by a tip once applied) and
// in the audience (on root::tofaceid, answered by the person's line), both through the office or palace-rank
// change; opening the office assignment panel (office_assignment.h) and a child's clan rank raise. Over-mighty
// officials are refused. The actions themselves are declared in panel_actions.h and audience_actions.h.
namespace root {

// The tips after an applied promotion (infoact3_1) or demotion (infoact4_1).
void infoact3_1();
void infoact4_1();
// The person's answer in the audience after an applied promotion (act5_1) or demotion (act6_1).
void act5_1();
void act6_1();

// Binds "infoact3_1", "infoact4_1", "act5_1", "act6_1" and the office assignment panel's names.
void register_standing_actions();

}  // namespace root
