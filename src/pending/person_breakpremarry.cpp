// Stands in until the marriage rules land: a betrothal ends on both sides, each remembering the other.
#include "world/dns.h"

bool person::breakpremarry(bool) {
    person* other = dns::find_person(par());
    if (!other || waitm() < 1) return false;
    didwife.add(other->id());
    other->didwife.add(id());
    if (other->par() == id()) {
        other->par(-1);
        other->waitm(0);
    }
    par(-1);
    waitm(0);
    return true;
}
