#pragma once
// The cast an editor saved, read from its data folder and checked as a new game needs it (tools/install-cast).
#include <string>

#include "editor/cast_texts.h"

namespace addp {

// The editor's three files in folder, all required (a new game reads every one), parsed and checked: a cast with
// persons, person 1 among them, a drawable face for each, every record owned by one of them. game_error otherwise,
// naming the file by its path in folder.
cast_texts checked_editor_cast(const std::string& folder);

}  // namespace addp
