#pragma once
// The candidate chooser "chooselist1" as the post chooser: candidates in four folding tabs of cards (officials of
// the first ladder, generals, holders of post 199, starred persons), a line for the one picked, and confirm and
// cancel. Confirming records a pending appointment on the grid; nothing is applied here. The panel, its tabs and
// the candidate sets are shared with the choosers of a child's mentor, companions and partner.
#include <array>

#include "world/ordered.h"

namespace root {

// The candidates of each tab of the open chooser, in the order added.
inline std::array<ordered_set<int>, 6> choosemalist;
// Tab k's cards are built since the sets were last rebuilt.
inline std::array<bool, 5> choosemabool{};
// The post chooser's pick; kept between openings, forgotten on cancel.
inline int temppid = -1;

// Opens the chooser for post job (dns::ints["tempjob"]).
void choosepforj(int job);
// The picked-candidate line "chooselist1/img0/Text".
void refreshcl1pforj();
// Rebuilds the candidate sets of chooser kind num (4: the post chooser) and forgets which tabs were built.
void refreshchoosemalist(int num);
// Opens tab page (building its cards of kind type once per build) and closes the others of the first max tabs;
// page -1 closes all.
void refrechoosema(int type, int page, int max);

}  // namespace root
