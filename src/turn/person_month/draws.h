#pragma once
// The draw rules every piece of a person's month shares. Each is one call to the random source, so scripted
// tests and seeded games see the draws in the order the rules make them; mixing two of them up shifts every
// later draw.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/random.h"

namespace person_month {

// A fresh float in [0, 1).
inline float draw() { return platform::rand01(); }

// An event of probability p: a fresh draw below p, the draw widened to double so that a threshold such as 0.3
// keeps its own value instead of the float nearest to it.
inline bool chance(double p) { return static_cast<double>(platform::rand01()) < p; }

// "An integer from a to b": each of a .. b, b included, from one int draw.
inline int int_from(int a, int b) { return platform::rand_range(a, b + 1); }

// "The integer of a float draw from x to y": a float draw with both ends included, truncated toward zero
// (1.0 to 6.99 gives 1 to 6).
inline int int_of_float(float x, float y) { return static_cast<int>(platform::rand_between(x, y)); }

// One entry of a non-empty list, drawn evenly (an index from 0 to size - 1).
inline int pick_one(std::span<const int> from) {
    return from[static_cast<std::size_t>(int_from(0, static_cast<int>(from.size()) - 1))];
}

}  // namespace person_month
