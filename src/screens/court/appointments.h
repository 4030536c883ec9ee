#pragma once
// What the rules ask of the court panel and the appointment screens.
namespace root {

// The court panel "gov1" is showing; the court screen keeps it current. Rules test it before refreshing.
inline bool gov1_showing = false;

// Recomputes how strongly office holder pid opposes the proposal under debate and redraws pid's line in "gov1".
void refreshopp(int pid, bool showface);
// Shows or hides the edge marks of the panel's decide button.
void refreshgovbt();
// Applies the tentative posts of all living persons; with ask a confirmation lists them first. npcid: whose
// loyalty the changes move (-1 the ruler, -2 nobody).
void cchangejob(bool ask, int npcid);
// Applies the tentative palace ranks of all living persons; with ask a confirmation lists them first.
void cchangepjob(bool ask);
// Puts person pid's title on the face view and the audience showing pid.
void refreshfacejob(int pid);
// Prepares the appointments panel, and the organisation chart of type 0 (offices) or 1 (palace ranks).
void presetjob();
void prealljob(int type);

}  // namespace root
