// Stands in until the marriage rules land: both sides let go of each other and remember the former partner; no
// regrets, records or fall of ranks.
#include "world/dns.h"

bool person::breakmarry(bool) {
    person* other = dns::find_person(par());
    if (!other || !other->live()) return false;
    didwife.add(other->id());
    other->didwife.add(id());
    par(-1);
    waitm(0);
    if (other->par() == id()) {
        other->par(-1);
        other->waitm(0);
    }
    return true;
}
