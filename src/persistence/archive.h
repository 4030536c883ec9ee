#pragma once
// The archive of finished reigns. For now only the hand-over after an ending or a restart is here: the memory
// slots and their screens come with the archive's own work.
namespace root {

// After an ending or a restart from the settings: leads to a new game.
void newgame0();

// Binds "newgame0".
void register_archive_calls();

}  // namespace root
