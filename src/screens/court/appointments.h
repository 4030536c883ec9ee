#pragma once
// The court panel's refreshers and the appointment screens: the grid "setjob" of the leading posts of every
// department, province and army, and the office chart "alljob" of every post with all its holders. Appointments
// made here are pending (person::tempjob) and the screens show the court as it would be after them; nothing is
// applied until the player confirms (office_change.h), and leaving drops them all.
#include <string>

#include "screens/court/office_change.h"
#include "screens/court/palace_rank_change.h"
#include "world/root_requests.h"

namespace platform::ui {
class view;
}

namespace root {

// ---- the appointment grid (setjob) ----

// Builds the grid: 23 slots in rows of three, each a department title and its leading post button(s).
void presetjob();
// One department title (department, province 100 + p or army 200 + a) at (x, y): on the grid (type 0, y
// downward) or on the chart (type 1: "infoalljob" when type1 is non-zero, else "alljob"; y as given).
void showjtitle(int i, int x, int y, int type, int type1);
// One grid post button at (x, y downward).
void showjbt(int i, int x, int y);
// Opens the grid with the pending changes of nobody yet.
void showsetjob();
// Rebuilds the tentative holder map and refills the grid and the chart from it.
void refreshsetjob();
// Records a pending appointment of id to job; the last holder of a full post is pushed out (pending dismissal).
void settempjob(int id, int job);

// ---- the office chart (alljob) ----

// Builds the chart into "alljob" (type 0, on the controller's view) or "infoalljob" (type 1, the office assignment
// panel on the main canvas), when that panel is in the scene; type 1's post buttons choose the post there.
void prealljob(int type);
// One chart post button at (x, y) with room for a holder line per seat.
void addjbt(int n, int x, int y, int type);
// A chart post's caption: its name, grade, and holders over seats.
std::string rejobbtt(int id);
// A department title with its cooperation and efficiency under the holder map as it stands.
std::string department_line(int t);
// Captions and holder labels (template holder_template, named "jnamebt" + id) of every post of a chart; the
// label of marked is drawn in the warning colour, and labels that are buttons open their holder's panel.
void fill_chart_holders(platform::ui::view& chart, const std::string& holder_template, int marked);
// Opens the chart over the grid.
void showalljob();

// Binds the names of the appointment screens ("showsetjob") and of the office change.
void register_appointment_calls();

}  // namespace root
