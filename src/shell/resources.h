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
// Stores the month and refreshes the season art and the date line.
void setmonth(int value);
// The ruler's action points for the month (dns::ints["hp"]) and the monthly allowance.
int hp();
void sethp(int value);
int getmaxhp();

}  // namespace root
