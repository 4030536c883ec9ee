// Stands in until the loyalty rules land: the stored value, plus 30 toward the ruler; the ruler holds none.
#include "world/dns.h"
#include "world/holders.h"

int person::getloyalty(int id0) {
    const int king = dns::kingid();
    if (id() == king) return 0;
    return loyalty.get_or(id0, 0) + (id0 == king ? 30 : 0);
}
