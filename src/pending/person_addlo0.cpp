// Stands in until the loyalty rules land: adds to the stored loyalty and its mirror.
#include "world/dns.h"

void person::addlo0(int id0, int add, bool) {
    person* other = dns::find_person(id0);
    if (!other || id0 == id()) return;
    const int v = loyalty.get_or(id0, 0) + add;
    loyalty.set(id0, v);
    other->reloyalty.set(id(), v);
}
