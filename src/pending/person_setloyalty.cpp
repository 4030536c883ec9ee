// Stands in until the loyalty rules land: stores the shown value (less 30 toward the ruler) and its mirror.
#include "world/dns.h"
#include "world/holders.h"

void person::setloyalty(int id0, int value, bool, bool) {
    person& other = dns::person_at(id0);
    const int v = value - (id0 == dns::kingid() ? 30 : 0);
    loyalty.set(id0, v);
    other.reloyalty.set(id(), v);
}
