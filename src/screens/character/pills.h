#pragma once
// Using a pill on a person: the network and the pill count are checked, the player is asked, and the use is handed
// to the online services, which apply it after the server's reply and then send the continuation chosen here.
// Pill 0 cures the four defects; from the panel its continuation refreshes the panel with a tip, in the audience
// the cured person thanks the ruler and becomes fully loyal. usedan, infoact12 and act9 are declared in
// panel_actions.h and audience_actions.h.
namespace root {

// After pill 0 from the panel ("infoact12_1"): the panel reopened for infoid and a tip.
void infoact12_1();
// After pill 0 in the audience ("act9_1"): the person's thanks and +100 loyalty toward the ruler.
void act9_1();

// Binds "usedan0" (the question's yes), "infoact12_1" and "act9_1".
void register_pill_calls();

}  // namespace root
