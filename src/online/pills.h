#pragma once
// The two pills the account holds and their use on a person. The server counts each use; a pill is applied to the
// world only after the server accepted it, and only then is the use's continuation sent. A use carries its own
// person, pill and continuation from the player's yes to the reply, so a later question cannot change it.
#include <array>
#include <string>

namespace root {

// The counts of pill 0 (cure) and pill 1 (next life) held by the account, as the server last told them.
inline std::array<int, 2> drugs{0, 0};

}  // namespace root

namespace online {

struct pill_use {
    int id = -1;       // the person the pill is used on
    int type = -1;     // 0 cure, 1 next life
    std::string then;  // the call sent by name once the use is accepted and applied
};

// Sends one use to the server. Until the shop's pills are built it is only recorded (screen_calls "usedan0",
// ints {id, type}, texts {then}) and nothing is applied or sent on.
void use_pill(pill_use use);

}  // namespace online
