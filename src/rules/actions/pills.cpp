#include "rules/actions/pills.h"

#include "rules/actions/thanks.h"
#include "world/person.h"

namespace dns {
namespace {

int thanks_line(person& p, int ruler) {
    if (const int line = mute_or_babbling_line(p, 4); line != -1) return line;
    if (p.mo() == ruler) return 2480;
    if (p.isgson()) return 2481;
    if (p.isggson()) return 2482;
    if (p.age() < 17 || p.job() == 9) return 2483;
    return character_line(p, p.getloyalty(ruler) < 0 ? 2345 : 2349);
}

}  // namespace

int thank_for_cure(person& p, int ruler) {
    const int line = thanks_line(p, ruler);
    p.addlo(ruler, 100, false, true);
    return line;
}

}  // namespace dns
