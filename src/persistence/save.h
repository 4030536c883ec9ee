#pragma once
// Writing the saved game.
#include <string>

namespace root {

// Copies the ".sa" set to "_backup.sa", writes the ".sa" set and keeps func as the call a later load resumes.
void savegame1(const std::string& func, const std::string& func2);

}  // namespace root
