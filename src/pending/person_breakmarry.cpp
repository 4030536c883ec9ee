// Stands in until the marriage rules land: the two part (each a former partner of the other), no regret.
#include "world/dns.h"

bool person::breakmarry(bool) {
    person* other = dns::find_person(par());
    if (!other) {
        par(-1);
        waitm(0);
        return false;
    }
    if (!other->live()) return false;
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
