// Streamed world sprites: renderers near the camera's view get their sprites from atlases loaded
// on demand and freed two seconds of unscaled time after their last renderer leaves; late-binding
// requests share the same loaded atlas. A stepped clock and hand-completed loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "ui/DynamicSpriteManager.h"
#include "ui/DynamicSpriteRenderer.h"

using namespace Pebblefen;
using Framework::Ui::SpriteAtlas;
using Ui::DynamicSpriteManager;
using Ui::DynamicSpriteRenderer;

namespace {

// A 64 x 32 atlas with the frames "Tree" and "Rock", 32 pixels per unit.
std::shared_ptr<SpriteAtlas> MakeAtlas(const std::string& name) {
    // The pixel list has to hold width times height entries, here 2048 of one colour, as the tests
    // compare names and identity and not the picture.
    auto texture = Engine::Texture::FromPixels(64, 32, std::vector<std::uint32_t>(64 * 32, 0x336633FFu), name);
    // The two frames split the texture into halves of 32 x 32 pixels. At 32 pixels per unit each
    // sprite is 1 x 1 unit, the box size on which the margin cases depend.
    return SpriteAtlas::FromFrames(Engine::ParseYaml(R"(
pixelsPerUnit: 32
frames:
  Tree: {rect: [0, 0, 32, 32]}
  Rock: {rect: [32, 0, 32, 32]}
)",
                                                     name + ".atlas.yaml"),
                                   texture, name);
}

// Add registers a renderer, Frame lets the manager judge what is near and start loads, and the
// test finishes or fails each load by hand. That makes the state between request and arrival
// something a test can stop in and check.
class DynamicSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids and AtlasIndices run in parallel, and an index points into AtlasNames: "Island/B"
        // has index 1 and so gets "WorldOverlap_B". Index 7 lies beyond the two names on purpose,
        // to make an id that leads to no atlas.
        map->AtlasNames = {"WorldCluster_A", "WorldOverlap_B"};
        map->Ids = {"Island/A", "Island/B", "Island/Broken"};
        map->AtlasIndices = {0, 1, 7};
        loads.Provide("WorldCluster_A", MakeAtlas("WorldCluster_A"));
        loads.Provide("WorldOverlap_B", MakeAtlas("WorldOverlap_B"));
        // The manager isn't handed this camera through its constructor, so the object carries the
        // main camera's tag.
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Engine::Camera>();
        // This is half the height of the view; the pixel size below is square, so half the width
        // is 5 as well.
        camera->orthographicSize = 5;
        camera->SetPixelSize({1000, 1000});  // sees x and y from -5 to 5
    }

    // Plays the part of the engine and the container: the sprite renderer is in place before
    // OnEnable runs, and the dependencies come after it. The picture set on the renderer stands
    // for the one saved in a scene file, which must not show.
    DynamicSpriteRenderer& Add(const std::string& name, Engine::Vec2 at, const std::string& stream = "Island/A",
                               const std::string& sprite = "Tree") {
        auto& o = scene.CreateObject(name);
        o.GetTransform().localPosition = at;
        o.AddComponent<Engine::SpriteRenderer>().sprite = "Atlas/World/Tree";
        auto& r = o.AddComponent<DynamicSpriteRenderer>();
        r.StreamId = stream;
        r.SpriteName = sprite;
        r.OnEnable();
        r.Construct(manager, map, settings);
        return r;
    }
    // One frame of `dt` seconds: the engine's frame (tweens), then the manager's late work.
    void Frame(double dt = 0.1) {
        runtime.RunFrame(dt);
        manager->LateTick();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // At x 40 the camera sees 35 to 45, or 33 to 47 with the margin, so renderers around the
    // origin are well out of reach.
    void MoveCamera(Engine::Vec2 to) { camera->Owner()->GetTransform().localPosition = to; }
    static Engine::SpriteRenderer& Drawn(DynamicSpriteRenderer& r) { return *r.Renderer(); }

    TestSupport::LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Island");
    AssetTest::ManualLoads loads;
    // Members are built in declaration order, so the runtime, the tweener and the loads must stay
    // above this line. They are lent because the fixture owns them; the preferences are left
    // empty.
    std::shared_ptr<DynamicSpriteManager> manager = std::make_shared<DynamicSpriteManager>(
        TestSupport::Lend(runtime), TestSupport::Lend<Framework::Ui::IAssetLoads>(loads),
        Di::Optional<Engine::Preferences>(), TestSupport::Lend(tweener));
    std::shared_ptr<Ui::DynamicSpriteAtlasMap> map = std::make_shared<Ui::DynamicSpriteAtlasMap>();
    std::shared_ptr<Ui::DynamicSpriteAnimationSettings> settings =
        std::make_shared<Ui::DynamicSpriteAnimationSettings>();
    Engine::Camera* camera = nullptr;
};

