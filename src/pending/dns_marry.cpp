// Stands in until the world marriage rules land: the wedding is held at once, the two married as passed.
#include "rules/world/marriages.h"

void dns::marry(int id1, int id2, int, bool) { cmarry(id1, id2, 1); }
