// Stands in until the pregnancy rules land: tag 18, or a pregnancy flag 10 to 19 (with c20 also flag 20).
#include "world/person.h"

bool person::checkpreg(bool c20) const {
    if (tags.contains(18)) return true;
    for (int f = 10; f <= 19; ++f)
        if (flags.contains(f)) return true;
    return c20 && flags.contains(20);
}
