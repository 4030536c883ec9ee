#include "platform/random.h"

#include <random>

namespace platform {
namespace {

class engine_source final : public random_source {
public:
    explicit engine_source(uint64_t seed) : engine_(seed) {}

    float value() override {
        // 24 random bits give every float of [0, 1) on an even grid, never 1.
        return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
    }

    int range(int a, int b) override {
        if (a == b) return a;
        if (a < b) return static_cast<int>(a + static_cast<int64_t>(below(static_cast<uint64_t>(int64_t(b) - a))));
        // a > b: b < n <= a
        return static_cast<int>(a - static_cast<int64_t>(below(static_cast<uint64_t>(int64_t(a) - b))));
    }

    float range_float(float a, float b) override {
        if (a > b) std::swap(a, b);
        // 24 bits over [0, 1] inclusive so both bounds can be drawn.
        const float t = static_cast<float>(engine_() >> 40) * (1.0f / 16777215.0f);
        const float r = a + (b - a) * (t > 1.0f ? 1.0f : t);
        return r > b ? b : r;
    }

    void reseed(uint64_t seed) { engine_.seed(seed); }

private:
    uint64_t below(uint64_t n) {
        std::uniform_int_distribution<uint64_t> dist(0, n - 1);
        return dist(engine_);
    }
    std::mt19937_64 engine_;
};

engine_source& engine() {
    static engine_source source(0x5eedULL);
    return source;
}

std::unique_ptr<random_source>& installed() {
    static std::unique_ptr<random_source> source;
    return source;
}

}  // namespace

random_source& rng() {
    auto& custom = installed();
    if (custom) return *custom;
    return engine();
}

void seed_random(uint64_t seed) {
    installed().reset();
    engine().reseed(seed);
}

void install_random(std::unique_ptr<random_source> source) { installed() = std::move(source); }

}  // namespace platform
