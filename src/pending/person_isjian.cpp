// Stands in until the person predicates land: a servant post of a master.
#include "world/person.h"

bool person::isjian() const { return job() >= 6 && job() <= 8; }
