// Stands in until the loyalty rules land: the stored loyalty toward id0 changes by add (within -100 to 100),
// mirrored on id0's side; no shares spread and a preview changes nothing.
#include <algorithm>

#include "world/dns.h"

void person::addlo(int id0, int add, bool istemp, bool) {
    person* other = dns::find_person(id0);
    if (istemp || !other || id0 == id()) return;
    const int value = std::clamp(loyalty.get_or(id0, 0) + add, -100, 100);
    loyalty.set(id0, value);
    other->reloyalty.set(id(), value);
}
