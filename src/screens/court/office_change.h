#pragma once
// Every change of a post passes here: the pending posts of person::tempjob are previewed as loyalty effects,
// confirmed by the player when asked, then applied through the person setters with their histories, the move to
// the post's place and the stored loyalty. Also the title refreshers of the character panel, the audience and the
// face cards, which palace-rank changes and the person setters use as well.
//
// The actor npcid: -1 the ruler (loyalty effects toward the ruler), -2 nobody (no loyalty effects), any other
// value the id of the person who acts.
#include <string>

namespace root {

// What to call by name once a change has been applied (the panel and audience actions that led to it set it);
// emptied when the player declines, and before it is called.
inline std::string ontofaceact;

// Previews every pending post. An over-mighty person among the changed stops everything with a tip; an ineligible
// one has the change dropped. With ask a dialog lists the previewed loyalty changes (yes "cchangejob1", no
// "discchangjob"); without, the changes apply at once.
void cchangejob(bool ask, int npcid);
// Applies every pending post, stores the previewed loyalty, rebuilds the holder map and refreshes the screens
// that show offices; then calls ontofaceact.
void cchangejob1(int npcid);
// The dialog's no: the continuation is forgotten, the pending changes stay.
void discchangjob();

// The office and rank lines of the character panel for infoid.
void refreshinfojob();
// The title line of the audience window for tofaceid.
void refreshtofacejob();
// The title line of pid's face card on screen, and of the audience window when it shows pid.
void refreshfacejob(int pid);

// Binds "cchangejob1" and "discchangjob".
void register_office_change_calls();

}  // namespace root
