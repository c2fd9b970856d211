// Currency particles sent to the board's effects: they fly in and out quartically to their
// counter, and the sender's completion (which grants what waits for the particle) runs exactly
// once: on arrival, or at once when the flight cannot start or is cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BoardTestSupport.h"
#include "board/MergeGridVfx.h"
#include "data/ConsumeData.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeGridVfx;
using Pebblefen::Data::ConsumeData;
using namespace Pebblefen::Rewards;

// The members are public because the cuts in CutShort reach them through a FlightCompletion
// reference. Protected access would not allow that, even from a derived class.
class FlightCompletion : public testing::Test {
public:
    FlightCompletion() : w(nullptr, true, true) {}
    void SetUp() override {
        w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        w.Start();
    }
    MergeGridVfx& Vfx() { return *w.game->Resolve<MergeGridVfx>(); }
    ITileParticles& Particles() { return *w.userInterface->Resolve<ITileParticles>(); }
    // Spawns one gem at the start point. The result may be null, so a test that reads the
    // particle's place checks it first.
    Engine::GameObject* Particle() {
        Pebblefen::Data::RewardData gems;
        gems.Type = Pebblefen::Data::RewardType::Currency;
        gems.Currency = Pebblefen::Data::CurrencyType::Gems;
        gems.Value = "1";
        return Particles().Spawn(gems, "", start, 1);
    }
    // Goes through the bus, as a sender would, instead of calling the effects directly. The
    // callback counts, so a completion that is lost shows as 0 and a repeated one as 2.
    void Send(Engine::GameObject* item, float duration = 1) {
        w.global.Bus().Fire(SendCurrencySignal{ConsumeData::ConsumeType::Gem, item, [this] { ++completed; }, duration});
    }
    // An item without a pivot reads as {-1, -1}, which makes the distance checks fail instead of
    // the test crashing on an empty optional.
    Engine::Vec2 At(Engine::GameObject& item) { return ScreenPoints::PivotOf(item).value_or(Engine::Vec2{-1, -1}); }

    BoardWorld w;
    Engine::Vec2 start{270, 700};
    int completed = 0;
};

TEST_F(FlightCompletion, AParticleFliesInOutQuarticToItsCounterThenCompletesOnce) {
    auto* item = Particle();
    ASSERT_NE(item, nullptr);
    const Engine::Vec2 target = Vfx().GetCurrencyDestination(ConsumeData::ConsumeType::Gem);
    // Read before sending, since the expected path is measured from where the particle stood at
    // the start.
    const Engine::Vec2 from = At(*item);
    Send(item);
    w.Frames(1);  // the flight starts on its first step
    double flown = 0;
    // The flight lasts one second, so these times are also fractions of it. In-out quartic gives 8
    // * 0.25^4 = 0.03125 of the way at a quarter, 0.5 at half and 0.96875 at three quarters; a
    // linear flight would pass only the middle check.
    for (double t : {0.25, 0.5, 0.75}) {
        // Advances only by what is missing since the last sample, 0.25 s a turn.
        w.Seconds(t - flown);
        flown = t;
        // The eased point of that moment, give or take two frames (when the flight's clock starts).
        double best = 1e9;
        for (int lag = -2; lag <= 2; ++lag) {
            const double k = Engine::ApplyEase(Engine::Ease::InOutQuart, t - lag * BoardWorld::kFrame);
            const double dx = At(*item).x - (from.x + (target.x - from.x) * k);
            const double dy = At(*item).y - (from.y + (target.y - from.y) * k);
            best = std::min(best, std::hypot(dx, dy));
        }
        EXPECT_LT(best, 1.0) << "at " << t;
    }
    EXPECT_EQ(completed, 0);
    // Takes the clock to about 1.05 s, just past the arrival. The further two seconds below would
    // reveal a second completion.
    w.Seconds(0.3);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(At(*item).x, target.x, 0.5);
    EXPECT_NEAR(At(*item).y, target.y, 0.5);
    w.Seconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Vfx().FlightsInTheAir(), 0u);
}

TEST_F(FlightCompletion, ADurationNeverSetFliesForOneSecond) {
    SendCurrencySignal signal;
    EXPECT_EQ(signal.Duration, 1);
    signal.Item = Particle();
    signal.OnComplete = [this] { ++completed; };
    w.global.Bus().Fire(signal);
    // 0.95 s and then 0.1 s more enclose the one-second arrival from both sides.
    w.Seconds(0.95);
    EXPECT_EQ(completed, 0);
    w.Seconds(0.1);
    EXPECT_EQ(completed, 1);
}

// A flight cut short completes at once (in the next frame), and never again.
struct CutCase {
    const char* name;
    std::function<void(FlightCompletion&, Engine::GameObject&)> cut;
};

class CutShort : public FlightCompletion, public testing::WithParamInterface<CutCase> {
public:
    static void DestroyTheParticle(FlightCompletion& f, Engine::GameObject& item) { f.w.app.runtime.Destroy(item); }
    static void KillEveryTween(FlightCompletion& f, Engine::GameObject&) { f.w.tweener.KillAll(); }
    static void KillTheParticlesTweens(FlightCompletion& f, Engine::GameObject& item) { f.w.tweener.KillTarget(item); }
    // The effects object is still asked for its flights after this, so disposing must leave the
    // count readable and at zero.
    static void DisposeTheEffects(FlightCompletion& f, Engine::GameObject&) { f.Vfx().Dispose(); }
};

TEST_P(CutShort, CompletesOnceAtOnce) {
    auto* item = Particle();
    Send(item);
    // Cuts the flight well before its arrival at one second; the assertion shows that the
    // completion has not run by itself.
    w.Seconds(0.4);
    ASSERT_EQ(completed, 0);
    GetParam().cut(*this, *item);
    w.Frames(2);
    EXPECT_EQ(completed, 1);
    // Runs far past the moment of the normal arrival, when a completion still tied to the cut
    // flight would run a second time.
    w.Seconds(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Vfx().FlightsInTheAir(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutShort,
                         testing::Values(CutCase{"TheParticleIsDestroyed", &CutShort::DestroyTheParticle},
                                         CutCase{"AnUnloadKillsEveryTween", &CutShort::KillEveryTween},
                                         CutCase{"ItsTweensAreKilled", &CutShort::KillTheParticlesTweens},
                                         CutCase{"TheEffectsGoAway", &CutShort::DisposeTheEffects}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FlightCompletion, NothingToFlyCompletesAtOnce) {
    Send(nullptr);
    // No frame has run since the signal was fired, so the completion must have happened inside
    // Fire itself.
    EXPECT_EQ(completed, 1);
    w.Seconds(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(FlightCompletion, ACompletionThatStartsAnotherFlightKeepsBothOnce) {
    auto* first = Particle();
    auto* second = Particle();
    // The first completion sends the second particle while the first flight is still being ended,
    // so the effects must cope with a new flight being added from within a callback.
    w.global.Bus().Fire(SendCurrencySignal{ConsumeData::ConsumeType::Gem, first, [this, second] {
                                               ++completed;
                                               Send(second);
                                           }});
    w.Seconds(0.4);
    w.app.runtime.Destroy(*first);
    w.Frames(2);
    EXPECT_EQ(completed, 1);
    // Exactly one flight is left: the first is gone and the second was not swept away with it.
    EXPECT_EQ(Vfx().FlightsInTheAir(), 1u);
    // Longer than the second flight's one second. The total of 2 is one completion for each
    // particle.
    w.Seconds(1.2);
    EXPECT_EQ(completed, 2);
}

}  // namespace
