// Stands in until the love rules land: adds to the stored love and its mirror, within 0 to 100.
#include <algorithm>

#include "world/dns.h"

void person::addlove(int id0, int add, bool) {
    person* other = dns::find_person(id0);
    if (!other) return;
    const int v = std::clamp(love.get_or(id0, 0) + add, 0, 100);
    love.set(id0, v);
    other->relove.set(id(), v);
}
