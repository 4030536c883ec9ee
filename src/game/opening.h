#pragma once
// The black narrative screen ("blackevent" under the main canvas: one passage per tap, with its fades) and the
// opening of a new game after the ruler's creation: two passages, the main screen built behind them, the music,
// the tutorial question and the first save.
#include <string>

namespace root {

// Shows the black screen with an empty text.
void showblackeventbg();
// Over frames: the passage shown fades out (0.5 s), text fades in and the screen waits for one tap. The tap calls
// func by name when it is not empty (the screen stays), else fades the screen away and then calls dfunc.
void showblackevent(const std::string& text, const std::string& func, const std::string& dfunc);
// Over frames: fades the screen out (0.5 s), hides it and calls dfunc by name.
void disblackeventbg(const std::string& dfunc);

// From a new game's set-up (the creation panel) until the opening's first save: no reign has begun that a save
// where the game stands could resume.
inline bool opening_running = false;

// The opening: startgame1 after the creation panel's confirm; the steps after it are reached by name.
void startgame1();
void startevent1();
void startevent2();
void startevent3();
void startevent4();

// Binds "startevent1" to "startevent4".
void register_opening_calls();

}  // namespace root
