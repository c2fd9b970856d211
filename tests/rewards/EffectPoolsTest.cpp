// The pooled effects: every pool of the table made from its template in its scene's container,
// reused and grown, scaled by the interface camera's zoom when spawned and cleared when taken back
// while playing; looping effects, the task marker's shine and the task and reveal bursts.
#include <gtest/gtest.h>

#include "PopupWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/EffectPools.h"
#include "rewards/IEffectZoom.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/ShineEffectSmall.h"
#include "rewards/UpgradeBurst.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen::Rewards;

// Equal current and default zoom give a factor of 1, so tests that leave this alone see effects at
// their template's scale.
class FakeZoom : public IEffectZoom {
public:
    float current = 9.6f, base = 9.6f;
    float CurrentZoom() const override { return current; }
    float DefaultZoom() const override { return base; }
};

class EffectPoolsTest : public testing::Test {
protected:
    // The zoom and the game scene's pools are bound before the world starts. Both sets of pools
    // live in one container here, so every table entry can be resolved from it.
    void SetUp() override {
        w.global.Bind<IEffectZoom>().FromInstance(zoom);
        // The game scene's pools beside the interface's, over the test's interface scene.
        EffectPools::Bind(w.userInterface, EffectScene::Game);
        EffectPools::BindOwnTypes(w.userInterface);
        w.Start();
    }
    std::shared_ptr<MergeTileEffect::Pool> Pool(const char* id) {
        return w.userInterface.Resolve<MergeTileEffect::Pool>(id);
    }
    // The test keeps its own pointer to the bound instance, so changing current in the middle of a
    // test reaches the next spawn.
    std::shared_ptr<FakeZoom> zoom = std::make_shared<FakeZoom>();
    PopupWorld w;
};

TEST_F(EffectPoolsTest, EveryPoolPlaysACopyOfItsTemplateUnderParticles) {
    for (const EffectPoolEntry& entry : EffectPools::MergeTileEffects) {
        auto pool = Pool(entry.id);
        EXPECT_EQ(pool->NumTotal(), 0u) << entry.id << ": made when first played";
        MergeTileEffect* effect = EffectPools::PlayInWorld(*pool, {1, 2});
        ASSERT_NE(effect, nullptr) << entry.id;
        ASSERT_NE(effect->Owner(), nullptr) << entry.id;
        // The copy carries the entry's address as its name, which shows that the pool used its own
        // template and not a neighbour's.
        EXPECT_EQ(effect->Owner()->Name(), entry.address) << entry.id;
        ASSERT_NE(effect->Owner()->Parent(), nullptr) << entry.id;
        EXPECT_EQ(effect->Owner()->Parent()->Name(), "Particles") << entry.id;
        // Interface effects are canvas graphics, the game scene's world sprites.
        const bool canvas = effect->Owner()->GetTransform().isRect;
        EXPECT_EQ(canvas, entry.scene == EffectScene::Interface) << entry.id;
        if (!canvas) {
            EXPECT_NE(effect->Owner()->GetComponentInChildren<Engine::SpriteRenderer>(true), nullptr) << entry.id;
        }
        // Stop hands the effect back at once, with no time having to pass.
        effect->Stop();
        EXPECT_EQ(pool->NumActive(), 0u) << entry.id;
    }
}

TEST_F(EffectPoolsTest, TheTableKnowsEachIdOnceAndTheCoinSprayByItsOwnTemplate) {
    std::set<std::string> ids;
    // insert reports false for an id already in the set. A repeated id would make a lookup by id
    // ambiguous.
    for (const EffectPoolEntry& entry : EffectPools::MergeTileEffects)
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    const EffectPoolEntry* spray = EffectPools::Find(EffectPools::CoinSpray);
    ASSERT_NE(spray, nullptr);
    // The full address depends on the entry: the spray's lies under Particles, the god ray's under
    // Effects. An unknown id gives null, so a caller must check before dereferencing.
    EXPECT_EQ(EffectPools::TemplateAddress(*spray), "Templates/Particles/EffectCoinSpray");
    EXPECT_EQ(EffectPools::TemplateAddress(*EffectPools::Find(EffectPools::GodRay)), "Templates/Effects/God_ray_01");
    EXPECT_EQ(EffectPools::Find("NoSuchEffect"), nullptr);
}

