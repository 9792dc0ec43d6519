// The tests' one source of random numbers: the same sequence on every run,
// so that a failure can be run again.
#pragma once

#include <cstdint>

namespace testing_support {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : state_(seed) {}

    // A number from 0 to n - 1.
    unsigned next(unsigned n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state_ >> 33) % n);
    }

private:
    std::uint64_t state_;
};

}  // namespace testing_support
