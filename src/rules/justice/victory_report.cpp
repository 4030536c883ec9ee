#include "rules/justice/victory_report.h"

#include "world/dns.h"
#include "world/person.h"

namespace dns {

void reportsuc(int pid, int army) {
    person& p = person_at(pid);
    p.pos(0);
    p.addflag(21);
    p.addhistory({345, army, p.rejobint(false), pid});
}

}  // namespace dns
