#pragma once
// An int scaled by a factor: the single-precision product truncated toward zero (-5 x 0.7 = -3).
// Products too large for an int saturate instead of overflowing.
#include <climits>
#include <cmath>

inline int scale_int(int value, float factor) {
    const float product = static_cast<float>(value) * factor;
    if (std::isnan(product)) return 0;
    if (product >= 2147483647.0f) return INT_MAX;
    if (product <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(product);
}

// Halving an int truncates toward zero.
inline int half_int(int value) { return value / 2; }
