#pragma once
// The banquet screen on the scene "move": up to eight guest cards under "move/rrect/content", the title, leave
// (bt0) and refresh (bt1) under "move/bts". Every refresh, and every summons closed meanwhile, is a banquet step.
#include <vector>

namespace root {

// Shows the banquet screen, binds leave and refresh, and runs one banquet step.
void showparty0();
// One banquet step: the cards renewed, the pending incident perhaps resolved, from step 5 a step event.
void refreshpartyface();
// Puts id on the first card of this step (the guest who held it loses it).
void place_first(int id);

}  // namespace root

namespace banquet {

// Special lines of this step: the card of ids[i] says "ptalk" + talks[i]; emptied at every step.
struct step_talk {
    std::vector<int> ids, talks;
    void set(int id, int talk);
    // The talk number for id, -1 when it has none.
    int of(int id) const;
    void clear();
};
inline step_talk steptalk;

}  // namespace banquet
