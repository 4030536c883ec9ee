#pragma once
// The office change as the player sees it: the pending posts of person::tempjob previewed as loyalty effects
// (rules/world/office_change.h), listed in a dialog for the player to confirm when asked, then applied, with the
// screens that show offices refreshed after (root::offices_changed, world/root_requests.h). Also the title
// refreshers of the character panel, the audience and the face cards, which palace-rank changes and the person
// setters use as well.
//
// The actor npcid: -1 the ruler (loyalty effects toward the ruler), -2 nobody (no loyalty effects), any other
// value the id of the person who acts.
#include <string>

namespace root {

// What to call by name once a change has been applied (the panel and audience actions that led to it set it);
// emptied when the player declines, and before it is called.
inline std::string ontofaceact;

// Previews every pending post; an over-mighty person among the changed stops everything with a tip. With ask a
// dialog lists the previewed loyalty changes (yes "cchangejob1", no "discchangjob"); without, the changes apply
// at once (dns::change_offices).
void cchangejob(bool ask, int npcid);
// Applies every pending post (dns::apply_office_changes) and refreshes the screens that show offices; then calls
// ontofaceact.
void cchangejob1(int npcid);
// The dialog's no: the continuation is forgotten, the pending changes stay.
void discchangjob();

// Shared with the palace-rank change: the dialog's lines of every live person but the ruler whose previewed
// loyalty moves (title, name, signed figure), or the text for none.
std::string preview_lines();
// The audience, the character panel, both action bars, the yearly accounts and the main screen, after a post or
// a rank changed.
void refresh_standing_views();
// Calls ontofaceact once, emptied first.
void resume_ontofaceact();

// The office and rank lines of the character panel for infoid.
void refreshinfojob();
// The title line of the audience window for tofaceid.
void refreshtofacejob();
// The title line of pid's face card on screen, and of the audience window when it shows pid.
void refreshfacejob(int pid);

// Binds "cchangejob1", "discchangjob" and the palace-rank change's "cchangepjob1".
void register_office_change_calls();

}  // namespace root
