#pragma once
// Gifts and rebukes of the ruler, from the character panel (answered with a tip) and in the audience (answered with
// a line of the person). A gift costs 1,000 from the treasury and raises loyalty, more for persons of small
// influence beside the ruler's and twice in the birth month; a rebuke lowers loyalty and prestige and may break a
// betrothal of the person or of one child. Each marks the person for the month (flags 7 and 8).
namespace root {

// The cost of a gift; the callers test the treasury.
inline constexpr int gift_cost = 1000;

// Applies a gift to pid: the treasury pays, loyalty and prestige rise, the logs record it.
void gift(int pid);
// Applies a rebuke to pid.
void rebuke(int pid);

}  // namespace root
