// Stands in until the holder queries land: a known person with an id from 1, not departed, without flag 73, alive.
#include "world/dns.h"
#include "world/holders.h"

bool dns::checklive(int id) {
    if (id < 1) return false;
    const person* p = find_person(id);
    return p && !p->leave() && !p->flags.contains(73) && p->live();
}
