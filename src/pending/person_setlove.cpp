// Stands in until the love rules land: writes love and its mirror, unclamped; the ruler holds none.
#include "world/dns.h"
#include "world/holders.h"

void person::setlove(int id0, int value) {
    if (id() == dns::kingid()) return;
    person& other = dns::person_at(id0);
    love.set(id0, value);
    other.relove.set(id(), value);
}
