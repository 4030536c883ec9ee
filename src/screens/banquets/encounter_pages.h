#pragma once
// The story pages of a palace encounter, composed from the encounter state (dns::partyevent, dns::partype).
#include <vector>

#include "world/textsegments.h"

namespace root::visit_pages {

// The pages of the encounter at place p; code 1 may change the background. None for -1.
std::vector<textsegments> compose(int p);

}  // namespace root::visit_pages
