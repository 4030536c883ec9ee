// The court proposals of the month: the pending ones age and the moot ones go, then officials and envoys put new
// ones before the ruler, block by block.
#include "rules/actions/proposal_decisions.h"
#include "turn/month_phases.h"
#include "turn/proposal_blocks.h"

namespace turn {

void proposals_month() {
    dns::clearpro(true);
    realm_proposals();
    works_proposals();
}

}  // namespace turn
