#pragma once
// What the shell and the folders beside the turn engine (screens, turn, persistence, online) ask of the folders
// above them: declarations only, so none of them includes a flow, and the shell includes no screen or the turn
// engine. Each request is defined in the file named beside it. The requests of the lower folders are in
// world/root_requests.h.
namespace root {

// ---- the character panel (screens/character/info_panel.cpp) ----
// Opens the character panel of person id.
void showinfo(int id);
// The next lines of the personal log when its list is scrolled to the end.
void show10history();

// ---- the appointment screens (screens/court/appointments.cpp) ----
// Builds the appointment grid and the office chart (type 0 "alljob", 1 "infoalljob").
void presetjob();
void prealljob(int type);

// ---- the month (turn/month_flow.cpp) ----
// Goes on after the month log: the indexes, the action points and the queued events.
void addday1();

// ---- quitting (game/quit_save.cpp) ----
// What a quit now does with the play since the month's save: no reign to keep, saved where it stands, or lost.
enum class quit_outcome { nothing_to_keep, saved, lost };
quit_outcome quit_outcome_now();
// Starts that save when quit_outcome_now() is saved (the window then waits for it to end); else nothing.
void save_before_quit();

// ---- the start and the reset (game/) ----
// The language chooser: type 1 on a first launch, any other value a change of language (game/startup.cpp).
void showsetlan(int type);
// Empties the notice queue and resets the world (game/game_reset.cpp).
void varinit();
// Disposes every person record (game/game_reset.cpp).
void clearperson();
// "newgame": deletes the current save set and starts a new game (game/game_reset.cpp).
void newgame();

}  // namespace root
