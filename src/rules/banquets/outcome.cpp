// The banquet's outcome. Built so far: the pending incident, the kind's contest and the wedding; the guests' own
// outcomes (romance, social turns, mishaps, the plot story) are still recorded as "cpartyresult" for the screens
// and tests, with the banquet content.
#include "rules/banquets/banquets.h"
#include "rules/banquets/incidents.h"
#include "rules/world/marriages.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace dns {

void cpartyresult() {
    const std::vector<int> content = partycontent;
    const int kind = checked_at(content, 0, "banquet kind");
    screen_calls::record("cpartyresult", content);
    if (partyevent == 1 || partyevent == 2 || partyevent == 3 || partyevent == 10) partyeventresult(partyevent);
    if (!partyeventh)
        if (const int contest = contest_of_kind(kind)) partyeventresult(contest);
    if (kind == 7) cmarry(checked_at(content, 2, "spouse"), checked_at(content, 3, "spouse"), 0);
}

}  // namespace dns
