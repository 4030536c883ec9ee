#pragma once
// The tutorial's two steps on the character panel: the first shows the panel and points at a relative who would
// come into the palace, the second, on that relative's panel, at the offer the relative would accept, so that
// taking the relative in leads to the next step.
#include "platform/ui/view.h"

class person;

namespace root {

void tutor_panel(platform::ui::view& panel);
// Someone p's panel names from p's record (kin, mentor, pupils) would accept an offer of a palace rank now with
// the consent the tutorial waits for: the earlier hands that bring p into the debate and open p's panel prefer
// such a person.
bool kin_to_take_in(const person& p);

}  // namespace root
