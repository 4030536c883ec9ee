#pragma once
// Writing the save: the whole running game into the current set after each month, with the resume point for
// the next load.
#include <string>

namespace root {

// Saves over a few frames with its banner, then sends func2 by name once; func1 is the resume point a later load
// sends (dns::helps["savefunc"]).
void savegame(const std::string& func1, const std::string& func2);

}  // namespace root
