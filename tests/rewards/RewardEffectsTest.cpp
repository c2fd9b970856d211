// The reward effects over the interface: where each reward flies, the floating text, the coin
// spray and the flying sprites of the sprite command, with their pools.
#include <gtest/gtest.h>

#include <cmath>

#include "PopupWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/CoinSpray.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "rewards/SpawnTileParticleCommand.h"
#include "rewards/TileParticle.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen;
using namespace Pebblefen::Rewards;

class Effects : public testing::Test {
protected:
    void SetUp() override { w.Start(); }
    RewardVfx& Vfx() { return *w.userInterface.Resolve<RewardVfx>(); }
    PopupWorld w;
};

// The currency matters only where the type is Currency; the other rows pass None. The label in
// what tells which row failed, since all rows run in one test.
struct DestinationCase {
    const char* what;
    Data::RewardType type;
    Data::CurrencyType currency;
    Engine::Vec2 expected;
};

// The type alone does not decide the place. Gems and coins each have their own, maps go to the bar
// and pass points to the inventory, though all four are Currency rewards.
TEST_F(Effects, EveryRewardFliesToItsPlaceOnTheHud) {
    const DestinationCase cases[] = {
        {"gems", Data::RewardType::Currency, Data::CurrencyType::Gems, FixedTargets::Gems},
        {"coins", Data::RewardType::Currency, Data::CurrencyType::Coins, FixedTargets::Coins},
        {"maps", Data::RewardType::Currency, Data::CurrencyType::Maps, FixedTargets::Bar},
        {"pass points", Data::RewardType::Currency, Data::CurrencyType::PassPoints, FixedTargets::Inventory},
        {"gold", Data::RewardType::Gold, Data::CurrencyType::None, FixedTargets::Inventory},
        {"an item", Data::RewardType::Tile, Data::CurrencyType::None, FixedTargets::Inventory},
        {"experience", Data::RewardType::Xp, Data::CurrencyType::None, FixedTargets::Inventory},
        {"a shard", Data::RewardType::CollectionShard, Data::CurrencyType::None, FixedTargets::Collections},
        {"a cosmetic", Data::RewardType::Cosmetic, Data::CurrencyType::None, FixedTargets::Level},
    };
    for (const auto& c : cases) {
        Data::RewardData reward;
        reward.Type = c.type;
        reward.Currency = c.currency;
        const Engine::Vec2 at = Vfx().GetRewardDestination(reward);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}

// Follows one text through its life with the pool's active count: 1 once it is spawned, 0 after it
// has faded.
TEST_F(Effects, AFloatingTextRisesFadesAndGoesBackToItsPool) {
    auto pool = w.userInterface.Resolve<MergeTileEffect::Pool>(RewardVfx::TextEffect);
    Vfx().SpawnTextEffect("+5", {200, 500}, 0, 0.5f, 0.75f, 1, 1);
    ASSERT_EQ(pool->NumActive(), 1u);
    MergeTileEffect* effect = nullptr;
    // Other effects share this component type, so the text is picked out by being in play and by
    // its owner's name.
    for (auto* e : w.scene->FindObjectsOfType<MergeTileEffect>(false))
        if (e->IsPlaying() && e->Owner()->Name() == "TextParticle") effect = e;
    ASSERT_NE(effect, nullptr);
    auto* label = effect->Owner()->GetComponent<Engine::Text>();
    EXPECT_EQ(label->text, "+5");
    // Half a second in, the text is still on its way, so position, colour and scale can all be
    // caught between their end values.
    w.Seconds(0.5);
    const auto halfway = ScreenPoints::PivotOf(*effect->Owner());
    ASSERT_TRUE(halfway);
    // Screen y grows downwards: a text that started at 500 and rises has a smaller y, but it has
    // not yet climbed a full unit.
    EXPECT_LT(halfway->y, 500) << "rising";
    EXPECT_GT(halfway->y, 500 - Vfx().UnitPixels());
    EXPECT_LT(label->color.a, 1.0f);
    EXPECT_GT(effect->Owner()->GetTransform().localScale.x, 0.5f);
    // 1.1 seconds in all. The effect is back in its pool by then, so only the pool is asked and
    // the pointer is not used again.
    w.Seconds(0.6);
    EXPECT_EQ(pool->NumActive(), 0u);
}

// A count of 0 is a valid request: it still returns an effect that plays to its end and shows no
// coins.
TEST_F(Effects, ACoinSprayIsOneBurstOfAnyCountAndOfNoneAtAll) {
    auto* effect = Vfx().PlayCoinBurst({270, 480}, 0, "");
    ASSERT_NE(effect, nullptr);
    auto* spray = effect->Owner()->GetComponent<CoinSpray>();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->Count(), 0);
    // The empty spray has to finish before the next one is asked for; otherwise the pool would
    // need a second instance and the total at the end would not be 1.
    w.Seconds(1);
    EXPECT_FALSE(effect->IsPlaying());

    auto* burst = Vfx().PlayCoinBurst({270, 480}, 25, "Atlas/Icons/Gems");
    auto* coins = burst->Owner()->GetComponent<CoinSpray>();
    EXPECT_EQ(coins->Count(), 25);
    w.Seconds(0.3);
    // Indices 0 and 24 are the two ends of a burst of 25. Their offsets have opposite signs in x,
    // so the coins spread to both sides of the starting point.
    const Engine::Vec2 first = coins->CoinOffset(0), last = coins->CoinOffset(24);
    EXPECT_GT(first.x, 0) << "thrown out in a fan, from one side";
    EXPECT_LT(last.x, 0) << "to the other";
    // Both sprays came from the same instance, since the total counts free and active ones
    // together.
    EXPECT_EQ(w.userInterface.Resolve<MergeTileEffect::Pool>(RewardVfx::CoinSprayEffect)->NumTotal(), 1u);
}

