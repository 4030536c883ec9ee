#pragma once
// The court debate over the proposal under discussion (dns::ints "nowpro"): each holder of a debating post
// (dns::gover) takes a stance, stored as "goveropp<post>" (0 agrees, 1 or more opposes, -1 a vacant post); the
// ruler persuades opponents (5 action points, 5 less opposition each time) and enacts once three posts agree and
// no over-mighty official opposes. The turn driver uses the same verdict at a month's start. The stance itself
// is a rule (rules/world/proposal_stance.h); this file stores it and draws it on the debate screen's rows.
namespace root {

// Recomputes and stores official pid's stance (nothing for -1); with showface also redraws pid's row
// "gov1/rrect/content/face<pid>" when it exists. One who no longer holds a debating post loses his row and
// gets no figure. The proposal under debate must be pending.
void refreshopp(int pid, bool showface);
// Recounts every debating post; true when the proposal passes. Writes ints "checkprotid": the first over-mighty
// opposer (the count stops there), else the opposer with the lowest figure (-1 when nobody opposes).
bool checkpro();
// Shows the enact button's four marks when the stored figures would pass; recomputes nothing.
void refreshgovbt();

// The row's persuade button: 5 action points ("nohp" without them), one more persuasion of pid, his row redrawn.
void persuade(int pid);
// The enact button: "nopass1", "nopass" or "nomoneyforpro" when it cannot pass yet; otherwise the decree is
// carried out and announced, the proposal leaves the table and the screen closes to the main screen.
void enactpro();

}  // namespace root
