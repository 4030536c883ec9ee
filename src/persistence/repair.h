#pragma once
// The repair pass at the end of a load: links to persons that are not registered are cut, office levels
// recomputed, ranks of the ruler's family and of the inner palace put right, the ruler's partner made mutual,
// one strong love per person kept, and the ruler given sex code 4 with a matching face. A bad record ends the
// pass for that person only: the walk goes on with the others, and what failed is shown on the load's second
// status line.
#include <string>

namespace root {

// Runs the whole pass. Answers the failures of single persons as one text ("" when none).
std::string loadrepair();

}  // namespace root