// The fade depends on whether the renderer had to wait, so the same atlas is met twice: once
// before it is loaded and once after.
TEST_F(DynamicSpritesTest, ARendererThatWaitedForItsAtlasFadesInAndOneWhoseAtlasIsAtHandShowsAtOnce) {
    auto& first = Add("Tree1", {0, 0});
    EXPECT_TRUE(Drawn(first).sprite.empty()) << "the scene file's picture never shows";
    Frame();
    ASSERT_EQ(loads.started, std::vector<std::string>{"WorldCluster_A"});
    EXPECT_EQ(Drawn(first).OverrideSprite(), nullptr);
    // No frame runs between completing the load and the checks, so the sprite has to be assigned
    // within the completion itself.
    loads.Complete("WorldCluster_A");
    ASSERT_NE(Drawn(first).OverrideSprite(), nullptr);
    EXPECT_EQ(Drawn(first).OverrideSprite()->Name(), "Tree");
    EXPECT_FLOAT_EQ(Drawn(first).color.a, 0) << "it waited: it fades in";
    // Ten frames of 0.1 s give the fade a full second to reach full opacity.
    Frames(10);
    EXPECT_FLOAT_EQ(Drawn(first).color.a, 1);
    EXPECT_EQ(first.Owner()->GetTransform().localPosition, (Engine::Vec2{0, 0})) << "no drop-in unless enabled";

    auto& second = Add("Tree2", {1, 1});
    Frame();
    ASSERT_NE(Drawn(second).OverrideSprite(), nullptr);
    EXPECT_FLOAT_EQ(Drawn(second).color.a, 1) << "its atlas was loaded: no animation";
    // The second tree found the stream already there, so the count of loads stays at one.
    EXPECT_EQ(manager->TotalLoads(), 1);
}

TEST_F(DynamicSpritesTest, TheDropInRaisesTheSpriteAndBouncesItBackWhenEnabled) {
    settings->EnableDropIn = true;
    // Without jitter the movement has no random delay, so the height right after the load and the
    // landing can be predicted.
    settings->MaxStartJitter = 0;
    auto& r = Add("Tree1", {0, 0});
    Frame();
    loads.Complete("WorldCluster_A");
    // The sprite starts half a unit above its place. A second later it must be back at 0, with a
    // small tolerance because the position comes out of a tween.
    EXPECT_FLOAT_EQ(r.Owner()->GetTransform().localPosition.y, 0.5f);
    Frames(10);
    EXPECT_NEAR(r.Owner()->GetTransform().localPosition.y, 0, 1e-4);
}

// Legend: where a 1 x 1 renderer stands -> whether it is near the view (x and y -5..5, grown
// by 2 units on every side; its box reaches 0.5 beyond its centre).
struct MarginCase {
    Engine::Vec2 at;
    bool near;
};

class VisibilityMarginTest : public DynamicSpritesTest, public ::testing::WithParamInterface<MarginCase> {};

// The view's border at 5 plus the margin of 2 gives 7. A box centred at 7.5 begins at 7.0 and just
// touches, which counts as near; at 7.6 it begins at 7.1 and is out. A renderer out of reach must
// not start a load either.
TEST_P(VisibilityMarginTest, ABoxWithinTwoUnitsOfTheViewsBorderIsNear) {
    auto& r = Add("Rock", GetParam().at);
    Frame();
    EXPECT_EQ(manager->IsVisible(&r), GetParam().near);
    EXPECT_EQ(loads.started.size(), GetParam().near ? 1u : 0u);
}

