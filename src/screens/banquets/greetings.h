#pragma once
// The greetings of persons at palace places and the everyday greeting of the face-to-face audience.
#include <span>
#include <string>

#include "screens/banquets/talk_rows.h"

class person;

namespace root {

// The greeting on p0's card at the palace place being visited: the lines of the place's encounter (the code in
// dns::partyevent, its participants in dns::partype) for those who take part in it, else the everyday greeting.
std::string removetalk(int p0);
// The everyday greeting of person p0; istalk: said in an audience, where some persons have lines of their own.
std::string removetalk0(int p0, bool istalk);

}  // namespace root

namespace talk {

// What a greeting reads of the speaker, the ruler and the visit, taken once.
struct greeting {
    person& p;
    int ruler;
    int love;       // p's love toward the ruler
    int loyalty;    // p's loyalty toward the ruler
    bool partner;   // p's partner is the ruler
    int month;
    bool istalk;
    int code;       // the encounter of the place, -1 none
    int p0, p1;     // its first and second participants, -1 none
};

// The two cascades, for the tests and the key check.
std::span<const row<greeting>> place_greeting_rows();
std::span<const row<greeting>> everyday_greeting_rows();

}  // namespace talk
