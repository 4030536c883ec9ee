#pragma once
// What the justice rules ask of the parties to a charge: whether its kind is grave, a party's title as the
// records carry it, and whether an accuser serves in the accusing department's lower posts.
#include <algorithm>

#include "world/dns.h"
#include "world/person.h"

namespace dns {

// Grave kinds of applytype 0 (dns::hls) and of applytype 1 (dns::hls1).
inline bool grave_kind(int category, int kind) {
    if (category == 0) return std::find(hls.begin(), hls.end(), kind) != hls.end();
    return std::find(hls1.begin(), hls1.end(), kind) != hls1.end();
}

// The titlecode a record carries before a person's id; 0 for nobody.
inline int title_of(int id) {
    const person* q = find_person(id);
    return q ? q->rejobint(false) : 0;
}

// Posts 133 to 137 of the accusing department: their holders gain and lose less by a charge.
inline bool accusing_officer(const person& p) { return p.job() >= 133 && p.job() <= 137; }

}  // namespace dns
