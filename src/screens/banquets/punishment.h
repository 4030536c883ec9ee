#pragma once
// The punishment picker for a convicted person.
#include <string>

#include "world/records.h"

namespace root {

// Picks and applies the punishment of the person content[3] (layout [36 + list, kind, accuser, accused, truth
// flag, third person]), then sends func by name. A content it cannot open (source outside 36..39, an unknown
// accused or third person) or a dead accused sends func at once. Until the picker is drawn nothing is applied
// and func follows a frame later, as the player's choice would.
void showpunish(const caserecord& content, const std::string& func);

}  // namespace root
