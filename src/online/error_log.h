#pragma once
// The remote error log: what failed in a step (its tag and the exception text) for the developers to read.
#include <string>

namespace root {

// Writes text to the platform log under "posterr"; the server copy comes with the online services. Never fails.
void posterr(const std::string& text);

}  // namespace root
