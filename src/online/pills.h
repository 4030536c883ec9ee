#pragma once
// The two pills the account holds and their use on a person. The server counts each use; a pill is applied to the
// world only after the server accepted it, and only then is the use's continuation sent. A use carries its own
// person, pill and continuation from the player's yes to the reply, so a later question cannot change it.
#include <string>

#include "online/balances.h"  // root::drugs, the counts

namespace online {

struct pill_use {
    int id = -1;       // the person the pill is used on
    int type = -1;     // 0 cure, 1 next life
    std::string then;  // the call sent by name once the use is accepted and applied
};

// Sends one use to the server ("useitemv.php", data the pill type, with the wait icon). Its reply is applied to
// this use, whatever is asked in the meantime.
void use_pill(pill_use use);

}  // namespace online

namespace root {

// The server's answer to a use: a JSON object of ints, "c1" the pills of that type left (taken first, whatever
// "c0" says), "c0" 1 when one was used. On 1 the pill is applied, whole or not at all; on anything else the tip
// "helpuseitemverror". A reply that does not read, or a person or face the pill cannot be applied to, is reported
// "usedan_" + reply + "_" + the failure. The game is saved in every outcome; the continuation is sent only after
// an applied use.
void usedan1(const online::pill_use& use, const std::string& text);

}  // namespace root
