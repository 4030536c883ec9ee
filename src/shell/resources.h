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
// Stores the month (13 passes through for a moment at the turn of the year) and refreshes the date line.
void setmonth(int value);
// The game's year, from 1 (dns::ints["year"]); the setter refreshes the date line.
int year();
void setyear(int value);
// The ruler's action points for the month (dns::ints["hp"], no bounds); the setter refreshes the figure.
int hp();
void sethp(int value);
// The ruler's monthly allowance of action points: 10, or 15 with tag 0, cut by the ruler's ailments.
int getmaxhp();

}  // namespace root
