#pragma once
// Banquets and palace visits as the rules see them: the running-banquet state and banquets held at once.
//
// A banquet content is [kind, host, further persons...]. Kinds: 0, 1, 2 the court banquets of months 12, 6 and 11
// (host -1); 3 the banquet of month 3; 4 a gathering at the host's house; 5 one with a co-host [5, host, co-host];
// 6 a gathering of the gifted; 7 a wedding [7, host, spouse A, spouse B]; 8 a birthday [8, host, celebrant];
// 9 a victory [9, host, general]; 10 a first birthday [10, host, child]; 11 a funeral [11, host, deceased];
// 12 a gathering like 4 that is never asked of the ruler. The state itself lives in dns.h (partycontent, partyp,
// partype, partywiner, partyevent, partyeventh).
#include <functional>
#include <vector>

#include "world/records.h"

namespace root {

// A banquet or palace visit is in progress: deaths are only marked and queued, accusations staged.
inline bool onparty = false;
// The palace place the ruler is visiting, 99 when none.
inline int nowpos = 99;
// The ruler is out visiting the palace places.
inline bool onpal = false;
// The steps taken at the attended banquet; an arrival at a palace place starts it again.
inline int inpartytime = 0;
// Persons who died during the banquet; their full deaths run when it ends.
inline std::vector<int> waitfordead;

}  // namespace root

namespace dns {

// Holds at once, without the player, the banquet content = [kind, host, further persons...] at place pos; with
// addhis the host gains prestige and the record of it. A content naming a person without a record is not held
// (logged as "cparty"). Asked for while an outcome runs, the banquet waits until that outcome has ended.
void cparty(const std::vector<int>& content, int pos, bool addhis);

// Runs a banquet's outcome on the shared state; banquets asked for meanwhile (a guest's funeral) are held only
// after it has ended, in the order asked, so the outcome never sees another banquet's guests.
void during_outcome(const std::function<void()>& outcome);

// The outcome of the banquet in the state, its last step (phases in rules/banquets/outcome.h).
void cpartyresult();

}  // namespace dns
