#pragma once
// Writing the saved game.
#include <string>

namespace root {

// Copies the ".sa" set to "_backup.sa", writes the ".sa" set and keeps func as the call a later load resumes.
void savegame1(const std::string& func, const std::string& func2);
// Saves over a few frames with its banner, then sends func2 by name once; func1 is the resume point a later load
// sends (dns::helps["savefunc"]).
void savegame(const std::string& func1, const std::string& func2);

}  // namespace root
