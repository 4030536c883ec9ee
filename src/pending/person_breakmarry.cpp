// Stands in until the marriage rules land: a marriage ends on both sides, each remembering the other; a pregnant
// person keeps the former partner as the child's other parent.
#include "world/dns.h"

bool person::breakmarry(bool) {
    person* other = dns::find_person(par());
    if (!other || waitm() >= 1) return false;
    didwife.add(other->id());
    other->didwife.add(id());
    if (other->par() == id()) {
        other->par(-1);
        other->waitm(0);
    }
    if (checkpreg(false)) par0(other->id());
    par(-1);
    waitm(0);
    return true;
}
