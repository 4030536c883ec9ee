// Stands in until the office rules land: living, present holders of a department's posts in chart order.
#include "rules/world/offices.h"
#include "world/dns.h"

std::vector<int> dns::getdepart(int jobt) {
    std::vector<int> out;
    if (jobt < 0 || static_cast<size_t>(jobt) >= jobc.size()) return out;
    for (const auto& row : jobc[static_cast<size_t>(jobt)])
        for (int post : row)
            if (const auto* holders = jobp.find(post))
                for (int id : *holders) {
                    const person* p = find_person(id);
                    if (p && p->live() && !p->leave() && !p->flags.contains(73)) out.push_back(id);
                }
    return out;
}
