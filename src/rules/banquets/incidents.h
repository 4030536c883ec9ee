#pragma once
// A banquet's incident and its contest. Incidents: 1 a match proposed (A, B, perhaps a slighting C), 2 an affair
// found out (A, B, perhaps C), 3 two lovers meeting apart (A, B), 10 the most gifted young guest standing out (P);
// 0 and 4 to 6 belong to the attended banquet. Contests: 8 (kind 4, second skill), 9 (kind 6, first skill),
// 13 (kind 5, first skill, never won by the co-host), 12 (kind 10, the child's object drawn).

namespace dns {

// The contest banquet kind holds: 8, 13, 9 and 12 for kinds 4, 5, 6 and 10; 0 for none.
int contest_of_kind(int kind);

// Sets up incident code (1, 2, 3 or 10; any other does nothing) among dns::partyp: the actors go to
// dns::partype and the code to dns::partyevent. Without its required actors nothing changes. The wedding couple
// of a kind-7 banquet is never A or B.
void creatpartyevent(int code);

// Resolves incident or contest n on the banquet in the state, with its histories and gossip. Incidents answer 0;
// contests 8, 9 and 13 the winner (-1 none; 13 answers the co-host and changes nothing when the co-host is best);
// contest 12 the object number 2 to 7; other numbers 0. dns::partyevent, partype and partyeventh stay as they are.
int partyeventresult(int n);

}  // namespace dns
