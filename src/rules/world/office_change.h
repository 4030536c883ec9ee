#pragma once
// Every change of a post passes here: the pending posts of person::tempjob are previewed as loyalty effects, then
// applied through the person setters with their histories, the move to the post's place, the stored loyalty and
// the grudge of a holder pushed out of a full post. The court screen asks the player in between
// (screens/court/office_change.h); a punishment changes the post at once.
//
// The actor npcid: -1 the ruler (loyalty effects toward the ruler), -2 nobody (no loyalty effects), any other
// value the id of the person who acts.
namespace dns {

// Previews every pending post as person::temployalty (and the effect it has toward the actor). An over-mighty
// person among the changed stops everything with a tip (false); an ineligible one has the change dropped.
bool preview_office_changes(int npcid);
// Applies every pending post, stores the previewed loyalty, settles the grudges and rebuilds the holder map.
void apply_office_changes(int npcid);
// Previews and applies at once, then the controller refreshes what shows offices (root::offices_changed).
void change_offices(int npcid);

}  // namespace dns
