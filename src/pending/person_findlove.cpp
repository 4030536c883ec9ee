// Stands in until the love rules land: the living person loved most, when that love is 70 or more, else -1.
#include "world/dns.h"
#include "world/holders.h"

int person::findlove() {
    int best = -1;
    int best_love = 0;
    for (const auto& [id0, value] : love)
        if (value > best_love && dns::checklive(id0)) {
            best = id0;
            best_love = value;
        }
    return best_love >= 70 ? best : -1;
}
