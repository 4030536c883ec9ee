// Stands in until the office rules land: the first department whose rows hold the post.
#include "rules/world/offices.h"
#include "world/dns.h"

int dns::getjobt(int job) {
    for (size_t d = 0; d < jobc.size(); ++d)
        for (const auto& row : jobc[d])
            for (int post : row)
                if (post == job) return static_cast<int>(d);
    return -1;
}
