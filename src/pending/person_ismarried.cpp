// Stands in until the marriage rules land: posts 2 and 3 are married; otherwise a living partner, counted while
// betrothed only with withpre.
#include "world/dns.h"
#include "world/holders.h"

bool person::ismarried(bool withpre) const {
    if (job() == 2 || job() == 3) return true;
    if (waitm() < 1 || withpre) return dns::checklive(par());
    return false;
}
