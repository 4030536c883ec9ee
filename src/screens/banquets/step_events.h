#pragma once
// What a banquet step of the attended banquet can bring: the pending incident resolved and told, or from the
// fifth step one step event (a guest coming forward, a verse graded, the kind's contest, a guest asking for a
// date). The rule (rules/banquets/step_events.h) does it; these build its pages, put its persons on the cards with
// their special lines and hand the pages to root::showpartyevent under its event number.

namespace banquet {

// Resolves and shows the incident in dns::partyevent (which becomes -1); false, with nothing changed, when it
// cannot be told yet (incident 10 with two guests or fewer).
bool resolve_incident();
// Tries the step events in order; at most one starts.
void start_step_event();

}  // namespace banquet
