// Stands in until the family-name rules land: the legal father when known, else the legal mother, else -1.
#include "world/dns.h"

int person::getfamifa() const {
    if (dns::find_person(fa())) return fa();
    if (dns::find_person(mo())) return mo();
    return -1;
}
