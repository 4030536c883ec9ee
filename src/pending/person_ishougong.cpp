// Stands in until the person predicates land: posts 2 and 3, or a rank of the inner palace.
#include <algorithm>

#include "world/dns.h"

bool person::ishougong() const {
    return job() == 2 || job() == 3 ||
           std::find(dns::hougongpjob.begin(), dns::hougongpjob.end(), pjob()) != dns::hougongpjob.end();
}
