#pragma once
// The walk of mourners that a death sets off (person::dead runs it right after the death record).
#include "world/ordered.h"

class person;

namespace person_rules {

// Reaches, once each, the partner, the kin from grandparents down to great-grandchildren with uncles, aunts and
// cousins, the mentor, fellow pupils, pupils, lovers and loyal followers of the dead person d. done collects every
// id reached; the notices of the death read it afterwards.
void mourningwalk(person& d, ordered_set<int>& done);

}  // namespace person_rules