// Right and bottom are tested on both sides of the limit, and the last case lies beyond it on two
// axes at once.
INSTANTIATE_TEST_SUITE_P(Places, VisibilityMarginTest,
                         ::testing::Values(MarginCase{{0, 0}, true}, MarginCase{{6.5f, 0}, true},
                                           MarginCase{{7.5f, 0}, true}, MarginCase{{7.6f, 0}, false},
                                           MarginCase{{0, -7.5f}, true}, MarginCase{{0, -7.6f}, false},
                                           MarginCase{{-7.6f, 7.6f}, false}));

// One frame takes the sprite away, 18 more make 1.8 s, and the frame after the camera's return
// comes before the two seconds are up, so the atlas is still held. The second trip adds 21 frames,
// 2.1 s, and the atlas is released.
TEST_F(DynamicSpritesTest, PanningBackWithinTheLingerReusesTheAtlasAndAfterItLoadsItAgain) {
    auto& r = Add("Tree1", {0, 0});
    Frame();
    loads.Complete("WorldCluster_A");
    MoveCamera({40, 0});
    Frame();
    EXPECT_EQ(Drawn(r).OverrideSprite(), nullptr) << "far: its sprite is taken away";
    Frames(18);  // 1.8 s idle
    MoveCamera({0, 0});
    Frame();
    EXPECT_NE(Drawn(r).OverrideSprite(), nullptr) << "reused at once";
    EXPECT_EQ(manager->TotalLoads(), 1);
    EXPECT_EQ(manager->TotalReleases(), 0);

    MoveCamera({40, 0});
    Frame();
    Frames(21);  // past 2 s idle
    EXPECT_EQ(manager->Stream("WorldCluster_A"), nullptr);
    EXPECT_EQ(manager->TotalReleases(), 1);
    MoveCamera({0, 0});
    Frame();
    // The count goes up when a load is started, not when it arrives: the second one is still
    // pending in the next check.
    EXPECT_EQ(manager->TotalLoads(), 2);
    EXPECT_EQ(loads.PendingCount(), 1u);
}

TEST_F(DynamicSpritesTest, TheLingerRunsOnUnscaledTime) {
    Add("Tree1", {0, 0});
    Frame();
    loads.Complete("WorldCluster_A");
    // With a time scale of zero scaled time stands still, so the release after 25 frames, 2.5 s,
    // can come from unscaled time alone.
    runtime.SetTimeScale(0);
    MoveCamera({40, 0});
    Frames(25);
    EXPECT_EQ(manager->TotalReleases(), 1) << "a paused game does not hold atlases";
}

TEST_F(DynamicSpritesTest, ALateBindingRequestIsAnsweredWithTheStreamsAtlasAndKeepsAnIdleStreamAlive) {
    std::shared_ptr<SpriteAtlas> early;
    // A request for an atlas without a stream is refused and starts no load for it.
    EXPECT_FALSE(manager->TryBindAtlasRequest("WorldCluster_A", [](auto) {})) << "no stream yet";
    Add("Tree1", {0, 0});
    Frame();
    // True means the request was taken on, not that it was answered: the callback is held until
    // the load completes.
    EXPECT_TRUE(manager->TryBindAtlasRequest("WorldCluster_A", [&](auto atlas) { early = atlas; }));
    EXPECT_EQ(early, nullptr) << "waits for the load";
    loads.Complete("WorldCluster_A");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Name(), "WorldCluster_A");

    MoveCamera({40, 0});
    Frames(15);  // idle for 1.5 s
    std::shared_ptr<SpriteAtlas> late;
    EXPECT_TRUE(manager->TryBindAtlasRequest("WorldCluster_A", [&](auto atlas) { late = atlas; }));
    EXPECT_EQ(late, early) << "answered at once with the same atlas";
    // Counted from when the stream went idle, it would be gone by now. Counted from the request it
    // has been idle for 1.5 s, and the six frames further down bring that to 2.1 s.
    Frames(15);  // 3 s since the stream went idle, 1.5 s since the request
    EXPECT_NE(manager->Stream("WorldCluster_A"), nullptr) << "the request restarted its linger";
    Frames(6);
    EXPECT_EQ(manager->Stream("WorldCluster_A"), nullptr);
}

