#pragma once
// The starting world of a new game: the realm's start values, the preset cast (persons, faces and their start
// histories) read from the assets "preperson/fperson", "preperson/fpersonf" and "preperson/fpersonlog", the
// standing court proposal, preset person 1 made the ruler, and the ruler-creation panel.
#include <string>

namespace root {

// Builds the new world and opens the ruler-creation panel. A missing or malformed preset cast stops it on the
// start-up error screen.
void startgame();

}  // namespace root
