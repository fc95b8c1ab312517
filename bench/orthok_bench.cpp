/*
 * Times the ortho-k path over 300 corneas built from a fixed arithmetic grid: building the corneal
 * sag profile, the spherical design and the toric design. fittings() builds each cornea's profile
 * once, outside the timing, so the design benchmarks time only the design calls. The toric
 * benchmark first runs the spherical design untimed and then starts each toric call from a copy of
 * that result.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/corneal_profile.h"
#include "engine/orthok_design.h"

using namespace orva::engine;

namespace {

// A spread of corneas over radii, toricities, irises and eccentricities,
// oblate and prolate, half with the eccentricities left to the peripheral radii.
std::vector<TRadSatz> corneas() {
    // Built from i alone, so every run sees the same 300 corneas: i = 7 gives flat 6.97, steep
    // 6.27, iris 10.35 and e -0.43.
    std::vector<TRadSatz> out;
    for (int i = 0; i < 300; ++i) {
        // i % 180 keeps flat in 6.9..8.69; i % 8 makes the toricity 0 to 0.7 mm.
        const double flat = 6.9 + 0.01 * (i % 180);
        const double steep = flat - 0.1 * (i % 8);
        const double iris = 10.0 + 0.05 * (i % 70);
        const double e = -0.5 + 0.01 * (i % 140);
        TRadSatz c{flat, steep, flat + 0.15, steep + 0.12, flat + 0.16, steep + 0.13, iris, -1, double(i % 180), -2, -1,
                   e, e, e, e};
        // Odd i sets all four eccentricities to -11, leaving them to the peripheral radii.
        if (i % 2) c[rad::eccA1] = c[rad::eccB1] = c[rad::eccA2] = c[rad::eccB2] = -11;
        out.push_back(c);
    }
    return out;
}

// A cornea paired with its model profile, precomputed once in fittings().
struct Fitting {
    TRadSatz cornea;
    SagProfile profile;
};

std::vector<Fitting> fittings() {
    std::vector<Fitting> out;
    for (const auto& c : corneas()) {
        Fitting f{c, {}};
        // The first argument is true when the flat axis is not horizontal.
        buildModelProfile(!flatAxisHorizontal(c[rad::flatAxis]), scleralDataFromModel(c, "", ""), f.profile);
        out.push_back(f);
    }
    return out;
}

// Overwrites one profile for each cornea; the counter counts corneas, not iterations.
void BM_BuildModelProfile(benchmark::State& state) {
    const auto input = corneas();
    SagProfile p{};
    for (auto _ : state) {
        for (const auto& c : input) {
            buildModelProfile(!flatAxisHorizontal(c[rad::flatAxis]), scleralDataFromModel(c, "", ""), p);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(input.size()));
}
BENCHMARK(BM_BuildModelProfile);

void BM_OrthoKDesign(benchmark::State& state) {
    const auto input = fittings();
    for (auto _ : state) {
        for (const auto& f : input) {
            TScrolldaten lens;
            lens.dpt = -2.5;
            lens.eps = -1;
            // range(0) is the argument named asphericPeriphery and is passed on as a flag.
            Messages m = orthoKDesign(f.cornea, lens, true, f.profile, false, state.range(0) != 0, false);
            benchmark::DoNotOptimize(m);
            benchmark::DoNotOptimize(lens);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(input.size()));
}
BENCHMARK(BM_OrthoKDesign)->Arg(0)->Arg(1)->ArgName("asphericPeriphery");

void BM_OrthoKToricDesign(benchmark::State& state) {
    auto input = fittings();
    // The toric design starts from the lens the spherical design proposed.
    std::vector<TScrolldaten> lenses;
    // Untimed: the spherical design for each fitting, kept as the toric start.
    for (const auto& f : input) {
        TScrolldaten lens;
        lens.dpt = -2.5;
        lens.eps = -1;
        orthoKDesign(f.cornea, lens, true, f.profile, false, true, false);
        lenses.push_back(lens);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < input.size(); ++i) {
            // Copied each time, so every toric call starts from the same spherical lens.
            TScrolldaten lens = lenses[i];
            ToricLensRecord toric;
            toric.eps3 = -1;
            // Reset before each call.
            int ovalCode = -1;
            Messages m = orthoKToricDesign(input[i].cornea, lens, toric, false, input[i].profile, ovalCode, false,
                                           true, false, false);
            benchmark::DoNotOptimize(m);
            benchmark::DoNotOptimize(toric);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(input.size()));
}
BENCHMARK(BM_OrthoKToricDesign);

}  // namespace
