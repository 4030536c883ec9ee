#pragma once
// The reset of the whole game before a new game or a load, and the new game asked for from a menu or a dialog.
// The clearing of the screen is the scene's (shell/scene.h), the display mode the top bar's (shell/topbar.h).
namespace root {

// Empties the notice queue and resets the world (world/world_reset.h); device settings and text tables stay.
void varinit();
// Disposes every person record and empties dns::persons.
void clearperson();
// "newgame": deletes the current save set and starts a new game.
void newgame();
// Deletes the current save set (suffix ".sa").
void deletesave();

}  // namespace root