TEST_F(DynamicSpritesTest, RenderersOfOneSpriteShareOneCopyDestroyedWithTheStream) {
    auto& a = Add("Tree1", {0, 0});
    auto& b = Add("Tree2", {1, 0});
    auto& rock = Add("Rock1", {-1, 0}, "Island/A", "Rock");
    Frame();
    loads.Complete("WorldCluster_A");
    auto shared = Drawn(a).OverrideSprite();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Drawn(b).OverrideSprite(), shared);
    EXPECT_NE(Drawn(rock).OverrideSprite(), shared);
    // Three renderers but two different sprites, Tree and Rock, so there are two copies.
    EXPECT_EQ(manager->Stream("WorldCluster_A")->SpriteCopies.size(), 2u);
    // The shared pointer keeps the memory alive past the release, so the test can still ask the
    // sprite whether it was destroyed, while the handle reads false from that moment.
    Engine::Ref<Engine::Sprite> handle(shared);
    MoveCamera({40, 0});
    Frames(22);
    EXPECT_TRUE(shared->IsDestroyed());
    EXPECT_FALSE(handle);
    EXPECT_EQ(manager->TotalReleases(), 1);
}

// Judging visibility is spread out while nothing changes. The first frame judges, then the count
// of frames begins again after each evaluation, which gives 5, 10 and 15.
TEST_F(DynamicSpritesTest, AStillCameraIsJudgedEveryFifthFrame) {
    Add("Tree1", {0, 0});
    Frame();
    ASSERT_EQ(manager->Evaluations(), 1u);
    std::vector<int> judged;
    for (int frame = 1; frame <= 15; ++frame) {
        const auto before = manager->Evaluations();
        Frame();
        if (manager->Evaluations() != before) judged.push_back(frame);
    }
    EXPECT_EQ(judged, (std::vector<int>{5, 10, 15}));
    // Frame 15 was judged just now, so the next regular turn is five frames away and an evaluation
    // in the very next frame must come from the move. The zoom is checked by the same reasoning.
    MoveCamera({0.5f, 0});
    const auto before = manager->Evaluations();
    Frame();
    EXPECT_EQ(manager->Evaluations(), before + 1) << "a moved camera is judged at once";
    camera->orthographicSize = 6;
    Frame();
    EXPECT_EQ(manager->Evaluations(), before + 2) << "so is a zoom";
}

TEST_F(DynamicSpritesTest, ADisabledRenderersSpriteStaysAndReadsDestroyedOnceItsStreamGoes) {
    auto& r = Add("Tree1", {0, 0});
    Frame();
    loads.Complete("WorldCluster_A");
    Engine::Ref<Engine::Sprite> shown(Drawn(r).OverrideSprite());
    ASSERT_TRUE(shown);
    r.SetEnabled(false);
    // OnDisable is called by hand, as OnEnable is in Add. It takes the renderer off the manager's
    // lists without clearing its sprite.
    r.OnDisable();
    EXPECT_EQ(manager->RegisteredCount(), 0u);
    EXPECT_EQ(manager->VisibleCount(), 0u);
    EXPECT_TRUE(shown) << "its sprite stays on it";
    EXPECT_EQ(Drawn(r).OverrideSprite().get(), shown.Get());
    // With no renderer left the stream goes idle, and 21 frames take it past two seconds. The copy
    // belongs to the stream, so the sprite still set on the disabled renderer is destroyed with
    // it.
    Frames(21);
    EXPECT_FALSE(shown) << "the stream went, and its sprite with it";
}

