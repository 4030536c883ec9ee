// Stands in until the pregnancy rules land: tag 18 or flags 10 to 19 (and 20 with c20) mean pregnant.
#include "world/person.h"

bool person::checkpreg(bool c20) const {
    if (tags.contains(18)) return true;
    for (int f = 10; f <= 19; ++f)
        if (flags.contains(f)) return true;
    return c20 && flags.contains(20);
}
