// Stands in until the world marriage rules land: the two become each other's betrothed, with the wedding wait.
#include <algorithm>

#include "rules/world/marriages.h"
#include "world/dns.h"

void dns::premarry(int id1, int id2, bool) {
    person& a = person_at(id1);
    person& b = person_at(id2);
    a.par(id2);
    b.par(id1);
    const int younger = std::min(a.age(), b.age());
    const int wait = younger < 18 ? 228 - 12 * younger : 12;
    a.waitm(wait);
    b.waitm(wait);
}
