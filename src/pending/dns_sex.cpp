// Stands in until the holder queries land: the person's sex code, 4 for an id that is not a person.
#include "world/dns.h"
#include "world/holders.h"

int dns::sex(int id) {
    const person* p = find_person(id);
    return p ? p->sex() : 4;
}
