#pragma once
// The ruler-creation panel "startgame": the names of the ruler's house, the ruler, the dynasty and the first era,
// the ruler's birthday and face with a live preview; confirming writes them and starts the opening.
#include <string>

namespace root {

// The texts the panel opens with, read before the world reset of a new game.
struct creation_defaults {
    std::string hnamel;  // family name of the ruler's house
    std::string hnamef;  // the ruler's given name
    std::string dname;   // dynasty name
    std::string era;     // name of the first era
};

// Opens the panel over the main canvas with the defaults.
void showstartgame(const creation_defaults& defaults);

}  // namespace root
