#pragma once
// The petitions screen on the controller's panel "apply" (shared with the people list): the month's pending
// petitions in five folding categories, one card "apply/content/bt<n>" and one block "apply/content/bg<n>" each,
// a line "bg<n>/bt<j>" per petition (n its applytype, j its index in dns::apply[n]). A line opens the detail view
// "applydetail" with the answers of its category. An answered petition is emptied in place, so the other lines
// keep their indexes until the next purge.
namespace root {

// ---- the list (petitions_screen.cpp) ----
// Purges the lists, then builds and opens the screen with every category folded.
void showapply();
// Unfolds category page and folds the others of the first max (always 5); page -1 folds all.
void refreshapply0(int page, int max);
// Closes the screen; empty entries stay until the next purge.
void disapply();
// Files every staged petition with its filing effects, leaving the staging lists as they are. Nothing calls it:
// staged petitions become pending ones at the month's end.
void temptoapply();
// Binds "showapply".
void register_petition_calls();

// ---- the detail view and the answers (petition_detail.cpp) ----
// Opens the detail of petition j of category n: heading, filer, description and the category's answers.
void showapplyd(int n, int j);
// Closes the detail view.
void disapplyd();

}  // namespace root
