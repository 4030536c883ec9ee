#pragma once
// The game clock and the resources: month, year, treasury, premium currency and the ruler's action points. Every
// subsystem changes them through these setters, which keep the top bar, the season art and the date line in step
// (when the scene is there; rules run by tools and tests have none).
#include <string>

namespace root {

// ---- clock ----
// The current month, 1 to 12 (dns::ints["month"]); 13 passes through for a moment at the turn of the year.
int month();
// Stores the month, puts its season's art on the nine seasonal panels, then refreshes the date line.
void setmonth(int value);
// The game's year from 1 (dns::ints["year"]); the setter refreshes the date line.
int year();
void setyear(int value);
// The date line "top/Image/text0": era, year and month.
void refreshtime();
// The season art of a month: "bg/timebg1" for 2-4, "bg/timebg2" for 5-7, "bg/timebg3" for 8-10, else "bg/timebg0".
const char* season_sprite(int month);

// ---- treasury ----
// The treasury, dns::ints["money"] widened to 64 bits.
long long money();
// Stores value capped at 2,000,000,000 (no floor; the store's own lower limit aside) and, when the stored value
// fell or rose, refreshes the treasury text with type 0 or 1.
void setmoney(long long value);
// The treasury text "top/Image/text3" (af "storage" + amount + af "jin"), then the animation "money" (type 0, a
// fall) or "money1" (type 1, a rise), back to "money0" after a second.
void refreshmoney(int type);
// The treasury text alone, without the change animation (after a language change).
void showmoney();
// The amount as the top bar shows it: millions + af "baiwan" above 10,000,000; ten thousands + af "wan" above
// 100,000; else the figure in full.
std::string money_text(long long n);

// ---- premium currency (held by the server, not saved) ----
inline int _fish = 0;
int fish();
void setfish(int value);
// "top/Image/text4" = af "fish" + " " + fish + af "mei".
void refreshfish();

// ---- action points ----
// The ruler's action points for the month (dns::ints["hp"], no bounds); the setter refreshes the figure.
int hp();
void sethp(int value);
// "top/face/text1" = the action points.
void refreshhp();
// The ruler's monthly allowance: 10, or 15 with tag 0, then cut or raised by tags 1, 2, 13, 14, 15 and 17 in turn.
int getmaxhp();

}  // namespace root
