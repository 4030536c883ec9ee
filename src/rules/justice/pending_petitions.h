#pragma once
// The ruler's pending petitions and open trials as the month sees them: purging what no longer applies, the
// refusals of petitions left unanswered, and who stands accused.
#include "world/ordered.h"
#include "world/records.h"

namespace dns {

// Voids the pending petitions that no longer apply and removes them.
void clearapplys();
// The ruler refuses one pending petition of applytype 0 (accusation of an official), 1 (family and palace
// matters) or 3 (request).
void refuseapply0(const applyrecord& content);
void refuseapply1(const applyrecord& content);
void refuseapply3(const applyrecord& content);
// The accused of all four trial lists, the ruler left out; getallbesul only those of the grave kinds.
ordered_set<int> getallbesu();
ordered_set<int> getallbesul();

}  // namespace dns
