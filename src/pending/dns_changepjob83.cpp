// Stands in until the palace rules land: the foreign court's general rank stays empty.
#include "rules/world/palace.h"

void dns::changepjob83(int) {}
