#pragma once
// The controller's start: the per-install identifiers kept in the preferences (shell/scene.h), the choice
// between a first launch (language, then a new game) and a later one (the load of the save), the language
// chooser that the settings screen reuses, and the binding of the start's names.
#include <string>

#include "shell/scene.h"

namespace root {

// ---- the start ----
// The start routine, once when the scene starts: texts and tables, the identifiers, then the language chooser and
// a new game on a first launch, else the load of the save.
void start();
// The load of save set 0 and the notice ticker, side by side.
void startall();
// The language chooser: type 1 on a first launch (a new game follows the choice), any other value a change of
// language in a running game.
void showsetlan(int type);
// Binds the controller names of the start and the new game ("newgame", the opening steps).
void register_startup_calls();

// A start-up failure the game cannot go on from (a missing or malformed preset cast): a full screen with the
// text key's words (when the table has them) and the detail, and a button that quits.
void showfatal(const std::string& key, const std::string& detail);

}  // namespace root
