#pragma once
// The ruler's choice of a person's mentor (kind 0), two companions (kind 1) or partner (kind 3, and any other
// number): what the change would cost in loyalty, previewed as person::temployalty toward the ruler, and the
// change itself with its records. A partner taken from another breaks that tie; a match who loves the ruler
// schemes.
#include <string>

class person;

namespace dns {

// The persons the chooser holds for the choice, -1 for an empty slot.
struct chosen_ties {
    int mentor = -1;
    int companion0 = -1;
    int companion1 = -1;
    int partner = -1;
};

enum class tie_preview {
    unchanged,  // the choice is what p already has: nothing to ask
    refused,    // the chosen partner refuses the order ("refusepar" after the partner's name)
    previewed,  // the loyalty changes stand in temployalty, to be asked about
};

// Clears every preview, then previews choice kind of p.
tie_preview preview_tie_change(person& p, int kind, const chosen_ties& chosen);

// A partner whose lord is disloyal and who loves p refuses the prince's match, told by a tip; the names are
// taken before anything changes.
struct tie_change {
    bool prince_refuses = false;
    std::string family_name;  // the chosen partner's family name
    std::string name;         // and full name
};

// Clears every preview, then applies choice kind of p: the slots, or the partner with the ties it breaks, the
// betrothal, its records and the schemes of a match who loves the ruler.
tie_change apply_tie_change(person& p, int kind, const chosen_ties& chosen);

}  // namespace dns
