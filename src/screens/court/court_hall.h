#pragma once
// The court hall: the list of pending proposals ("gov"), the detail of one over the list ("gov/detail") with its
// refuse and debate buttons, and the debate screen ("gov1") with a row per held debating post. A proposal taken
// to debate stays there (dns::ints "nowpro") across screens and months until it is withdrawn or enacted; the hall
// then opens straight on it. The stances, persuasion and enacting are the debate's (debate.h).
namespace root {

// Opens the hall: the debate of the proposal under debate, else the list (moot proposals dropped first).
void showgov();
// The detail panel of proposal id over the list.
void showprod(int id);
// The debate screen of the proposal under debate; its rows come a frame later (showgov1_0), its scroll view and
// tutorial a frame after that (showgov1_1).
void showgov1();
void showgov1_0();
void showgov1_1();
// Closes the debate screen, its rows and title pieces destroyed; loyalty changes no longer redraw them
// (gov1_showing false). The proposal stays under debate.
void disgov1();

// Binds "showgov".
void register_court_hall_calls();

}  // namespace root
