#pragma once
// The one random source of the game. Every draw of a rule is one call here, in the rule's order.
#include <cstdint>
#include <memory>

namespace platform {

class random_source {
public:
    virtual ~random_source() = default;
    // A float in [0, 1).
    virtual float value() = 0;
    // An int in [a, b); with a > b an int n with b < n <= a; with a == b, a.
    virtual int range(int a, int b) = 0;
    // A float between a and b, both included.
    virtual float range_float(float a, float b) = 0;
};

// The source the game draws from: an engine seeded from the system's entropy when the process starts, unless
// seed_random fixed its draws (tests, the autoplay, the benchmarks) or a test installed its own source.
random_source& rng();
void seed_random(uint64_t seed);
// Installs a source (a test double); nullptr restores the seeded engine.
void install_random(std::unique_ptr<random_source> source);

// Short forms used by the rules.
inline float rand01() { return rng().value(); }
inline int rand_range(int a, int b) { return rng().range(a, b); }
inline float rand_between(float a, float b) { return rng().range_float(a, b); }

}  // namespace platform
