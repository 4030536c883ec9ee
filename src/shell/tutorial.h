#pragma once
#include <string>
#include <vector>

// The tutorial: a chain of numbered steps hooked into the ordinary screens. A step fires once per game, while
// dns::flags["ontutor"] is set and its own flag "tutor<n>" is not; it sets that flag, swaps the overlays "tutor<n>"
// of the main canvas that point at the next control, and sometimes shows a tip whose answer calls the next step
// by name. This file holds the shell's own steps; the other screens fire theirs with tutor_fire.
namespace root {

// True (and the flag "tutor<n>" set, the step written to the debug log) when step n fires now: the tutorial is on
// and step n has not fired yet.
bool tutor_fire(int n);
// Step n that shows the pointing overlay "tutor<shows>": fires (as tutor_fire) only when that overlay exists and the
// control it points at is on screen, and then shows it, stretched, as the only one. A step that cannot point is
// skipped whole, so its caller changes nothing else (no masks, no scrolling locks) and no click is swallowed.
bool tutor_point(int n, int shows);
// Shows the overlay "tutor<n>" of the main canvas, stretched over it when asked, and hides every other one (one hand
// at a time); hides one. Missing overlays are skipped; one that points at nothing shows no hand.
void tutor_show(int n, bool stretched = false);
void tutor_hide(int n);
// A screen that knows which of its controls lead a step on (a relative who would come into the palace, say) aims
// overlay n at the first of paths (under the controller's view) on screen, before its usual controls; no paths
// leave it the usual ones.
void tutor_aim_at(int n, std::vector<std::string> paths);
// Every frame: the shown hands follow their targets (any window size or layout) and hide while those are off screen.
void tutor_follow_targets();

// Scrolls the character panel down by y to show its action bar, as far as it is taller than its view and no
// further: the panel keeps its own scrolling, so later openings show it from the top.
void scroll_panel_actions(float y);

// Lets the debate's rows ("gov1/rrect") move freely and scrolls them down by y, at most to the last row.
void scroll_debate_rows(float y);

// Steps 13 and 14 wait for persuasions in the debate; once no opponent is left to persuade (one persuasion won
// him, or nobody opposed) the tutorial moves on to step 14, whose hand points at a name.
void tutor_debate_moves_on();

// ---- hooks of the shell's screens ----
// The court-menu button: step 1, or once step 1 has fired, step 26.
void tutor_court_menu();
// The appointments button: step 2.
void tutor_appointments();
// A talk in the audience: where the audience's hand pointed at the talk (no night visit was offered), it moves
// on to the leave, as the night visit's tip does.
void tutor_talked();
// The turn driver's start of a month: step 31.
void tutor_month_start();

// ---- named steps (answers of the tutorial's tips) ----
void tutor11();
void tutor12();
void tutor13();
void showtutor14();
void tutor16();
void tutor17();
void tutor23();
void tutor28();
void tutor30();

// Binds the named steps ("tutor11", ..., "showtutor14").
void register_tutorial_calls();

}  // namespace root
