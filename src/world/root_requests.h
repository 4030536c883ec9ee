#pragma once
// What the world, its rules, the texts and the faces ask of the controller: declarations only, so these lower
// folders include no screen, flow or the turn engine. Each request is defined above them, in the file named
// beside it; rules test dns::root0 before the requests that need a scene.
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/view_ref.h"
#include "world/records.h"

namespace root {

// ---- the shell ----
// A tip with the words tip; func0 (when not empty) is sent once it closes (shell/dialogs.cpp).
void showtip(const std::string& tip, const std::string& func0);
// The one-button dialog "enterwithbt" over text pieces ("name" + id gives a person's button); the answer sends
// func with elm (shell/dialog_variants.cpp; elm is the shell's callarg, spelled out so no shell header is needed).
void showenterwithbt(const std::vector<std::string>& text, const std::string& func,
                     const std::variant<std::monostate, int, std::string, std::vector<int>, platform::ui::view_ref>& elm);
// The top bar's face, name and age of the ruler (shell/topbar.cpp).
void refreshface();
// The month of the year and the treasury, with the top bar's refresh (shell/resources.cpp).
int month();
long long money();
void setmoney(long long value);
// The ruler's action points for the month, with the top bar's refresh (shell/resources.cpp).
int hp();
void sethp(int value);
// True (and the step's flag set) when tutorial step n fires now (shell/tutorial.cpp).
bool tutor_fire(int n);
// A loyalty change for the notice line (shell/notices.cpp).
void addchangelo(const noticerecord& notice);

// ---- the ruler's death (turn/succession.cpp) ----
// The succession, once the ruler has died.
void kingdead();

// ---- offices (screens/court/) ----
// The debate screen "gov1" is showing; the court hall sets and clears it (court_hall.cpp).
inline bool gov1_showing = false;
// The stance of debating official pid, redrawn on his row of "gov1" when shown, and the enact button's marks
// (debate.cpp).
void refreshopp(int pid, bool showface);
void refreshgovbt();
// After the posts changed (rules/world/office_change.h): the tutorial's step, the screens that show offices and
// the continuation the panel set (office_change.cpp).
void offices_changed();
// After the palace ranks changed (rules/world/palace_rank_change.h): the screens that show ranks, the tutorial's
// step and the continuation the panel set (palace_rank_change.cpp).
void palace_ranks_changed();
// The title line of pid's face card and of the audience window showing pid (office_change.cpp).
void refreshfacejob(int pid);
// The yearly outlay's figure and report (screens/court/yearly_accounts.cpp).
void refreshyearout();
// A lower standing for pid, downnum levels lower, as the tentative post (screens/character/demotion.cpp).
void downjob(int pid, bool ask, int downnum);

// ---- the petitions screen (screens/petitions/petitions_screen.cpp) ----
// Court requests at these indexes were voided while the screen may show them: their lines go and the detail
// view closes.
void dropapplylines(const std::vector<int>& indexes);
// A granted audience: the petitions close and filer id is summoned to the ruler.
void applyaudience(int id);

// ---- the remote error log (online/error_log.cpp) ----
// The platform log under "posterr", then the server's error log. Never fails.
void posterr(const std::string& text);

}  // namespace root
