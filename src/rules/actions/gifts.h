#pragma once
// Gifts and rebukes of the ruler. A gift costs 1,000 from the treasury and raises loyalty, more for persons of small
// influence beside the ruler's and twice in the birth month; a rebuke lowers loyalty and prestige and may break a
// betrothal of the person or of one child. Each marks the person for the month (flags 7 and 8). The character
// panel answers with a tip, the audience with the person's line (screens/character/gifts.cpp).
namespace actions {

// The cost of a gift.
inline constexpr int gift_cost = 1000;

// Why a gift cannot be given now: the text key of the refusal, null when it can.
const char* gift_refusal(long long treasury);
// Applies a gift from the ruler to pid: the treasury pays, loyalty and prestige rise, the logs record it. True when
// it fell in pid's birth month.
bool gift(int pid);
// Applies a rebuke of the ruler to pid.
void rebuke(int pid);

// The number of the line ("ptalk" + n) pid answers a gift with, and a rebuke with; drawn for a small child.
int gift_answer(int pid);
int rebuke_answer(int pid);

}  // namespace actions
