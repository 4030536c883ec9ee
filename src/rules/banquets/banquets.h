#pragma once
// Banquets and palace visits as the rules see them: the running-banquet state and banquets held at once.
#include <vector>

#include "world/records.h"

namespace root {

// A banquet or palace visit is in progress: deaths are only marked and queued, accusations staged.
inline bool onparty = false;
// The palace place the ruler is visiting, 99 when none.
inline int nowpos = 99;
// The ruler is out visiting the palace places.
inline bool onpal = false;
// Persons who died during the banquet; their full deaths run when it ends.
inline std::vector<int> waitfordead;

}  // namespace root

namespace dns {

// Holds at once, without the player, the banquet content = [kind, host, further persons...] at place pos; with
// addhis the host gains prestige and the record of it.
void cparty(const std::vector<int>& content, int pos, bool addhis);

}  // namespace dns
