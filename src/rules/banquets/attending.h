#pragma once
// The course of the banquet the ruler attends, as the rules run it once it is open (opening_incident.h): each step
// and the leaving. The hall (screens/banquets/) and the self-playing ruler both call these, so a banquet draws
// and ends the same whoever attends it; the hall adds the pages, the cards' faces and their words.
#include <vector>

#include "rules/banquets/step_events.h"

namespace banquet {

// Special lines of a step: the card of ids[i] says "ptalk" + talks[i].
struct step_talk {
    std::vector<int> ids, talks;
    void set(int id, int talk);
    // The talk number for id, -1 when it has none.
    int of(int id) const;
};

// One step: who stands on the cards (in card order, the persons of what was told put where it puts them), their
// special lines, and what was told (event -1 when nothing was).
struct attended_step {
    std::vector<int> cards;
    step_talk talk;
    step_told told;
};

// Takes the next step of the banquet (root::inpartytime counts it): the cards drawn, the pending incident perhaps
// resolved, from the fifth step one step event. action_points: the ruler's, which decide whether a date can be
// accepted.
attended_step step_attended(int ruler, int action_points);

// Puts id on the first card (the guest who held it loses it for this step).
void place_first(std::vector<int>& cards, int id);

// Leaves the banquet, once its hall is closed: everyone in the ordinary costume, the guests met for the first time
// react, the outcome runs, the banquet state is cleared and then the deaths held back meanwhile are carried out,
// each on its own. A failing outcome still leaves no banquet running; the failures are reported
// ("leaveparty_" + text).
void leave_attended();

}  // namespace banquet
