#pragma once
// The palace visits as the summons uses them: the card scene "move" on the controller's view (cards under
// "move/rrect/content"), an encounter's story paged over it in "eventwithbt", and closing the scene. Until the
// visits themselves are built these do only what the summons needs, and each records its call (screen_calls).
#include <vector>

#include "texts/textsegments.h"

namespace root {

// The page of an encounter's story shown next; whoever starts a story sets it to 0 first.
inline int partyeventstringnum = 0;

// Shows page partyeventstringnum of pages in "eventwithbt" (a click shows the next); after the last page, for
// eventnum 10 (an attack at a summons), opens the punishment dialog for the attacker toface[0] with the
// continuation "gomain" and empties toface.
void showmoveevent(const std::vector<textsegments>& pages, int eventnum);
// Closes the scene "move" and clears its cards.
void dismoveto();
// Closes the scene and returns to the main screen (the punishment dialog's answer after an attack).
void gomain();

// Binds "gomain".
void register_visit_calls();

}  // namespace root
