#pragma once
// The reset of the whole game before a new game or a load, the new game asked for from a menu or a dialog, the
// clearing of the screen before a full-screen change, and the display mode without premium features.
namespace root {

// Empties the notice queue and resets the world (world/world_reset.h); device settings and text tables stay.
void varinit();
// Disposes every person record and empties dns::persons.
void clearperson();
// "newgame": deletes the current save set and starts a new game.
void newgame();
// Deletes the current save set (suffix ".sa").
void deletesave();
// Hides every panel: all children of the controller's view but the background and "space0", all children of the
// main canvas but the notice line, the error line and "space0"; then shows the background.
void clearscreen();

// The display mode without premium features (off unless a build or a setting switches it on).
inline bool isfree = false;
// Switches it on and hides the top bar's premium buttons.
void setfree();

}  // namespace root
