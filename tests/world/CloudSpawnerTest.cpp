// The cloud cover: shown and cleared at once or faded over game time, the cloud sprites
// switched off when cleared, and CloudsClearedSignal at the end of every clearing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/CloudSpawner.h"

using Pebblefen::World::CloudSpawner;

namespace {

using TestSupport::Lend;

// The cover starts switched off, as in the preload scene before the first island loads.
const char* kScene = R"(
scene: Preloader
objects:
  - name: CloudGrid
    active: false
    components:
      - {type: CloudSpawner, CloudTileMap: CloudGrid/Clouds}
    children:
      - name: Clouds
        children:
          - {name: Cloud1, components: [{type: SpriteRenderer, color: "#CCDDEE80"}]}
          - {name: Cloud2, components: [{type: SpriteRenderer}]}
)";

constexpr double kFrame = 0.1;

class CloudSpawnerTest : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Preloader.yaml"), "Preloader",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        container.DeclareSignal<CloudSpawner::CloudsClearedSignal>();
        cleared = container.Bus().Subscribe<CloudSpawner::CloudsClearedSignal>([this] {
            ++clearedCount;
            clearedAt = runtime.GetTime().time;
        });
        container.Start();
        runtime.RunFrame(kFrame);  // the spawner starts
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    CloudSpawner& Spawner() { return *Obj("CloudGrid").GetComponent<CloudSpawner>(); }
    Engine::SpriteRenderer& Cloud(const char* name) { return *Obj(name).GetComponent<Engine::SpriteRenderer>(); }
    Async::Handle<void> Run(Async::Task<void> task) { return runtime.Scheduler().Start(std::move(task)); }
    // Runs frames until the chain ends (at most `limit`), noting the cover's alpha after each.
    std::vector<float> FramesUntilDone(const Async::Handle<void>& handle, int limit = 40) {
        std::vector<float> alphas;
        for (int i = 0; i < limit && !handle.IsDone(); ++i) {
            runtime.RunFrame(kFrame);
            alphas.push_back(Spawner().Alpha());
        }
        return alphas;
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Di::Container container{"Preloader"};
    Di::Subscription cleared;
    int clearedCount = 0;
    double clearedAt = -1;
};

TEST_F(CloudSpawnerTest, TheInjectedSpawnerSwitchesItsOwnObjectOn) { EXPECT_TRUE(Obj("CloudGrid").ActiveSelf()); }

TEST_F(CloudSpawnerTest, ShowingAndHidingWithoutAnimationIsImmediateAndAnnouncedOnce) {
    auto show = Run(Spawner().GenerateAll(false));
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(Obj("CloudGrid/Clouds").ActiveSelf());
    EXPECT_TRUE(Spawner().RendererOn());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 1.0f);
    EXPECT_EQ(clearedCount, 0);

    auto hide = Run(Spawner().ClearAll(false));
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(Obj("CloudGrid/Clouds").ActiveSelf());
    EXPECT_FALSE(Spawner().RendererOn());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 0.0f);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    EXPECT_EQ(clearedCount, 1);

    for (int i = 0; i < 20; ++i) runtime.RunFrame(kFrame);
    EXPECT_EQ(clearedCount, 1);
}

TEST_F(CloudSpawnerTest, TheDissolveRewritesOnlyTheAlphaOfTheAuthoredColour) {
    Spawner().SetDissolve(0.25f);
    // Every cloud takes the first cloud's authored colour, its alpha from the dissolve.
    for (const char* name : {"CloudGrid/Clouds/Cloud1", "CloudGrid/Clouds/Cloud2"}) {
        const Engine::Color c = Cloud(name).color;
        EXPECT_EQ(c.R8(), 0xCC) << name;
        EXPECT_EQ(c.G8(), 0xDD) << name;
        EXPECT_EQ(c.B8(), 0xEE) << name;
        EXPECT_FLOAT_EQ(c.a, 0.75f) << name;
    }
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 0.75f);
}

TEST_F(CloudSpawnerTest, AnAnimatedClearingFadesOutOverOneAndAHalfSecondsOfGameTimeThenAnnouncesIt) {
    Run(Spawner().GenerateAll(false));
    const double start = runtime.GetTime().time;
    auto hide = Run(Spawner().ClearAll(true));
    EXPECT_FALSE(hide.IsDone());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 1.0f);

    const auto alphas = FramesUntilDone(hide);
    ASSERT_TRUE(hide.IsCompleted());
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << "frame " << i;
    ASSERT_GE(alphas.size(), 8u);
    EXPECT_GT(alphas[alphas.size() / 2], 0.0f);  // still partly shown half-way
    EXPECT_LT(alphas[alphas.size() / 2], 1.0f);

    // Announced at the end of the fade (the wait notices it within a frame), not before.
    EXPECT_EQ(clearedCount, 1);
    EXPECT_GE(clearedAt - start, CloudSpawner::FadeSeconds - 1e-6);
    EXPECT_LE(clearedAt - start, CloudSpawner::FadeSeconds + 2 * kFrame + 1e-6);
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 0.0f);
    EXPECT_FALSE(Obj("CloudGrid/Clouds").ActiveSelf());
}

TEST_F(CloudSpawnerTest, WhileFadingOutTheCloudsStayOnAndTheSignalWaits) {
    Run(Spawner().GenerateAll(false));
    auto hide = Run(Spawner().ClearAll(true));
    for (int i = 0; i < 10; ++i) runtime.RunFrame(kFrame);  // 1 s of the 1.5 s fade
    EXPECT_FALSE(hide.IsDone());
    EXPECT_TRUE(Obj("CloudGrid/Clouds").ActiveSelf());
    EXPECT_EQ(clearedCount, 0);
}

