#pragma once
// Taking a person into the inner palace as a consort of palace rank 6 or 19: one rule decides whether the person
// comes (an outcome code) and carries out the outcomes that take the person in; in the audience the others present
// who love the ruler grow jealous. Taking in costs 2 action points, spent only by the outcomes that take the person
// in. The panel answers with a tip, the audience with the person's line (screens/character/taking_in.cpp).
#include <vector>

namespace actions {

// What takewife answered.
enum takewife_outcome : int {
    takewife_nohp = -5,        // fewer than 2 action points: nothing happened
    takewife_relative = 0,     // comes, to plead for a loyal relative under an open case
    takewife_mighty = 1,       // over-mighty, or of rank 1 to 5
    takewife_with_child = 2,   // carries the ruler's child
    takewife_bound = 3,        // betrothed to another and bound to the betrothed
    takewife_married = 4,      // married to another
    takewife_too_great = 5,    // too influential for rank 6
    takewife_loves = 6,        // loves the ruler
    takewife_loves_other = 7,  // in love with someone else
    takewife_consents = 8,     // consents, parents on record
    takewife_unwilling = 9,    // holds a rank, or own or a parent's loyalty too low
    takewife_cold = 10,        // an attendant whose love is too low
    takewife_attendant = 11,   // an attendant who consents
    takewife_disloyal = 12,    // disloyal
    takewife_orphan = 13,      // consents, no parents on record
};

// The action points a taking-in costs.
inline constexpr int takewife_cost = 2;

// Why the ruler cannot offer a rank now: the text key of the refusal, null when he can.
const char* takewife_refusal(int action_points);
// Whether the outcome took the person into the palace.
bool takes_in(int outcome);
// The ruler offers pid palace rank type (6 or 19); carries out the outcomes that take the person in, paying the
// action points. Needs a ruler.
int takewife(int type, int pid);
// What pid would answer an offer of palace rank type now, with the points to pay for it; nothing changes.
int takewife_answer(int type, int pid);

// A bystander who took the taking-in badly, and the line ("ptalk" + n) its card says.
struct jealous_bystander {
    int id;
    int line;
};
// The others present (besides pid) who love the ruler, or are his partner, resent the new consort: loyalty and love
// toward the ruler fall. Nobody minds when fewer than two are present.
std::vector<jealous_bystander> jealousy(int pid, int ruler, const std::vector<int>& present);

}  // namespace actions
