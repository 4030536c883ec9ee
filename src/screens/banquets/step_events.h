#pragma once
// What a banquet step of the attended banquet told, in pages: the pending incident resolved, or one step event (a
// guest coming forward, a verse graded, the kind's contest, a guest asking for a date). The rule
// (rules/banquets/attending.h) takes the step and seats its persons; these build its pages and hand them to
// root::showpartyevent under its event number.
#include "rules/banquets/step_events.h"

namespace banquet {

// Shows the pages of what a step told; nothing when nothing was (event -1).
void show_told(const step_told& told);

}  // namespace banquet
