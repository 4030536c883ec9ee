/*
 * Records the amnesty and clears the punished person's standing, then picks the line of thanks.
 */
#include "rules/actions/amnesty.h"

#include <vector>

#include "rules/actions/thanks.h"
#include "world/person.h"

namespace dns {

void grant_amnesty(person& p, person& ruler) {
    const std::vector<int> record{100, p.rejobint(false), p.id(), ruler.id()};
    p.addhistory(record);
    ruler.addhistory(record);
    // The loyalty gain depends on the old rank, so pjob is cleared only after these tests.
    if (p.pjob() == -2) p.addlo(ruler.id(), 40, false, true);
    if (p.pjob() == -1) p.addlo(ruler.id(), 30, false, true);
    p.pre(p.pre() + 10.0f);
    p.pjob(0);
    p.job(0);
    p.jobl(0);
}

int amnesty_thanks_line(const person& p) {
    if (const int line = mute_or_babbling_line(p, 3); line != -1) return line;
    return character_line(p, 2353);
}

}  // namespace dns
