#pragma once
// The consorts of the month: the list the month's consort phases share.
#include <vector>

namespace turn {

// The ruler's consorts as the first consort phase of the month found them (living holders of the consort ranks,
// rank by rank); the later phases of the month use the same list even if someone in it has died since.
const std::vector<int>& month_consorts();

}  // namespace turn
