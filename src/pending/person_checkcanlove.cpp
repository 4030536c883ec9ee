// Stands in until the love rules land: nobody may love.
#include "world/person.h"

bool person::checkcanlove(int, bool) { return false; }
