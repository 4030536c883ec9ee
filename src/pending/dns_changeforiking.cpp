// Stands in until the palace rules land: the foreign throne stays empty.
#include "rules/world/palace.h"

void dns::changeforiking(int, person*) {}
