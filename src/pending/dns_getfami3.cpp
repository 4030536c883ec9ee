// Stands in until the family queries land: self, parents, partner and children.
#include "world/dns.h"
#include "world/kinship.h"

ordered_set<int> dns::getfami3(int pid) {
    ordered_set<int> out;
    const person* p = find_person(pid);
    if (!p) return out;
    for (int id : {p->fa(), p->mo(), pid, p->par()})
        if (id != -1) out.add(id);
    for (int c : p->cds) out.add(c);
    return out;
}
