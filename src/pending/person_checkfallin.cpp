// Stands in until the love rules land: nobody falls in love.
#include "world/person.h"

bool person::checkfallin(int, bool) { return false; }
