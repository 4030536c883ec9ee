#pragma once
// The panel's standing actions on root::infoid: promotion and demotion (through the office or palace-rank change,
// answered by a tip once applied), the office assignment panel and a child's clan rank raise. Over-mighty officials
// are refused with "bahujob". The actions themselves are declared in panel_actions.h.
namespace root {

// The tips after an applied promotion (infoact3_1) or demotion (infoact4_1).
void infoact3_1();
void infoact4_1();
// Clears every living person's pending post, so only the change about to be searched is pending.
void clear_pending_posts();
// The office assignment panel's office chart. Recorded until the panel is built (screen_calls).
void refreshinfoalljob();

// Binds "infoact3_1" and "infoact4_1".
void register_standing_actions();

}  // namespace root
