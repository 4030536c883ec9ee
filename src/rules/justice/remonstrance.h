#pragma once
// Officials remonstrate against a consort the ruler favours too often.
#include "world/person.h"

namespace dns {

// After the ruler's night with c: from the third night in a month, a consort who is not the principal one, while
// the ruler has a first princess and more than two consorts, an unfriendly censor (else minister) may stage a
// remonstrance (applytype 0, kind 26). c carries flag 9 for the rest of the month whatever happens.
void checkflag9(person& c);

}  // namespace dns
