// Stands in until the sibling kin codes land: no kin code.
#include "world/person.h"

int person::resisterrela(int) { return 0; }
