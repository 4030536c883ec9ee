// Stands in until the palace rules land: living holders of the consort ranks not holding post 2 or 3.
#include <vector>

#include "world/dns.h"
#include "world/holders.h"

namespace dns {
std::vector<int> getallwife();
}

std::vector<int> dns::getallwife() {
    std::vector<int> out;
    for (int rank : wifepjob)
        if (const auto* holders = pjobp.find(rank))
            for (int id : *holders)
                if (checklive(id) && person_at(id).job() != 2 && person_at(id).job() != 3) out.push_back(id);
    return out;
}
