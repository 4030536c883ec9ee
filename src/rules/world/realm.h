#pragma once
// Kingdoms, armies and war; provinces, tax and decrees. Troops, populations and decree states are counters and
// flags of the keyed stores; none of the province and decree formulas changes any state.
#include <string>
#include <vector>

#include "world/textsegments.h"

namespace dns {

// ---- kingdoms, armies and war (rules/world/war.cpp) ----

int getkingdompow(int num);            // strength of foreign kingdom num
int getarmypow(int num);               // strength of the realm's army num with its troops
int getarmypowadd(int army, int add);  // strength army would have with add troops
int getrarmypow(int num);              // strength of rebel army num; a leaderless one is stood down
int powtoarmynum(int army, int pow);   // troops that strength pow represents for army
int getkingdomlo(int num);             // loyalty toward the ruler of kingdom num's ruler, 0 without one
int getarmylo(int num);                // loyalty toward the ruler of army num's commander, 0 without one
// A battle of side 0 (with an ally of strength fpow, 0 for none) against side 1; the names are the troop counters.
// Answers [loss of side 1, loss of side 0].
std::vector<int> cwar(int pow0, int pow1, int fpow, const std::string& p0name, const std::string& p1name,
                      const std::string& fname);

// ---- provinces and decrees (rules/world/provinces.cpp) ----

int getprovmoney(int num);                          // yearly tax of province num
int getpropeo(int num);                             // population of province num as the court sees it
int getpropeoadd(int num);                          // monthly population change of province num
int getpromoney(const std::vector<int>& content);   // one-time price of a decree
int dearer(int jobt, float amount);                  // amount scaled by (2 - cooperation of department jobt)
int getarmycostadd(int add);                        // yearly upkeep of add soldiers
// Months decree kind takes to complete: its base time, longer the less efficient its department (8 the works, 9
// the foreign office); 0 for kinds without one.
int promonths(int kind);
int getpromoneyyear(const std::vector<int>& content);  // yearly upkeep of a decree, 0 without
std::string getprotime(int time);                   // text of a decree's remaining time
std::string getprocontent(const std::vector<int>& content);  // one-line description of a decree
maybe_segments repros(int type, int c0, int c1);    // a decree's pieces for the history texts

}  // namespace dns
