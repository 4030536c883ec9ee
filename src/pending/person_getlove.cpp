// Stands in until the love rules land: the stored love, 0 when none.
#include "world/person.h"

int person::getlove(int id0) { return love.get_or(id0, 0); }
