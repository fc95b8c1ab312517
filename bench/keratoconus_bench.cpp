// The four-zone "ZR 4" proposal runs on a click of "KC-Anpassung" or
// "r1, r2, r3 anpassen"; each run walks the model radius up to a few hundred
// sagitta evaluations.
#include <benchmark/benchmark.h>

#include <vector>

#include "corneas.h"
#include "engine/cornea_model.h"
#include "engine/proposal_kc.h"

namespace {

using namespace orva::engine;

constexpr int kCorneas = 300;

// args: keratoconus (0/1), source (0 from the symmetric proposal, 1 from the meridians)
void BM_ProposeFourZoneKC(benchmark::State& state) {
    const bool keratoconus = state.range(0) != 0;
    const int source = static_cast<int>(state.range(1));
    const auto corneas = orva::bench::generateCorneas(kCorneas);
    std::vector<TScrolldaten> start(corneas.size());
    for (std::size_t i = 0; i < corneas.size(); ++i) {
        start[i].epshh = meanEccentricity(corneas[i].cornea);
        start[i].kerazahl = static_cast<std::int32_t>(i % 10);
        start[i].dg = -4;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < corneas.size(); ++i) {
            ToricLensRecord t;
            TScrolldaten s = start[i];
            bool horizontal = false;
            proposeFourZoneKC(corneas[i].cornea, t, s, horizontal, keratoconus, source, 0);
            benchmark::DoNotOptimize(t);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corneas.size()));
}
BENCHMARK(BM_ProposeFourZoneKC)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

void BM_ProposeKeratoconusWithCone(benchmark::State& state) {
    const auto corneas = orva::bench::generateCorneas(kCorneas);
    for (auto _ : state) {
        for (const auto& g : corneas) {
            TScrolldaten s;
            s.dg = 9.2;
            s.epshh = 0.7;
            proposeKeratoconus(true, g.cornea, s, false);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCorneas);
}
BENCHMARK(BM_ProposeKeratoconusWithCone)->Unit(benchmark::kMillisecond);

}  // namespace
