// Debris over a slimed area: clearing it removes the slime under it, lifts and fades every piece,
// flashes the repel particles on the spot for two seconds and takes the group away after one;
// a load after its task was completed finds it gone; a reset piece stands opaque where it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Polyline.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/WorldTransform.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tasks/DebrisGroup.h"
#include "tasks/DebrisPrefab.h"
#include "tasks/ICorruptionCommands.h"
#include "tasks/TaskData.h"

using Pebblefen::Tasks::DebrisGroup;
using Pebblefen::Tasks::DebrisPrefab;
using Pebblefen::Tasks::DebrisType;

namespace {

using TestSupport::Lend;

// The two pieces have different RemoveDistance pairs, [2, 1] and [1, 0], so their final heights
// tell the fixed part from the random part. Repel stands outside Boxes, because it must stay
// visible after the group has been switched off.
const char* kScene = R"(
scene: Island1
objects:
  - name: Boxes
    position: [4, 2]
    components:
      - {type: Polyline, nodes: [[-1, 1], [1, 1], [1, -1], [-1, -1]]}
      - {type: DebrisGroup, DebrisType: [Box1, Box2, Wood], DebrisCount: 2, Seed: 7}
    children:
      - {name: Box1, position: [0.5, 0], components: [{type: SpriteRenderer}, {type: DebrisPrefab, RemoveDistance: [2, 1]}]}
      - {name: Box2, position: [-0.5, 0], components: [{type: SpriteRenderer}, {type: DebrisPrefab, RemoveDistance: [1, 0]}]}
  - name: Repel
    active: false
)";

// Stands in for the corruption system: it notes the name of each zone it is told to clean and
// hands out the particles and the slime texture. The particles pointer is null until SetUp has
// loaded the scene that owns the object.
struct FakeCorruption : Pebblefen::Tasks::ICorruptionCommands {
    std::vector<std::string> removed;
    Engine::GameObject* particles = nullptr;
    std::shared_ptr<Engine::Texture> slime = Engine::Texture::FromPixels(2, 2, {0, 0, 0, 0});
    void RemoveCorruption(Engine::GameObject& zone) override { removed.push_back(zone.Name()); }
    Engine::GameObject* RepelParticles() override { return particles; }
    std::shared_ptr<Engine::Texture> SlimeMap() override { return slime; }
};

// Always the top of the range: the pieces rise their whole distance.
struct TopRandom : Engine::IRandomSource {
    float value = 1;
    // The lower bound is ignored, so the result is simply value times max: with value 1 and a
    // maximum of 1 it gives 1, with value 0.5 it gives 0.5.
    float RangeInclusive(float, float max) override { return value * max; }
    int Range(int min, int) override { return min; }
};

constexpr double kFrame = 0.1;

class DebrisGroupTest : public testing::Test {
protected:
    // The order counts. The scene has to be loaded before its Repel object can be looked up and
    // before the container is given the scene, and all bindings are made before the container
    // starts. The one frame at the end comes before any test's own frame count.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                                    Engine::LoadSceneMode::Additive);
        corruption->particles = &Obj("Repel");
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.Bind<Engine::Timers>().FromInstance(Lend(timers));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        container.Bind<Engine::IRandomSource>().FromInstance(Lend(random));
        container.Bind<Pebblefen::Tasks::ICorruptionCommands>().FromInstance(corruption);
        container.Start();
        runtime.RunFrame(kFrame);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    DebrisGroup& Group() { return *Obj("Boxes").GetComponent<DebrisGroup>(); }
    DebrisPrefab& Piece(const char* path) { return *Obj(path).GetComponent<DebrisPrefab>(); }
    float Alpha(const char* path) { return Obj(path).GetComponent<Engine::SpriteRenderer>()->color.a; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }

    // The container is declared last and so is destroyed first, while the runtime, tweener, timers
    // and random source bound in it still exist.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Engine::Timers timers{runtime};
    TopRandom random;
    std::shared_ptr<FakeCorruption> corruption = std::make_shared<FakeCorruption>();
    Di::Container container{"Island1"};
};

TEST_F(DebrisGroupTest, TheSceneFieldsReadAsAuthored) {
    const auto& g = Group();
    EXPECT_EQ(g.DebrisType, (std::vector<DebrisType>{DebrisType::Box1, DebrisType::Box2, DebrisType::Wood}));
    EXPECT_EQ(g.DebrisCount, 2);
    EXPECT_EQ(g.Seed, 7);
}

