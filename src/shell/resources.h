#pragma once
// The game clock and the treasury, kept in the world's counters.
namespace root {

// The treasury, dns::ints["money"] widened to 64 bits.
long long money();
// Stores value capped at 2,000,000,000 (and at the store's lower limit) and refreshes the treasury display when
// the stored value rose or fell.
void setmoney(long long value);
// The current month of the game clock, 1 to 12 (dns::ints["month"]).
int month();

}  // namespace root
