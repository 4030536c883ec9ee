#pragma once
// The banquet screen on the scene "move": up to eight guest cards under "move/rrect/content", the title, leave
// (bt0) and refresh (bt1) under "move/bts". Every refresh, and every summons closed meanwhile, is a banquet step
// (rules/banquets/attending.h).
#include <string>

#include "rules/banquets/attending.h"

namespace root {

// Shows the banquet screen, binds leave and refresh, and runs one banquet step.
void showparty0();
// One banquet step: the cards renewed, the pending incident perhaps resolved, from step 5 a step event.
void refreshpartyface();

}  // namespace root

namespace banquet {

// What the card of id says at a step with these special lines: its own line where it has one whose text exists,
// else the ordinary banquet talk (which draws).
std::string card_words(int id, const step_talk& talk);

}  // namespace banquet
