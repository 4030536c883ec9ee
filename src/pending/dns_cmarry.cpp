// Stands in until the world marriage rules land: the two become each other's married partners.
#include "rules/world/marriages.h"
#include "world/dns.h"

void dns::cmarry(int id1, int id2, int) {
    person* a = find_person(id1);
    person* b = find_person(id2);
    if (!a || !b) return;
    a->par(id2);
    b->par(id1);
    a->waitm(0);
    b->waitm(0);
}
