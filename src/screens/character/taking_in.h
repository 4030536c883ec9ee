#pragma once
// Taking a person into the inner palace as a consort of palace rank 6 or 19: one rule decides whether the person
// comes (an outcome code), the panel answers with a tip and the audience with the person's line, and in the
// audience the others present who love the ruler grow jealous. Taking in costs 2 action points, spent only by the
// outcomes that take the person in. The actions infoact5/6 and act7/8 are declared in panel_actions.h and
// audience_actions.h.
namespace root {

// What root::takewife answered.
enum takewife_outcome : int {
    takewife_nohp = -5,        // fewer than 2 action points (the tip "nohp" was shown)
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

// Whether the outcome took the person into the palace.
bool takes_in(int outcome);
// Offers pid palace rank type (6 or 19); carries out the outcomes that take the person in. Needs a ruler.
int takewife(int type, int pid);
// The panel's answer on infoid: a tip, the panel reopened after a taking-in.
void takewifeinfoact(int type);
// The audience's answer on tofaceid: the person's line, the bystanders' jealousy, the bar rebuilt.
void takewifeact(int type);

}  // namespace root
