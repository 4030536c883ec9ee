#pragma once
// What a palace visit leaves besides its encounter (rules/banquets/visits.h): the ruler's child born at the place,
// and the rest the ruler may take at place 0 once a month. The place view shows them (screens/banquets/).
namespace dns {

// The ruler's child of sexcode born to mother at the place: the mother's pregnancy ends, the child is made, listed
// among the living and held back from this month's ageing, and both gain prestige. Answers the child's id.
int visit_birth(int mother, int sexcode);

// Why the ruler cannot rest with these action points: the text key of the refusal ("noneedrest" above 4), null
// when he can.
const char* rest_refusal(int action_points);
// The ruler rests at place 0: no more rest there this month. Answers the action points after it (10 more).
int rest_at_palace(int action_points);

}  // namespace dns
