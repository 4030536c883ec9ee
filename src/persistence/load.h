#pragma once
// Loading the saved game.
namespace root {

// Starts the load of save set bb (0 ".sa", 1 "_backup.sa", 2 "_backup1.sa") over frames, falling back to the
// older sets and finally offering a new game.
void loadgame(int bb);

}  // namespace root
