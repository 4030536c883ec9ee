#pragma once
// What a step of the attended banquet does to the world: the pending incident resolved, or from the fifth step one
// step event (a guest coming forward, a verse graded, the kind's contest, a guest asking for a date), the ruler's
// answer to that date, and the ruler's first meeting with a guest. Each writes its records, feelings, marks and
// draws and answers who took part; the step (attending.h) seats them on the cards and the screen tells it in pages
// (screens/banquets/step_events.h, event_pages.h). The banquet is the one in dns.h (partycontent, partyp, partype,
// partyevent, partyeventh, partywiner).
#include <vector>

class person;

namespace banquet {

// The banquet's kind, host and the host's title code (0 without a host), read from dns::partycontent.
struct hosting {
    int kind, host, host_title;
};
hosting hosting_now();

// A person of a told event and the title code the pages name (taken where the event named it, before a later
// effect could change it).
struct role {
    int id;
    int title;
};

// What a step told; event -1 when nothing was.
//   incidents (the code): 0 [guest] or [] with detail the guest's outcome 3, 4 or 5; 1, 2 [A, B]; 3 [A, B] or
//     [A, B, witness]; 4 [G] or [G, witness]; 5 [G] or [G, rival]; 6 [G, newcomer]; 10 [P]
//   step events: 7 [X]; 11 [X] with detail the verse's grade 2 to 6; 8, 9 [winner]; 13 [winner, co-host];
//     12 [child] with detail the object 2 to 7; 14 to 17 [the guest who asks] with detail 0 or 1 the first or
//     second of the guest's lines (15 over-mighty, 16 no action points left, 17 the ruler asked; 14 hostile)
struct step_told {
    int event = -1;
    std::vector<role> persons;
    int detail = 0;
};

// The guests on a step's cards: all of them up to eight, else eight distinct ones drawn.
std::vector<int> step_cards(const std::vector<int>& guests);
// Whether the pending incident (-1 none) is told at this step: from the third, at a draw below 0.3.
bool incident_due(int pending, int step);

// Resolves the incident pending in dns::partyevent, which becomes -1; nothing (event -1, nothing changed) when it
// cannot be told yet: incident 10 with two guests or fewer. Every guest the incident brings forward joins
// dns::partyp. An unknown code is bad data.
step_told tell_incident(int ruler);
// Tries the step events of the banquet's kind in order; at most one starts. action_points: the ruler's, which
// decide whether a date can be accepted.
step_told step_event(int ruler, int action_points);

// The ruler spends time with pid, who asked for a date: loyalty and love, the records, one action point (owed even
// below none; a ruler below none may fall ill). Answers the action points left.
int accept_date(int pid, int ruler, int action_points);
// The ruler declines pid's date: the records and a loss of loyalty.
void decline_date(int pid, int ruler);

// How the ruler's first meeting with a person may end besides the carry-over of a former life and the turn of
// one the ruler saved: no fall-in (a person presented by another), the presented one's fall-in at incident 4
// (records 119 or 118), or the fall-in on leaving (record 110 and flag 3, never over 45).
enum class meeting { presented, incident4, leaving };
void first_meeting(person& x, meeting how);
// On leaving a banquet of kind (none at the court's banquet of the year's end, kind 0) the ruler meets every guest
// not met yet, in the order of dns::partyp.
void meet_guests_on_leaving(int kind);

}  // namespace banquet
