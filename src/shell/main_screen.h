#pragma once
// The main screen, the hub between turns: the top bar (shell/topbar.h), the system buttons "sysbt" with the
// sub-menus "sysbt0" (court) and "sysbt3" (archive, settings), the background "bgimage", the badges and alerts,
// the next-month permission, skip mode, the help tips and the controller's per-frame input.
#include "shell/topbar.h"

namespace root {

// ---- controller state ----
// Skip mode: the month flow's dialogs close by themselves and the flow runs on to the next month.
inline bool onskip = false;
// The next month may start: false while a post of dns::minister is vacant.
inline bool cannext = true;
// The next help tip, 0 to 45 (not saved).
inline int alltipnum = 0;
inline constexpr int alltip_count = 46;

// ---- building and showing ----
// Reloads the text tables for the chosen language, then builds the main screen anew.
void refreshlan();
// Builds the main screen: top bar, menus, office screens, settings, then shows it.
void showrect();
// The screens behind the main one (menus, the office screens, settings) built afresh, then the main screen shown:
// at a new game, after a load and by `showrect`.
void build_screens();
// Labels and binds the system buttons, the two sub-menus and the alert buttons.
void premain();
// Shows the system buttons and the hall, closes the sub-menus, then refreshes the badges.
void showmain();
// Hides the main screen's groups before another screen opens.
void dismain();
// Badges of the court menu, the alert buttons, the ending button, and cannext.
void refreshmain();
// Skip mode: with cannext the next month starts in skip mode; without, skip mode ends on the main screen.
void showskip();
// The next of the 46 help tips, in turn.
void showalltip();

// ---- per-frame input ----
// While the pointer is held the touch effect "touchp" follows it (the per-frame part of the controller).
void touch_effect();

// Binds the main screen's names ("showrect", "showtop", "premain", "showmain", "showskip", "refreshlan", ...) and
// the settings' names; the start-up calls it once.
void register_main_screen_calls();

}  // namespace root
