#pragma once
// The names the turn answers by (dialog answers, the save's resume point, the next-month question).
namespace root {

// Registers every name of the turn engine with the name dispatch; the start-up calls it once.
void register_turn_calls();

}  // namespace root
