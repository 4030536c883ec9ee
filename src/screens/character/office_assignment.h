#pragma once
// The office assignment panel ("infoalljob" under the main canvas) for the person of the character panel: the whole
// office chart with the holders each post will have once the choice is made, the departments' figures under that
// assignment, and a short list of moves that need no chart (a central post of the same level, a local post of a
// chosen province or army, the three posts of unlimited seats, out of office). Every choice is pending
// (person::tempjob, tempen) until the office change is confirmed; back throws it away.
namespace root {

// Builds the panel for infoid from scratch: action list, department figures and holder labels under the pending
// posts (the holder map is rebuilt from them).
void refreshinfoalljob();
// The chart's post button num: infoid's pending post becomes num, a full post's last holder is pushed out. Choosing
// the post the person is shown holding changes nothing.
void setinfotempjob(int num);
// Closes the panel after a confirmed change and refreshes the panel's and the audience's office lines and bars.
void disinfoalljob();

// Binds "disinfoalljob".
void register_office_assignment_calls();

}  // namespace root
