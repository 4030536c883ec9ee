#pragma once
// The information panel of a person, opened over the current screen.
namespace root {

// Opens the character panel of person id. Until the panel is built the request is recorded (screen_calls).
void showinfo(int id);
// Adds the next lines of the personal log when its list is scrolled to the end. Recorded until the panel is built.
void show10history();

}  // namespace root
