// Stands in until the family-name rules land: faid becomes the legal parent in the slot of its sex code.
#include "world/dns.h"

void person::setfalo(int faid) {
    person& parent = dns::person_at(faid);
    if (parent.sex() == 3)
        fa(faid);
    else
        mo(faid);
    parent.cds.add(id());
}
