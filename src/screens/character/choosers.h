#pragma once
// The choosers of a child of the ruler's mentor, two companions and partner, on the shared chooser panel
// "chooselist1": the slot rows of the pending choice, three folding tabs of candidate cards, confirm and cancel.
// A card only changes the pending choice; confirming (choice_confirm.cpp) previews, asks and applies. The action
// bar's entries infoact8, infoact9 and infoact11 are declared in panel_actions.h.
#include <vector>

#include "world/ordered.h"

namespace root {

// The pending choices, person ids or -1 for an empty slot.
inline int tempinfopma = -1;
inline int tempinfopfr0 = -1;
inline int tempinfopfr1 = -1;
inline int tempinfoppar = -1;

// Open the chooser of kind 0 (mentor), 1 (companions) or 3 (partner) for infoid.
void choosepforma();
void choosepforfr();
void choosepforpar();
// Redraw a slot row from the pending choice (num: the companion slot, 0 or 1).
void refreshcl1ma();
void refreshcl1fr(int num);
void refreshcl1par();
// Candidate set i of the open chooser.
const ordered_set<int>& refreshchoosemapeople(int num, int i);
// Drops every descendant of the ruler from list.
void removelistkingcds(std::vector<int>& list);
// A card's pick for chooser kind num 0, 1 or 3 (companions by the slot rule: a free slot takes the pick, both
// slots held by others refuse it with "hasfr").
void pick_candidate(int pid, int num);

// The confirm button of chooser kind num: closes when nothing changed, refuses a partner who will not, or asks
// with the previewed loyalty changes (choice_confirm.cpp).
void cchangema(int num);
// The yes of that question: applies the choice, closes the chooser and shows the panel again.
void cchangema0(int num);

// Binds "cchangema0".
void register_chooser_calls();

}  // namespace root
