#include "platform/random.h"

#include <random>

#include "platform/guid.h"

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

// 64 bits from the system's secure source; std::random_device where that cannot be read.
uint64_t entropy_seed() {
    try {
        std::uint8_t bytes[8];
        secure_random_bytes(bytes, sizeof bytes);
        uint64_t seed = 0;
        for (const std::uint8_t b : bytes) seed = seed << 8 | b;
        return seed;
    } catch (const std::exception&) {
        std::random_device device;
        return static_cast<uint64_t>(device()) << 32 | device();
    }
}

// Every run draws afresh unless something seeds the engine: two installs, two new games, two requests' cache
// busters never repeat each other. Tests, the autoplay and the benchmarks seed their own.
engine_source& engine() {
    static engine_source source(entropy_seed());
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
