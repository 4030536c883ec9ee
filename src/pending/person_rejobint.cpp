// Stands in until the title rules land: the office held, else the palace rank as 10000 + rank, else 0.
#include "world/person.h"

int person::rejobint(bool) const {
    if (job() != 0) return job();
    if (pjob() != 0) return 10000 + pjob();
    return 0;
}