TEST_F(EffectPoolsTest, AStoppedEffectIsReusedAndABusyPoolGrows) {
    auto pool = Pool(EffectPools::SmallSparkle);
    MergeTileEffect* first = EffectPools::PlayOnCanvas(*pool, {100, 100});
    MergeTileEffect* second = EffectPools::PlayOnCanvas(*pool, {200, 100});
    MergeTileEffect* third = EffectPools::PlayOnCanvas(*pool, {300, 100});
    EXPECT_EQ(pool->NumTotal(), 3u) << "a third while two play";
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    w.Seconds(1);  // each ends by itself
    EXPECT_EQ(pool->NumActive(), 0u);
    EXPECT_EQ(pool->NumInactive(), 3u);
    std::set<MergeTileEffect*> made{first, second, third};
    MergeTileEffect* again = EffectPools::PlayOnCanvas(*pool, {100, 100});
    // Any of the three will do, since the test does not fix the order in which a pool hands out
    // its idle effects.
    EXPECT_TRUE(made.count(again)) << "one of those made before";
    EXPECT_EQ(pool->NumTotal(), 3u);
}

struct ZoomCase {
    float current;
    float expected;  // times the template's scale
};

// The factor is current zoom over default zoom: 4.8 / 9.6 = 0.5 and 19.2 / 9.6 = 2. A current zoom
// of 0 gives 1, as an effect scaled to 0 would be invisible.
TEST_F(EffectPoolsTest, ASpawnedEffectTakesTheInterfaceCamerasZoom) {
    const ZoomCase cases[] = {{9.6f, 1}, {4.8f, 0.5f}, {19.2f, 2}, {0, 1} /* not a size: unscaled */};
    auto pool = Pool(EffectPools::TextParticle);  // not animated: it keeps the scale it was spawned with
    for (const ZoomCase& c : cases) {
        zoom->current = c.current;
        auto effect = pool->Spawn();
        const Engine::Vec2 original = effect->OriginalScale();
        EXPECT_FLOAT_EQ(effect->Owner()->GetTransform().localScale.x, original.x * c.expected) << c.current;
        EXPECT_FLOAT_EQ(effect->SpawnZoom(), c.expected) << c.current;
        // The zoom is read when an effect is spawned, so each round returns its effect before the
        // next zoom is tried. The scale always starts from the original, so factors do not pile up
        // over reuse.
        pool->Despawn(*effect);
    }
    // An animated effect grows between its start and end scales times the zoom.
    zoom->current = 4.8f;
    MergeTileEffect* sparkle = EffectPools::PlayOnCanvas(*Pool(EffectPools::SmallSparkle), {100, 100});
    EXPECT_FLOAT_EQ(sparkle->Owner()->GetTransform().localScale.x, sparkle->StartScale.x * 0.5f);
    // Just before the end the effect is still playing and nearly at its end scale, hence the
    // tolerance below.
    w.Seconds(sparkle->Duration - 0.05);
    EXPECT_NEAR(sparkle->Owner()->GetTransform().localScale.x, sparkle->EndScale.x * 0.5f, 0.05f);
}

TEST_F(EffectPoolsTest, TakenBackWhilePlayingAnEffectIsClearedAtOnce) {
    auto pool = Pool(EffectPools::ShrineClear);
    MergeTileEffect* effect = EffectPools::PlayOnCanvas(*pool, {100, 100});
    w.Seconds(0.1);
    // A copy of the scale in the middle of the animation. If anything still drove the effect after
    // Despawn, the later comparison would differ.
    const Engine::Vec2 scale = effect->Owner()->GetTransform().localScale;
    pool->Despawn(*effect);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->Owner()->ActiveSelf());
    w.Seconds(0.5);
    EXPECT_EQ(effect->Owner()->GetTransform().localScale.x, scale.x) << "nothing animates it any more";
    EXPECT_EQ(pool->NumInactive(), 1u);
    effect->Stop();  // stopping it again does nothing
    EXPECT_EQ(pool->NumInactive(), 1u);
}

