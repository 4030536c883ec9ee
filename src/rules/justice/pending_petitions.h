#pragma once
// The ruler's pending petitions and open trials as the month sees them: purging what no longer applies, the
// refusal of a request left unanswered, and who stands accused. The refusals of accusations are in
// rules/justice/accusations.h.
#include "world/ordered.h"
#include "world/records.h"

namespace dns {

// Voids the pending petitions that no longer apply and removes them.
void clearapplys();
// The ruler refuses one pending request (applytype 3).
void refuseapply3(const applyrecord& content);
// The accused of all four trial lists, the ruler left out; getallbesul only those of the grave kinds.
ordered_set<int> getallbesu();
ordered_set<int> getallbesul();

}  // namespace dns
