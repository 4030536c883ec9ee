#pragma once
// The target's side of a loyalty change, shared by the loyalty rules: tag 5 makes a person easy to warm to and
// slow to resent, tag 6 slow to warm to.
#include "platform/scale.h"
#include "world/person.h"

inline int loyalty_toward_factors(const person& target, int add) {
    if (target.tags.contains(5)) add = add >= 1 ? scale_int(add, 1.2f) : scale_int(add, 0.8f);
    if (add > 0 && target.tags.contains(6)) add = scale_int(add, 0.8f);
    return add;
}
