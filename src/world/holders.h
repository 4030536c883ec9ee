#pragma once
// Who holds the ruler's post. The ruler is the first holder of post 1 in the holder index.
#include "world/dns.h"

namespace dns {

// The ruler's id, -1 when post 1 is empty.
inline int kingid() {
    const auto* holders = jobp.find(1);
    return holders ? holders->first_or(-1) : -1;
}

// ---- added for the history texts until the holder queries land (stand-in in src/pending/dns_sex.cpp) ----
// The sex code of person id; 4 when id is not in dns::persons.
int sex(int id);

}  // namespace dns
