#pragma once
// Palace visits: who is at a palace place, the encounter drawn among them on arrival and its effects on persons.
// The state is the banquet state of dns.h (partyp the persons present, partyevent the encounter code, partype its
// participants) and root::nowpos.
class person;

namespace root {

// Fills dns::partyp for the place root::nowpos: the resident, some of the place's palace ranks (or the resident's
// family), one possible new acquaintance and up to two attendants (office 10, a new one made below
// dns::peoplemax). Only living persons present at court are listed; no repeats, never the ruler.
void cmovep();

}  // namespace root

namespace dns {

// Encounter codes of a visit (dns::partyevent).
enum visit_encounter : int {
    meet_none = -1,
    meet_new = 0,       // a new acquaintance [P]
    meet_spouses = 1,   // one or two of the ruler's spouses [S] or [S, T]
    meet_welcome = 2,   // the resident's welcome [R]
    meet_quarrel = 3,   // two consorts at odds [A, B]
    meet_birth = 4,     // the resident gives birth [M, sexcode]
    meet_strong = 5,    // a strong consort and a weak one [stronger, weaker]
    meet_died = 6,      // the resident died giving birth [M, sexcode]
};

// A man the ruler has not met, 35 or younger, free to marry and able to love the ruler: a new acquaintance.
bool could_meet(person& c, int ruler);
// The resident palace rank of place p (1 to 6), 0 for the others.
int resident_rank(int p);
// Chooses the encounter at place p among dns::partyp: sets dns::partyevent and dns::partype.
int choose_encounter(int p);
// Applies the chosen encounter's effects on the persons (feelings, histories, the birth's sexcode appended to
// partype, the mother's death turning 4 into 6, a staged accusation). Returns the final code.
int apply_encounter();

}  // namespace dns
