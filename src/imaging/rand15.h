// The project's pseudo-random generator: the classic linear congruential sequence with 15-bit
// results (0..32767), so that noise and container head blocks are the same on every platform
// and every run.
#pragma once

#include <cstdint>

class Rand15 {
public:
    static constexpr int kMax = 32767;

    explicit constexpr Rand15(std::uint32_t seed = 1) : state_(seed) {}

    constexpr int Next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }
    constexpr std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_;
};

// The process-wide sequence: seeded with 1 at start-up and never reseeded.
Rand15& SharedRand15();
