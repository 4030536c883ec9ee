// Stands in until the person predicates land: a rebel rank.
#include "world/person.h"

bool person::isrebel() const { return pjob() >= 20 && pjob() <= 23; }
