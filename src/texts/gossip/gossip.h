#pragma once
// What a person tells the ruler in an audience about one piece of gossip.
#include <vector>

#include "world/textsegments.h"

class gossip {
public:
    // The words of teller id about record list, as dns::gossips holds it (lifetime, type, A, B, C, ...).
    // Nothing for a type without a wording; nothing, after the log lines "!!!!", the fault and every element of
    // the record, when the teller, a needed person, element or key is missing. Reading love may clamp the
    // teller's stored love toward a person of the record, as person::getlove does.
    static maybe_segments re(int id, const std::vector<int>& list);
};
