// Costs of the layered avatar portrait over the portrait tests' design (ten categories, 128-pixel
// layer sprites already in memory, the top painted through its tint mask on the CPU):
//   BM_PortraitCold  a player's avatar drawn on a new portrait with the part catalogue built
//                    again and no painted top kept: every layer placed and coloured, the top's
//                    mask composited. Goal: under 2 ms (a friend list opening draws a few).
//   BM_PortraitWarm  the same avatar drawn again on a portrait that showed it: the catalogue and
//                    the painted top are kept. Goal: under 150 us.
#include <benchmark/benchmark.h>

#include "social/PortraitFixture.h"

namespace {

using namespace AvatarTest;

Pebblefen::Data::AvatarState FullAvatar() {
    Pebblefen::Data::AvatarState a;
    a.AvatarPartSelections = {{"body", "body_a"},
                              {"head", "head_1"},
                              {"hair_front", "hair_front_1"},
                              {"eyes", "eyes_1"},
                              {"clothes_top", "clothes_top_tee_body_a"},
                              {"hat_front", "hat_front_crown"},
                              {"glasses", "glasses_round"}};
    a.AvatarColorSelections = {
        {"body", "#E3B48C"}, {"hair_front", "#7A4A24"}, {"clothes_top", "#C8493C"}, {"background", "#A0C8E0"}};
    return a;
}

void BM_PortraitCold(benchmark::State& state) {
    const auto avatar = FullAvatar();
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Portrait>(kDesign, 128);
        state.ResumeTiming();
        p->portrait->RestoreFromSocialProfile(avatar);
        benchmark::DoNotOptimize(p->portrait->GetPartSelections());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PortraitCold)->Unit(benchmark::kMicrosecond);

void BM_PortraitWarm(benchmark::State& state) {
    const auto avatar = FullAvatar();
    Portrait p(kDesign, 128);
    p.portrait->RestoreFromSocialProfile(avatar);
    for (auto _ : state) {
        p.portrait->RestoreFromSocialProfile(avatar);
        benchmark::DoNotOptimize(p.portrait->GetPartSelections());
    }
}
BENCHMARK(BM_PortraitWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
