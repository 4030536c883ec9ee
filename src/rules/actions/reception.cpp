/*
 * Writes one identical record into both histories, then warms the sender by a single draw: loyalty
 * for kind 0, love for any other kind. The upper bound of rand_range is left out.
 */
#include "rules/actions/reception.h"

#include <vector>

#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace dns {

void receive_sender(int filer, int kind) {
    person& f = dns::person_at(filer);
    const int king = dns::kingid();
    const std::vector<int> record{60, f.rejobint(false), filer, king};
    f.addhistory(record);
    dns::person_at(king).addhistory(record);
    if (kind == 0)
        f.addlo(king, platform::rand_range(1, 5), false, true);
    else
        f.addlove(king, platform::rand_range(1, f.job() == 9 ? 3 : 10), false);
}

}  // namespace dns
