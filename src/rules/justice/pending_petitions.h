#pragma once
// The ruler's pending petitions and open trials as the month sees them: purging the petitions that no longer
// apply, and who stands accused. The answers are in rules/justice/accusations.h and court_requests.h.
#include "world/ordered.h"
#include "world/records.h"

namespace dns {

// Voids every pending petition that no longer applies (a party gone, a couple wed elsewhere, a post lost, a
// pardon), then removes every empty entry, the answered ones too. A petition that cannot be read is logged
// ("clearapplys") and voided, as is a court request of no known kind; the others are still checked.
void clearapplys();
// Whether pending petition content of applytype type still applies.
bool applystands(int type, const applyrecord& content);
// The accused of all four trial lists, the ruler left out; getallbesul only those of the grave kinds.
ordered_set<int> getallbesu();
ordered_set<int> getallbesul();

}  // namespace dns

namespace root {

// After ties and ranks changed: voids the court requests that no longer apply (a match or a companion request
// refused first), takes their lines off the open petitions screen and closes its detail view. Empty entries stay
// until the next dns::clearapplys.
void clearapply3();

}  // namespace root
