// Stands in until the love rules land: the first entry of 70 or more, or -1.
#include "world/person.h"

int person::findlove() {
    for (const auto& [k, v] : love)
        if (v >= 70) return k;
    return -1;
}
