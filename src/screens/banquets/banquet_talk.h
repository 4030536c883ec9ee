#pragma once
// The ordinary talk of a guest at the attended banquet, shown on the guest's card when the banquet step has no
// special line for the guest.
#include <span>
#include <string>

#include "screens/banquets/talk_rows.h"

class person;

namespace root {

// Guest p0's line at the banquet in the state (dns::partycontent, partyevent, partype, partywiner); reads the
// world and changes nothing.
std::string repartytalk(int p0);

}  // namespace root

namespace talk {

// What the banquet talk reads of the guest, the ruler and the banquet, taken once.
struct banquet_guest {
    person& p;
    int ruler;
    int love;            // p's love toward the ruler
    bool loyal;          // p's loyalty toward the ruler is 0 or more
    bool partner;        // p's partner is the ruler
    int kind, host, second, third;  // the banquet content
    int winner;          // dns::partywiner
    int friend_in_incident;  // the first actor of an incident 1 to 4 toward whom p's loyalty is 1 or more, else -1
    int love_second, love_third;  // p's love toward the content's second and third persons
};

std::span<const row<banquet_guest>> banquet_talk_rows();

}  // namespace talk
