// Corneal model and rigid proposals: time per call over a fixed set of corneas.
#include <benchmark/benchmark.h>

#include "corneas.h"
#include "engine/cornea_model.h"
#include "engine/proposal_rigid.h"

namespace {

using namespace orva::engine;

const std::vector<orva::bench::GeneratedCornea>& corneas() {
    static const auto set = orva::bench::generateCorneas(300);
    return set;
}

// Prolate sagitta: the closed cubic.
void BM_ModelSagProlate(benchmark::State& state) {
    const auto& set = corneas();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& c = set[i++ % set.size()].cornea;
        benchmark::DoNotOptimize(modelSag(8.6, 0.55, c[rad::centralA]));
    }
}
BENCHMARK(BM_ModelSagProlate);

// Oblate sagitta: the 0.01 mm integration (about 450 steps at chord 9.6).
void BM_ModelSagOblate(benchmark::State& state) {
    const auto& set = corneas();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& c = set[i++ % set.size()].cornea;
        benchmark::DoNotOptimize(modelSag(9.6, -0.4, c[rad::centralA]));
    }
}
BENCHMARK(BM_ModelSagOblate);

// The inverse search as the proposals use it: from the weighted radius to
// the sagitta of a radius 0.2 mm away (about ten model evaluations).
void BM_RadiusForSag(benchmark::State& state) {
    const auto& set = corneas();
    const double e = state.range(0) / 100.0;
    std::vector<double> targets;
    for (const auto& g : set) targets.push_back(modelSag(8.6, e, g.cornea[rad::centralA] + 0.2));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % set.size();
        benchmark::DoNotOptimize(radiusForSag(set[k].cornea[rad::centralA], 8.6, e, targets[k]));
    }
}
BENCHMARK(BM_RadiusForSag)->Arg(50)->Arg(-30);

void BM_ProposeSpherical(benchmark::State& state) {
    const auto& set = corneas();
    std::size_t i = 0;
    for (auto _ : state) {
        TScrolldaten lens;
        lens.dg = -4;
        int family = FamilyPage::proposalChooses;
        proposeSpherical(set[i++ % set.size()].cornea, lens, SphericalMode::full, false, family);
        benchmark::DoNotOptimize(lens);
        benchmark::DoNotOptimize(family);
    }
}
BENCHMARK(BM_ProposeSpherical);

void BM_ProposeToric(benchmark::State& state) {
    const auto& set = corneas();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& g = set[i++ % set.size()];
        ToricLensRecord lens;
        lens.dg = -3;
        lens.axisClass = g.axisClass;
        int family = FamilyPage::proposalChooses;
        proposeToric(g.cornea, lens, ToricType::full, false, family);
        benchmark::DoNotOptimize(lens);
        benchmark::DoNotOptimize(family);
    }
}
BENCHMARK(BM_ProposeToric);

}  // namespace
