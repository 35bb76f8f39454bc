#pragma once
// Seeded chance, injected so tests and runs repeat.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed), seed_(seed) {}
    void Seed(uint64_t s) {
        seed_ = s;
        engine_.seed(s);
    }
    uint64_t seed() const { return seed_; }
    // [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // [min, max]
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& engine() { return engine_; }

    // The current world's chance.
    static Random& Current();

  private:
    std::mt19937_64 engine_;
    uint64_t seed_;
};

}  // namespace engine
