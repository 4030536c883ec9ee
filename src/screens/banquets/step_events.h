#pragma once
// What a banquet step of the attended banquet can bring: the pending incident resolved and told, or from the
// fifth step one step event (a guest coming forward, a verse graded, the kind's contest, a guest asking for a
// date). Each builds its pages, puts its persons on the cards with their special lines, writes its records and
// hands the pages to root::showpartyevent under its event number.
class person;

namespace banquet {

// Resolves and shows the incident in dns::partyevent (which becomes -1); false, with nothing changed, when it
// cannot be told yet (incident 10 with two guests or fewer).
bool resolve_incident();
// Tries the step events in order; at most one starts.
void start_step_event();

// How the ruler's first meeting with a person may end besides the carry-over of a former life and the turn of
// one the ruler saved: no fall-in (a person presented by another), the presented one's fall-in at incident 4
// (records 119 or 118), or the fall-in on leaving (record 110 and flag 3, never over 45).
enum class meeting { presented, incident4, leaving };
void first_meeting(person& x, meeting how);

}  // namespace banquet