TEST_F(EffectPoolsTest, ALoopingEffectPlaysUntilItFinishesTheRoundAfterItStopsEmitting) {
    auto pool = Pool(EffectPools::SunShines);
    MergeTileEffect* rays = EffectPools::PlayInWorld(*pool, {0, 0});
    ASSERT_TRUE(rays->Loop);
    // Three rounds are long enough for an effect that does not loop to have ended.
    w.Seconds(rays->Duration * 3);
    EXPECT_TRUE(rays->IsPlaying());
    rays->StopEmitting();
    EXPECT_TRUE(rays->IsPlaying()) << "the round on the screen finishes";
    // At most one round can be left after StopEmitting, and the extra 0.1 covers the step that
    // notices its end.
    w.Seconds(rays->Duration + 0.1);
    EXPECT_FALSE(rays->IsPlaying());
    EXPECT_EQ(pool->NumActive(), 0u);
}

TEST_F(EffectPoolsTest, TheTaskMarkersShinePlaysWhileOutOfItsPool) {
    auto pool = w.userInterface.Resolve<ShineEffectSmall::Pool>();
    auto shine = pool->Spawn();
    ASSERT_NE(shine->ps.Get(), nullptr);
    EXPECT_TRUE(shine->IsPlaying());
    w.Seconds(5);
    EXPECT_TRUE(shine->IsPlaying()) << "until its owner takes it back";
    pool->Despawn(*shine);
    w.Seconds(2);
    EXPECT_FALSE(shine->IsPlaying());
    auto again = pool->Spawn();
    // Only one shine was ever made, so the pool must give the same object back, playing again
    // although it was stopped before.
    EXPECT_EQ(again, shine);
    EXPECT_TRUE(again->IsPlaying()) << "from the start again";
}

// The pool must start empty: the checks count exactly one active burst and expect the second spawn
// to return the first object. Both burst types go through UpgradeBurst::Spawn, whichever pool is
// passed.
template <class Burst>
void BurstReturnsToItsPool(PopupWorld& w, Di::MemoryPool<Burst>& pool, const char* what) {
    Burst* burst = UpgradeBurst::Spawn(pool, {3, 4});
    ASSERT_NE(burst, nullptr) << what;
    EXPECT_TRUE(burst->IsActive()) << what;
    EXPECT_EQ(pool.NumActive(), 1u) << what;
    // Its particle system ends by itself: back to the pool.
    w.Seconds(2);
    EXPECT_FALSE(burst->IsActive()) << what;
    EXPECT_EQ(pool.NumActive(), 0u) << what;
    // Stopped while it plays: back at once, once.
    Burst* second = UpgradeBurst::Spawn(pool, {3, 4});
    EXPECT_EQ(second, burst) << what;
    second->Stop();
    EXPECT_EQ(pool.NumActive(), 0u) << what;
    // A second Stop must not return the burst again. If it did, the pool would list one object
    // twice and could hand it to two users.
    second->Stop();
    EXPECT_EQ(pool.NumInactive(), 1u) << what;
}

// Each type resolves its own pool, so the counts of one run do not disturb the other's.
TEST_F(EffectPoolsTest, TheTaskAndRevealBurstsReturnToTheirOwnPools) {
    BurstReturnsToItsPool(w, *w.userInterface.Resolve<UpgradeBurst::Pool>(), "upgrade burst");
    BurstReturnsToItsPool(w, *w.userInterface.Resolve<ParticleRevealIsland::Pool>(), "island reveal");
}

}  // namespace
