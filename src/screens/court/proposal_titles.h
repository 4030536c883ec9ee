#pragma once
// The one-line title of a court proposal, from its content ([kind, parameters...]): as plain text for the list's
// rows, and as pieces with the persons it names as name buttons for the detail and debate screens. The
// alliance offers (kinds 21 to 23) read as the missions 13 to 15; an unknown kind has the key "pro<kind>0".
#include <string>
#include <vector>

#include "world/textsegments.h"

namespace root {

std::string getpro(const std::vector<int>& content);
textsegments getpro1(const std::vector<int>& content);

}  // namespace root
