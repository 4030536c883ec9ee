// Stands in until the master rules land: leaves the old master's household and joins id0's.
#include "world/dns.h"

void person::setmaster(int id0) {
    if (id0 == -1) return;
    if (person* old = dns::find_person(master())) old->employee.erase(id());
    master(id0);
    dns::person_at(id0).employee.add(id());
}
