// The world's effects: slime drops that go back to their pool once their particles have died, and
// the full-screen task reveal on the game clock (a second signal starts a second sequence).
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/EffectPools.h"
#include "rewards/IEffectZoom.h"
#include "rewards/MergeTileEffect.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/camera/UICamera.h"
#include "world/effects/SlimeParticle.h"
#include "world/effects/Sparkles.h"
#include "world/effects/SunShine.h"
#include "world/effects/TaskRevealEffect.h"

namespace {

using Pebblefen::Rewards::MergeTileEffect;
using Pebblefen::World::SlimeParticle;
using Pebblefen::World::Sparkles;
using Pebblefen::World::SunShine;
using Pebblefen::World::TaskRevealEffect;
using TestSupport::Lend;

// Each test plays one effect on a small scene built from this YAML and checks its state after a
// counted stretch of game time. The fixture loads the scene, binds the pool and the two factories
// to a container and starts it; the tests then resolve an effect or fire a signal and step the
// runtime themselves. Time moves only through the fixture's stepping helper, so the results do not
// depend on how fast the machine runs. The object paths used by the tests must match the names
// given here.
const char* kScene = R"(
scene: GameStart
objects:
  - name: Particles
  - name: Reveal
    components:
      - {type: TaskRevealEffect, DustClouds: Reveal/Dust, UpgradeBurst: Reveal/Burst, Sparkle: Reveal/Sparkle,
         Background: Reveal/Background}
    children:
      - name: Background
        components: [{type: CanvasGroup, alpha: 0}]
      - name: Dust
        active: false
      - name: Burst
        active: false
        components: [{type: MergeTileEffect, Duration: 0.4}]
      - name: Sparkle
        active: false
        components: [{type: MergeTileEffect, Duration: 0.4}]
)";

constexpr double kFrame = 1.0 / 60;

class WorldEffectsTest : public testing::Test {
protected:
    // The scene is loaded before the container receives it, and the template source is set before
    // the container starts, because the start already fills the slime pool from its template.
    // Bindings and the declared signal also come before the start.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml", address);
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.DeclareSignal<TaskRevealEffect::PlaySignal>();
        const auto& slime = Pebblefen::Rewards::EffectPools::SlimeParticlePool;
        container.BindMemoryPool<SlimeParticle>()
            .WithInitialSize(slime.initialSize)
            .FromCopyOf(Pebblefen::Rewards::EffectPools::TemplateAddress(slime), "Particles");
        container.BindFactory<Sparkles>().FromCopyOf(Sparkles::Template, "Particles");
        container.BindFactory<SunShine>().FromCopyOf(SunShine::Template, "Particles");
        container.Start();
        Seconds(kFrame);  // the scene's components start
    }
    // The quiet setting is not part of the fixture object, so it has to be switched back by hand
    // or it would carry over into the tests that follow.
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Rounds to the nearest whole frame, which absorbs floating-point error: 0.25 s gives 15.5
    // before the cast and so 15 frames. A span under half a frame runs nothing.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) runtime.RunFrame(kFrame);
    }
    // The path must exist in the scene, as the result is dereferenced unchecked. Inactive objects
    // are found too; the reveal tests read the dust clouds this way after they are switched off.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    TaskRevealEffect& Reveal() { return *Obj("Reveal").GetComponent<TaskRevealEffect>(); }
    float BackgroundAlpha() { return Obj("Reveal/Background").GetComponent<Engine::CanvasGroup>()->alpha; }
    bool Playing(const char* path) { return Obj(path).GetComponent<MergeTileEffect>()->IsPlaying(); }

    // The order of these members matters: each takes a reference to one above it or is given one
    // during set-up, and destruction runs in reverse, so the container goes before the tweener and
    // the runtime.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Di::Container container{"GameStart"};
};

TEST_F(WorldEffectsTest, TwentySlimeDropsWaitAndEachReturnsWhenItsParticlesHaveDied) {
    auto pool = container.Resolve<SlimeParticle::Pool>();
    EXPECT_EQ(pool->NumTotal(), 20u) << "made when the container started";
    // The raw pointer can still be read after the drop has gone back, because the pool keeps its
    // objects instead of destroying them.
    SlimeParticle* drop = SlimeParticle::Spawn(*pool, {2, 3});
    EXPECT_TRUE(drop->IsAlive());
    EXPECT_EQ(pool->NumActive(), 1u);
    Seconds(0.5);
    EXPECT_EQ(pool->NumActive(), 1u) << "still bubbling";
    Seconds(1);
    EXPECT_FALSE(drop->IsAlive());
    EXPECT_EQ(pool->NumActive(), 0u) << "back by itself";
    // Still 20 in total, so the drop came from the waiting ones and the pool did not grow.
    EXPECT_EQ(pool->NumInactive(), 20u);
    // Taken back early: it stops emitting and the pool has it at once.
    auto early = pool->Spawn();
    pool->Despawn(*early);
    EXPECT_EQ(pool->NumInactive(), 20u);
}