// Three spans overlap, all counted from the start of the clearing: the slime goes and the
// particles appear at once, the pieces rise and fade for a second, and the particles stay for two.
// The checks fall at 0.5 s, 1.1 s and 2.1 s.
TEST_F(DebrisGroupTest, ClearingRemovesTheSlimeLiftsAndFadesThePiecesAndTakesTheGroupAwayAfterASecond) {
    auto clear = runtime.Scheduler().Start(Group().AnimateRemove());
    EXPECT_EQ(corruption->removed, std::vector<std::string>{"Boxes"});
    EXPECT_TRUE(Obj("Repel").ActiveSelf());
    // Repel has no position in the scene, so (4, 2) can only come from being moved to the group.
    EXPECT_EQ(Engine::WorldPositionOf(Obj("Repel")), (Engine::Vec2{4, 2}));

    Frames(5);  // half-way
    EXPECT_TRUE(Obj("Boxes").ActiveSelf());
    EXPECT_GT(Alpha("Boxes/Box1"), 0.0f);
    EXPECT_LT(Alpha("Boxes/Box1"), 1.0f);

    Frames(6);
    EXPECT_TRUE(clear.IsCompleted());
    EXPECT_FALSE(Obj("Boxes").ActiveSelf());
    // Risen by base plus the whole random part (the draw at its top), faded out.
    EXPECT_NEAR(Obj("Boxes/Box1").GetTransform().localPosition.y, 3.0f, 1e-4);
    // Both pieces start at y 0. Box1 rises 2 + 1 = 3; Box2 has a random part of 0 and rises just
    // 1.
    EXPECT_NEAR(Obj("Boxes/Box2").GetTransform().localPosition.y, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(Alpha("Boxes/Box1"), 0.0f);

    // The particles stay two seconds of game time, then go.
    EXPECT_TRUE(Obj("Repel").ActiveSelf());
    // By now 21 frames have run since the start. The group has been inactive for about half of
    // them, so the particles' switch-off must not depend on the group still being active.
    Frames(10);
    EXPECT_FALSE(Obj("Repel").ActiveSelf());
}

// The reset comes at 0.4 s, with the pieces part of the way up and partly faded. Restoring
// position and colour is not enough: the running tweens have to be stopped as well, or the next
// frame would move the pieces again, which the last four frames check.
TEST_F(DebrisGroupTest, AResetAfterAClearingPutsEachPieceBackOpaque) {
    runtime.Scheduler().Start(Group().AnimateRemove());
    Frames(4);
    Group().ResetAnimation();
    EXPECT_EQ(Obj("Boxes/Box1").GetTransform().localPosition, (Engine::Vec2{0.5f, 0}));
    EXPECT_EQ(Obj("Boxes/Box2").GetTransform().localPosition, (Engine::Vec2{-0.5f, 0}));
    EXPECT_EQ(Obj("Boxes/Box1").GetComponent<Engine::SpriteRenderer>()->color, Engine::Color::White());
    Frames(4);  // the stopped tweens move nothing any more
    EXPECT_EQ(Obj("Boxes/Box1").GetTransform().localPosition, (Engine::Vec2{0.5f, 0}));
}

// Everything is checked without running a frame, so the loaded state is reached directly and not
// by a quick animation. The group is switched off, not destroyed, and can still be found by its
// path.
TEST_F(DebrisGroupTest, ALoadAfterTheTaskWasCompletedFindsNoDebrisAndNoSlime) {
    Pebblefen::Tasks::TaskData task{Pebblefen::Data::StoryTaskDefinition{}};
    Group().OnCompleteOnStart(task);
    EXPECT_EQ(corruption->removed, std::vector<std::string>{"Boxes"});
    EXPECT_FALSE(Obj("Boxes").ActiveSelf());
    EXPECT_FALSE(Obj("Repel").ActiveSelf());  // nothing plays
}

// The texture is set during SetUp already; no clearing is needed for it. It is read back through
// the renderer's property block and compared by pointer, so it has to be the very texture that the
// corruption side handed out.
TEST_F(DebrisGroupTest, ThePiecesGetTheSlimeTextureOnTheirMaterial) {
    Engine::MaterialPropertyBlock block;
    Obj("Boxes/Box1").GetComponent<Engine::SpriteRenderer>()->GetPropertyBlock(block);
    const auto& picture = block.GetTexture(Engine::MaterialPropertyBlock::PropertyToID("SlimeMap"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetTexture(), corruption->slime);
}

// Reset replaces what the scene authored, including the count of 2, the seed of 7 and the
// outline's nodes. The seed is a draw from 0 to 1 scaled by 2^31: 0.5 gives 2^30, or 1073741824. A
// draw of 1 would give 2^31, one more than a 32-bit int can hold, which is why it has to fold.
TEST_F(DebrisGroupTest, AuthoringDefaultsAndSeeds) {
    random.value = 0.5f;
    Group().Reset();
    EXPECT_EQ(Group().DebrisType,
              (std::vector<DebrisType>{DebrisType::Brambles, DebrisType::Wood, DebrisType::Lumber}));
    EXPECT_EQ(Group().DebrisCount, 6);
    EXPECT_EQ(Group().Seed, 1 << 30);
    EXPECT_EQ(Obj("Boxes").GetComponent<Pebblefen::Core::Polyline>()->nodes,
              (std::vector<Engine::Vec2>{{-1.2f, 1.2f}, {1.2f, 1.2f}, {1.2f, -1.2f}, {-1.2f, -1.2f}}));
    // A draw of exactly 1 is outside [0, 1): it folds to 0.
    random.value = 1;
    EXPECT_EQ(DebrisGroup::DrawSeed(random), 0);
}

}  // namespace
