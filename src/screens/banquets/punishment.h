#pragma once
// The punishment picker for a convicted person.
#include <string>

#include "world/records.h"

namespace root {

// Picks and applies the punishment of the person content[3] (layout [36 + list, kind, accuser, accused, truth
// flag, third person]), then sends func by name.
void showpunish(const caserecord& content, const std::string& func);

}  // namespace root