TEST_F(WorldEffectsTest, ASparkleIsNewForEachRequestAndGoesForGoodWhenItHasFaded) {
    auto factory = container.Resolve<Sparkles::Factory>();
    auto first = factory->Create();
    auto second = factory->Create();
    ASSERT_NE(first, second);
    // Taken while the sparkle is alive. The reference turns false once its object is destroyed, so
    // the end can be checked without touching the component.
    Engine::Ref<Engine::GameObject> object = first->Owner()->SelfRef();
    Seconds(0.2);
    EXPECT_TRUE(object) << "still sparkling";
    Seconds(1);
    EXPECT_FALSE(object) << "destroyed once its particles ended";
}

TEST_F(WorldEffectsTest, SunshinePlaysUntilStoppedThenFinishesItsRound) {
    auto shine = container.Resolve<SunShine::Factory>()->Create();
    Seconds(kFrame);
    EXPECT_FALSE(shine->IsPlaying());
    shine->Play();
    Seconds(5);
    EXPECT_TRUE(shine->IsPlaying());
    // Stopping lets the current round run out, so the test gives it two more seconds before it
    // expects silence.
    shine->Stop();
    Seconds(2);
    EXPECT_FALSE(shine->IsPlaying());
}

TEST_F(WorldEffectsTest, TheInterfaceCamerasZoomIsItsSizeOverTheOneItStartedWith) {
    auto& object = runtime.Scenes().FindByPath("Particles")->GetScene()->CreateObject("UI Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.orthographicSize = 9.6f;
    auto& ui = object.AddComponent<Pebblefen::World::UICamera>();
    const Pebblefen::Rewards::IEffectZoom& zoom = ui;
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 1) << "before it starts: unscaled";
    // The first frame records the current size as the default, so the size must be set before it.
    // Later sizes are divided by that value: 4.8 / 9.6 = 0.5 and 12 / 9.6 = 1.25.
    Seconds(kFrame);
    EXPECT_FLOAT_EQ(ui.DefaultZoom(), 9.6f);
    camera.orthographicSize = 4.8f;
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 0.5f);
    camera.orthographicSize = 12;
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 1.25f);
}

// One moment of the reveal with the state expected then. The alpha is a range because the fade is
// checked for its course, not for exact values.
struct RevealStep {
    double at;  // seconds after the signal
    bool dust;  // the clouds show
    float alphaMin, alphaMax;
    bool effects;  // the burst and the sparkle play
};

TEST_F(WorldEffectsTest, TheRevealFadesInUnderDustThenBurstsAsItFadesOut) {
    container.Bus().Fire(TaskRevealEffect::PlaySignal{});
    const RevealStep steps[] = {
        {0.05, true, 0, 0.01f, false},  // exponential ease-in: dark for a long while
        {1.5, true, 0, 0.2f, false},   {2.2, true, 0.5f, 1, false},
        {2.3, true, 0, 0.9f, true},                                    // fading out, the burst and sparkle on
        {2.55, true, 0, 0.01f, true},  {2.8, false, 0, 0.01f, false},  // the clouds go after half a second
    };
    // The steps hold times since the signal, so only the difference from the previous step is run.
    // The table must stay in rising order.
    double now = 0;
    for (const RevealStep& s : steps) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(Obj("Reveal/Dust").ActiveSelf(), s.dust) << "at " << s.at;
        EXPECT_GE(BackgroundAlpha(), s.alphaMin) << "at " << s.at;
        EXPECT_LE(BackgroundAlpha(), s.alphaMax) << "at " << s.at;
        EXPECT_EQ(Playing("Reveal/Burst"), s.effects) << "at " << s.at;
        EXPECT_EQ(Playing("Reveal/Sparkle"), s.effects) << "at " << s.at;
    }
    EXPECT_EQ(Reveal().Running(), 0);
}

TEST_F(WorldEffectsTest, ASecondSignalDuringARevealStartsASecondSequence) {
    container.Bus().Fire(TaskRevealEffect::PlaySignal{});
    Seconds(1);
    container.Bus().Fire(TaskRevealEffect::PlaySignal{});
    EXPECT_EQ(Reveal().Running(), 2);
    Seconds(2);  // 3 s: the first has ended; the second still runs on the same objects
    EXPECT_EQ(Reveal().Running(), 1);
    // At 2 s into its own run the second sequence alone would still show the dust, so an inactive
    // object here shows that the two share it.
    EXPECT_FALSE(Obj("Reveal/Dust").ActiveSelf()) << "the first switched the shared clouds off";
    Seconds(0.35);  // 3.35 s: the second's burst
    // The first burst lasts 0.4 s and began before 2.3 s, so it is long over; what plays now was
    // started by the second sequence, 2.35 s after its signal.
    EXPECT_TRUE(Playing("Reveal/Burst"));
    Seconds(0.65);
    EXPECT_EQ(Reveal().Running(), 0);
    EXPECT_FALSE(Obj("Reveal/Dust").ActiveSelf());
}

}  // namespace