TEST_F(Effects, AFlyingSpriteStartsAtTwiceItsSizeAndArrivesAtHalfThenGoesBack) {
    auto pool = w.userInterface.Resolve<TileParticle::Pool>();
    // Taken before the flight and compared after it: the sprite must come from those already
    // waiting and go back among them, so the pool neither grows nor shrinks.
    const std::size_t ready = pool->NumInactive();
    bool arrived = false;
    Engine::Vec2 where;
    float scale = 0;
    TileParticle* flying = nullptr;
    // Position and scale are read inside the arrival callback, because afterwards the sprite is
    // back in the pool and can no longer be found in flight.
    w.global.Bus().Fire(SpawnTileParticleCommand::InvokeSignal{
        "Atlas/Icons/Coins", {100, 200}, {300, 400}, [&] {
            // Set before the search, so an arrival is noted even if no sprite is found; the
            // position check then fails by itself.
            arrived = true;
            for (auto* p : w.scene->FindObjectsOfType<TileParticle>(false)) flying = p;
            if (flying) {
                where = ScreenPoints::PivotOf(*flying->Owner()).value_or(Engine::Vec2{});
                scale = flying->Owner()->GetTransform().localScale.x;
            }
        }});
    ASSERT_EQ(pool->NumActive(), 1u);
    auto particles = w.scene->FindObjectsOfType<TileParticle>(false);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->Owner()->GetTransform().localScale.x, 2.0f);
    // Together with the next step this brackets the flight time: not there after 0.9 seconds,
    // there by 1.1.
    w.Seconds(0.9);
    EXPECT_FALSE(arrived);
    w.Seconds(0.2);
    ASSERT_TRUE(arrived);
    // The sprite moves in frame steps, so the end point and the scale are compared with a small
    // tolerance instead of exactly.
    EXPECT_NEAR(where.x, 300, 1);
    EXPECT_NEAR(where.y, 400, 1);
    EXPECT_NEAR(scale, 0.5f, 0.01f);
    EXPECT_EQ(pool->NumActive(), 0u);
    EXPECT_EQ(pool->NumInactive(), ready);
}

}  // namespace
