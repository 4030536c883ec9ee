#pragma once
// The information panel of a person, opened over the current screen.
namespace root {

// The person the panel shows, -1 while it is closed. Set by showinfo once the panel is built.
inline int infoid = -1;

// Opens the character panel of person id. Until the panel is built the request is recorded (screen_calls).
void showinfo(int id);
// Adds the next lines of the personal log when its list is scrolled to the end. Recorded until the panel is built.
void show10history();
// Rebuilds the panel's action bar (withdraw: also the buttons that withdraw a pending change). Recorded until the
// bar is built.
void refreshinfoactbt(bool withdraw);
// Redraws the panel's prestige and influence lines. Recorded until the panel is built.
void refreshinfopreandeff();

}  // namespace root
