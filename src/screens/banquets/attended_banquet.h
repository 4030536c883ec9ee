#pragma once
// What other screens ask of the banquet the ruler attends: declarations only.
#include "world/records.h"

namespace root {

// Opens the banquet of content ([kind, host (-1 the court), persons...]) with the ruler attending
// (attended_banquet.cpp).
void showparty(const applyrecord& content);

}  // namespace root
