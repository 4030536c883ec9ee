#pragma once
// The court debate's screen over the proposal under discussion (dns::ints "nowpro"): each holder of a debating
// post (dns::gover) has a stance, stored by rules/actions/debate.h (0 agrees, 1 or more opposes, -1 a vacant
// post); the ruler persuades opponents (5 action points, 5 less opposition each time) and enacts once three posts
// agree and no over-mighty official opposes. This file draws the stances on the debate screen's rows.
namespace root {

// Recomputes and stores official pid's stance (nothing for -1); with showface also redraws pid's row
// "gov1/rrect/content/face<pid>" when it exists. One who no longer holds a debating post loses his row and
// gets no figure. The proposal under debate must be pending.
void refreshopp(int pid, bool showface);
// Shows the enact button's four marks when the stored figures would pass; recomputes nothing.
void refreshgovbt();

// The row's persuade button: 5 action points ("nohp" without them), one more persuasion of pid, his row redrawn.
void persuade(int pid);
// The enact button: "nopass1", "nopass" or "nomoneyforpro" when it cannot pass yet; otherwise the decree is
// carried out and announced, the proposal leaves the table and the screen closes to the main screen.
void enactpro();

}  // namespace root