TEST_F(CloudSpawnerTest, AnAnimatedShowingSwitchesTheCloudsOnAtOnceAndFadesThemIn) {
    Run(Spawner().ClearAll(false));
    ASSERT_FALSE(Obj("CloudGrid/Clouds").ActiveSelf());

    auto show = Run(Spawner().GenerateAll(true));
    EXPECT_TRUE(Obj("CloudGrid/Clouds").ActiveSelf());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 0.0f);

    const auto alphas = FramesUntilDone(show);
    ASSERT_TRUE(show.IsCompleted());
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 1.0f);
    EXPECT_EQ(clearedCount, 1);  // only the clearing before
}

TEST_F(CloudSpawnerTest, ASpawnerDestroyedWhileFadingEndsTheFadeWithoutTouchingIt) {
    // A zone's cover goes with its island scene, also in the middle of its fade.
    Run(Spawner().GenerateAll(false));
    auto hide = Run(Spawner().ClearAll(true));
    for (int i = 0; i < 5; ++i) runtime.RunFrame(kFrame);
    runtime.Destroy(Obj("CloudGrid"));
    for (int i = 0; i < 5; ++i) runtime.RunFrame(kFrame);

    EXPECT_TRUE(hide.IsDone());
    EXPECT_EQ(clearedCount, 0);  // nothing was cleared: the cover is gone
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(CloudSpawnerTest, AFadeWhoseWaitingChainIsDroppedStillPlaysToItsEnd) {
    Run(Spawner().GenerateAll(false));
    auto owner = std::make_shared<int>(0);
    auto hide = runtime.Scheduler().Start(Spawner().ClearAll(true), owner);
    for (int i = 0; i < 5; ++i) runtime.RunFrame(kFrame);
    owner.reset();  // whoever waited for the clouds is gone
    for (int i = 0; i < 20; ++i) runtime.RunFrame(kFrame);

    EXPECT_TRUE(hide.IsCancelled());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 0.0f);
    EXPECT_EQ(clearedCount, 0);
}

// A locked zone's own cover on the island, beside the global cover of the preload scene.
const char* kIsland = R"(
scene: Island1
objects:
  - name: Zone01
    children:
      - name: Cover
        components:
          - {type: CloudSpawner, CloudTileMap: Zone01/Cover/Clouds}
        children:
          - name: Clouds
            children:
              - {name: Puff, components: [{type: SpriteRenderer}]}
)";

TEST_F(CloudSpawnerTest, AZoneCarriesItsOwnCoverThatFadesApartFromTheGlobalOne) {
    auto& island = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kIsland, "Island1.yaml"), "Island1",
                                                 Engine::LoadSceneMode::Additive);
    Di::Container world{"Island1", &container};
    world.SetScene(&island);
    world.SetRuntime(&runtime);
    world.Start();
    runtime.RunFrame(kFrame);
    auto& zone = *Obj("Zone01/Cover").GetComponent<CloudSpawner>();
    // The game's cover is the preload scene's; the zone's is its own.
    container.Bind<CloudSpawner>().FromComponentInScene().AsSingle();
    EXPECT_EQ(container.Resolve<CloudSpawner>().get(), &Spawner());

    Run(Spawner().GenerateAll(false));
    Run(zone.GenerateAll(false));
    auto open = Run(zone.ClearAll(true));
    FramesUntilDone(open);
    ASSERT_TRUE(open.IsCompleted());
    EXPECT_FALSE(zone.RendererOn());
    EXPECT_FLOAT_EQ(zone.Alpha(), 0.0f);
    // The global cover stays up, untouched by the zone's fade.
    EXPECT_TRUE(Spawner().RendererOn());
    EXPECT_FLOAT_EQ(Spawner().Alpha(), 1.0f);
    EXPECT_EQ(clearedCount, 1);  // every clearing is announced, a zone's too
}

// The cover's fades, case by case: where each ends, whether the clouds stay on and how often
// the clearing is announced.
TEST_F(CloudSpawnerTest, TheCoverFadesCaseByCase) {
    struct Case {
        const char* name;
        bool startShown;
        bool show;  // GenerateAll, else ClearAll
        bool animated;
        float alpha;
        bool rendererOn;
        int announced;
    };
    const Case cases[] = {
        {"shown at once from cleared", false, true, false, 1, true, 0},
        {"faded in from cleared", false, true, true, 1, true, 0},
        {"cleared at once from shown", true, false, false, 0, false, 1},
        {"faded out from shown", true, false, true, 0, false, 1},
        {"cleared again when already cleared", false, false, false, 0, false, 1},
        {"shown again when already shown", true, true, true, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.startShown ? Spawner().GenerateAll(false) : Spawner().ClearAll(false));
        clearedCount = 0;
        auto fade = Run(c.show ? Spawner().GenerateAll(c.animated) : Spawner().ClearAll(c.animated));
        EXPECT_EQ(fade.IsDone(), !c.animated);
        FramesUntilDone(fade);
        ASSERT_TRUE(fade.IsCompleted());
        EXPECT_FLOAT_EQ(Spawner().Alpha(), c.alpha);
        EXPECT_EQ(Spawner().RendererOn(), c.rendererOn);
        EXPECT_EQ(clearedCount, c.announced);
    }
}

}  // namespace