TEST_F(DynamicSpritesTest, AFailedLoadLeavesItsRenderersEmptyUntilTheyLeaveAndReturn) {
    auto& r = Add("Tree1", {0, 0});
    Frame();
    loads.Fail("WorldCluster_A", "disk gone");
    bool logged = false;
    for (const auto& e : log.Entries())
        logged |= e.message == "[DynamicSpriteManager] Failed to load atlas 'WorldCluster_A': disk gone";
    EXPECT_TRUE(logged);
    // A failed stream is removed, so its absence alone can't be what holds back a retry in the
    // frames that follow.
    EXPECT_EQ(manager->Stream("WorldCluster_A"), nullptr);
    // Ten frames with a still camera include regular evaluations, so the missing retry isn't for
    // want of a chance.
    Frames(10);
    EXPECT_EQ(loads.started.size(), 1u) << "no retry while it stays near";
    EXPECT_EQ(Drawn(r).OverrideSprite(), nullptr);
    // Going out of range and coming back counts as a new arrival, and this is what asks for the
    // atlas a second time.
    MoveCamera({40, 0});
    Frame();
    MoveCamera({0, 0});
    Frame();
    EXPECT_EQ(loads.started.size(), 2u);
}

// The three renderers fail for different reasons: an id that isn't in the map, an index past the
// end of the names, and an empty sprite name.
TEST_F(DynamicSpritesTest, RenderersWithoutAnAtlasAreNotRegistered) {
    Add("Unknown", {0, 0}, "Island/Nowhere");
    Add("BadIndex", {0, 0}, "Island/Broken");
    Add("NoSprite", {0, 0}, "Island/A", "");
    EXPECT_EQ(manager->RegisteredCount(), 0u);
    // Only renderers added from here on are given the null map. The errors are counted over the
    // whole test, so a total of one also shows that the three above logged none.
    map.reset();
    Add("NoMap1", {0, 0});
    Add("NoMap2", {0, 0});
    int errors = 0;
    for (const auto& e : log.Entries()) errors += e.level == Engine::LogLevel::Error;
    EXPECT_EQ(errors, 1) << "the missing map is reported once";
}

TEST_F(DynamicSpritesTest, DescribeStateAndTheLoadedAtlasesTellTheStreams) {
    Add("Tree1", {0, 0});
    Add("Rock1", {1, 0}, "Island/B", "Rock");
    Add("Far", {40, 0});
    Frame();
    loads.Complete("WorldOverlap_B");
    // "Far" is registered but out of view, hence three against two. Both streams have started a
    // load, but only one has been completed, so the other is marked as loading and is missing from
    // LoadedAtlases below.
    EXPECT_EQ(manager->DescribeState(),
              "registered=3 visible=2 loads=2 releases=0 streams=[WorldCluster_A:1(loading), WorldOverlap_B:1]");
    auto loaded = manager->LoadedAtlases();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, "WorldOverlap_B");
}

TEST(DynamicSpriteAtlasMap, ResolvesIdsThroughTheirIndicesAndALaterIdWins) {
    auto map = Ui::DynamicSpriteAtlasMap::FromValue(Engine::ParseYaml(R"(
AtlasNames: [WorldCluster_A, WorldCluster_B]
Ids: [One, Two, One, Three, Four]
AtlasIndices: [0, 1, 1, -1]
)",
                                                                      "GameData.yaml"));
    // Five ids face four indices. "One" appears twice and its later index, 1, decides; "Three" has
    // -1 and "Four" has no index, and both resolve to an empty name. The count includes the
    // duplicate.
    EXPECT_EQ(map.EntryCount(), 5);
    EXPECT_EQ(map.Resolve("One"), "WorldCluster_B");
    EXPECT_EQ(map.Resolve("Two"), "WorldCluster_B");
    EXPECT_EQ(map.Resolve("Three"), "");
    EXPECT_EQ(map.Resolve("Four"), "") << "no index";
    EXPECT_EQ(map.Resolve(""), "");
    // An empty value gives a map without entries instead of an error.
    EXPECT_EQ(Ui::DynamicSpriteAtlasMap::FromValue(Engine::Value()).EntryCount(), 0);
}

}  // namespace
