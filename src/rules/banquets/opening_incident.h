#pragma once
// The opening of a banquet the ruler attends: its state set, its guests invited and the incident drawn for its kind
// (set up among the guests: dns::partyevent and its actors in dns::partype). Its steps and its leaving are in
// attending.h; the screen opens on it (screens/banquets/attended_banquet.h).
#include <vector>

namespace banquet {

// The incident codes a banquet of each kind may hold, and the chance that a drawn code is held.
const std::vector<int>& incidents_of_kind(int kind);
float incident_chance(int code);

// Opens the banquet of content ([kind, host (-1 the court), persons...]) at place 0 with the ruler attending
// (root::onparty, no step taken yet): the state cleared, the guests invited, the incident drawn for the kind and
// its actors taken out of the guest list.
void open_attended(const std::vector<int>& content);

}  // namespace banquet
