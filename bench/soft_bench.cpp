#include <benchmark/benchmark.h>

#include <vector>

#include "engine/proposal_soft.h"

using namespace orva::engine;

namespace {

// A spread of corneas over the radii, irises and eccentricities a practice sees,
// half of them with the eccentricities left to the peripheral radii.
std::vector<TRadSatz> corneas() {
    std::vector<TRadSatz> out;
    for (int i = 0; i < 400; ++i) {
        const double flat = 6.8 + 0.01 * (i % 170);
        const double steep = flat - 0.05 * (i % 9);
        const double iris = 10.0 + 0.05 * (i % 70);
        const double e = -0.3 + 0.01 * (i % 120);
        TRadSatz c{flat, steep, flat + 0.15, steep + 0.12, flat + 0.16, steep + 0.13, iris, -1, 0, -2, -1,
                   e, e, e, e};
        if (i % 2) c[rad::eccA1] = c[rad::eccB1] = c[rad::eccA2] = c[rad::eccB2] = -11;
        out.push_back(c);
    }
    return out;
}

void BM_ProposeSoft(benchmark::State& state) {
    const auto input = corneas();
    TWeidat w;
    for (auto _ : state) {
        for (const auto& c : input) {
            Messages m = proposeSoft(c, w, true, ',');
            benchmark::DoNotOptimize(m);
            benchmark::DoNotOptimize(w);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(input.size()));
}
BENCHMARK(BM_ProposeSoft);

}  // namespace
