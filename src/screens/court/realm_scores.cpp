/*
 * Hands the request straight to dns::mission_score and returns its result.
 */
#include "screens/court/realm_scores.h"

#include "rules/world/proposal_stance.h"

namespace root {

int getkingdomsc(int k, int type) { return dns::mission_score(k, type); }

}  // namespace root
