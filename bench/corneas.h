#pragma once
// A fixed, reproducible set of corneas for benchmarks: the same values on
// every machine and every run (own generator, no std distributions).

#include <cstdint>
#include <vector>

#include "engine/records.h"

namespace orva::bench {

struct GeneratedCornea {
    engine::TRadSatz cornea{};
    std::uint8_t axisClass = 0;  // 2 when the flat meridian is nearer vertical
};

// splitmix64: tiny, and the same sequence everywhere.
class CorneaRandom {
public:
    explicit CorneaRandom(std::uint64_t seed) : state_(seed) {}
    double uniform(double lo, double hi) {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }
    // A value on a grid of `step` within [lo, hi].
    double grid(double lo, double hi, double step) {
        const auto n = static_cast<std::int64_t>((hi - lo) / step + 0.5);
        return lo + step * static_cast<double>(static_cast<std::int64_t>(uniform(0, static_cast<double>(n) + 1)));
    }

private:
    std::uint64_t state_;
};

// Corneas as keratometers deliver them: central radii 6.8..8.8 on a 0.01
// grid, toricity up to 1.2 mm, peripheral radii flatter (sometimes steeper),
// eccentricities delivered in about half of the cases, -11 otherwise.
inline std::vector<GeneratedCornea> generateCorneas(int count, std::uint64_t seed = 20261213) {
    CorneaRandom rnd(seed);
    std::vector<GeneratedCornea> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GeneratedCornea g;
        auto& c = g.cornea;
        const double flat = rnd.grid(6.8, 8.8, 0.01);
        const double steep = flat - rnd.grid(0.0, 1.2, 0.01);
        const bool aFlat = rnd.uniform(0, 1) < 0.5;
        c[engine::rad::centralA] = aFlat ? flat : steep;
        c[engine::rad::centralB] = aFlat ? steep : flat;
        for (int k = 0; k < 4; ++k) {
            const double central = c[static_cast<std::size_t>(k % 2)];
            c[static_cast<std::size_t>(engine::rad::periphA1 + k)] = central + rnd.grid(-0.15, 0.6, 0.01);
        }
        c[engine::rad::iris] = rnd.grid(10.8, 12.9, 0.1);
        c[engine::rad::hostValue7] = -1;
        c[engine::rad::flatAxis] = rnd.grid(0, 179, 1);
        c[engine::rad::toricity] = -2;
        c[engine::rad::hostValue10] = -1;
        const bool delivered = rnd.uniform(0, 1) < 0.5;
        for (int k = 0; k < 4; ++k)
            c[static_cast<std::size_t>(engine::rad::eccA1 + k)] = delivered ? rnd.grid(-0.5, 0.95, 0.01) : -11;
        const double axis = c[engine::rad::flatAxis];
        const double folded = axis > 90 ? 180 - axis : axis;
        g.axisClass = folded > 45 ? 2 : 0;
        out.push_back(g);
    }
    return out;
}

}  // namespace orva::bench
