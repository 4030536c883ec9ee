// Stands in until the sibling rules land: the legal children of the father and of the mother, never the ruler.
#include "world/dns.h"
#include "world/holders.h"

ordered_set<int> person::getbros() const {
    ordered_set<int> out;
    for (int parent : {fa(), mo()})
        if (const person* p = dns::find_person(parent))
            for (int c : p->cds)
                if (c != dns::kingid()) out.add(c);
    return out;
}
