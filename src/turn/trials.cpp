// The month's phase for this part of the realm; its rules land with their own work, until then it changes
// nothing.
#include "turn/month_phases.h"

namespace turn {

void trial_verdicts_month() {}
void trial_protection_month() {}

}  // namespace turn
