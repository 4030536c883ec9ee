#include "rules/person/departure.h"

#include "world/dns.h"
#include "world/person.h"

namespace dns {

void depart(person& p) {
    p.leave(true);
    const int post = p.job();
    // The ruler (1) and the dowagers (2, 3) hold standings of the family, not posts anyone is appointed to.
    if (post < 4) return;
    p.job(0);
    if (auto* holders = dns::jobp.find(post)) holders->erase(p.id());
}

}  // namespace dns
