#pragma once
// The palace visits: the place list "movelist" over the main screen, the place view "move" on the controller's
// view (title and buttons under "move/bts", cards under "move/rrect/content"), an encounter's story paged over it
// in "eventwithbt" and its outcome. The summons uses the same view and pager.
#include <string>
#include <vector>

#include "world/textsegments.h"

namespace platform::ui {
class view;
}

namespace root {

// The page of an encounter's story shown next; whoever starts a story sets it to 0 first.
inline int partyeventstringnum = 0;

// Opens the place list: the hall (99) and the places 0 to 7, the one the ruler is at disabled; a press beside the
// entries closes it.
void showmove();
// Enters place n (root::nowpos already n): who is there, the encounter and its pages, a card for each person met,
// the back button and, at place 0 once a month, the rest button.
void showmoveto(int n);

// Puts the card "face<id>" of the place view into content: face, feelings, name, title and the line talk; its
// name button opens the audience with id.
void showmoveface(int id, platform::ui::view& content, const std::string& talk);

// Shows page partyeventstringnum of pages in "eventwithbt", the cards hidden (a press shows the next); after the
// last page the cards come back and the outcome of eventnum runs: 4 and 6 the birth (the child made and named,
// "tofacebirth" after the naming), 10 an attack at a summons (the punishment dialog for toface[0], "gomain" after
// it, toface emptied).
void showmoveevent(const std::vector<textsegments>& pages, int eventnum);
// Closes the scene "move" and clears its cards.
void dismoveto();
// Closes the scene and returns to the main screen (the punishment dialog's answer after an attack).
void gomain();

// Binds "showmove" and "gomain".
void register_visit_calls();

}  // namespace root
