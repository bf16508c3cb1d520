// engine/app/random.h: the runtime's seeded random source, so a whole run can be repeated. The generator's
// sequence is fixed by the C++ standard, but its distributions are not, so the numbers are drawn from it
// here: a `--seed` replays the same on every compiler and standard library.
#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // An integer in [lo, hi], both included, every value equally likely.
    int integer(int lo, int hi) {
        if (hi < lo) return lo;
        const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        // Draws past the last whole multiple of `range` would favour the low values; they are drawn again.
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
        std::uint64_t draw = gen_();
        while (draw >= limit) draw = gen_();
        return static_cast<int>(lo + static_cast<std::int64_t>(draw % range));
    }
    // A fraction in [0, 1): the draw's top 53 bits, all a double holds.
    double fraction() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }
    // A number in [lo, hi).
    double between(double lo, double hi) { return lo + (hi - lo) * fraction(); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
