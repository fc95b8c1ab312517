#include <benchmark/benchmark.h>

#include <vector>

#include "corneas.h"
#include "engine/corneal_profile.h"
#include "engine/cornea_model.h"
#include "engine/tear_layer.h"

using namespace orva::engine;

namespace {

struct Eye {
    TRadSatz cornea;
    SagProfile profile;  // built once, as the hand-over builds it
    LensBackSurface lens;
};

// A ZR4 lens a little flatter than each cornea's flat meridian: four zones
// per semi-meridian, the usual case for the picture.
std::vector<Eye> eyes() {
    std::vector<Eye> out;
    for (const auto& g : orva::bench::generateCorneas(100)) {
        Eye e{g.cornea, modelProfileOf(g.cornea), {}};
        TScrolldaten lens;
        lens.r0 = std::max(g.cornea[rad::centralA], g.cornea[rad::centralB]) + 0.05;
        lens.dg = diameterFromIris(g.cornea[rad::iris]);
        lens.d0 = lens.dg - 1.6;
        lens.d1 = lens.dg - 1.0;
        lens.d2 = lens.dg - 0.5;
        lens.r1 = lens.r0 + 0.4;
        lens.r2 = lens.r0 + 0.9;
        lens.r3 = lens.r0 + 1.8;
        LensSelections sel;
        sel.page = FamilyPage::zr;
        sel.subType = 6;
        e.lens = lensBackSurface(sel, lens, ToricLensRecord{});
        out.push_back(e);
    }
    return out;
}

// One picture: the full polar map (360 x ~100 points) with the meridians.
void BM_TearLayerMap(benchmark::State& state) {
    const auto input = eyes();
    std::size_t i = 0;
    for (auto _ : state) {
        const Eye& e = input[i++ % input.size()];
        TearLayer t = tearLayer(e.cornea, e.profile, ModelFrom{}, e.lens, 0.05, true);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_TearLayerMap)->Unit(benchmark::kMicrosecond);

void BM_LensBackSurface(benchmark::State& state) {
    TScrolldaten lens;
    lens.r0 = 7.8;
    lens.dg = 9.6;
    LensSelections sel;
    sel.page = FamilyPage::kova;
    for (auto _ : state) {
        LensBackSurface s = lensBackSurface(sel, lens, ToricLensRecord{});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LensBackSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
