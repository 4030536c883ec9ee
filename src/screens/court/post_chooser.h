#pragma once
// The candidate chooser "chooselist1" as the post chooser: candidates in four folding tabs of cards (officials of
// the first ladder, generals, holders of post 199, starred persons), a line for the one picked, and confirm and
// cancel. Confirming records a pending appointment on the grid; nothing is applied here. The panel, its tabs and
// the candidate sets are shared with the choosers of a child's mentor, companions and partner.
#include <array>
#include <functional>
#include <string>

#include "world/ordered.h"

class person;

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
// Rebuilds the candidate sets of chooser kind num (0 mentor, 1 companions, 3 partner, 4 the post chooser) and
// forgets which tabs were built.
void refreshchoosemalist(int num);
// Tab k of the mentor (num 0), companion (1) or partner (3) chooser of infoid (person_candidates.cpp).
ordered_set<int> person_candidates(int num, int k);
// Empties the panel's list and puts tabs folding tabs in it: header "bt" + k labelled af[key + k], toggled by
// toggle(k), and the hidden card body "bg" + k.
void build_chooser_tabs(const std::string& key, int tabs, const std::function<void(int)>& toggle);
// A candidate in three lines: name; skills; prestige (and loyalty unless hidden); title, with the rank's grade
// when with_rank and the person has one.
std::string candidate_text(const person& p, bool with_rank);
// Opens tab page (building its cards of kind type once per build) and closes the others of the first max tabs;
// page -1 closes all.
void refrechoosema(int type, int page, int max);

}  // namespace root
