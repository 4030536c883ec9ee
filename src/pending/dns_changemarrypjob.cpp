// Stands in until the palace rules land: a marriage changes no spouse rank.
#include "rules/world/palace.h"
#include "world/person.h"

void dns::changemarrypjob(person&, person&) {}
