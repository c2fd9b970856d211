// The base camera's overlay stack: the tagged cameras appended in the listed order once the
// island has loaded, a missing one named in the error, and cameras inserted and taken out later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "support/QuietLog.h"
#include "world/MainCamera.h"

using Pebblefen::World::MainCamera;
using testing::ElementsAre;

namespace {

// "Canvas Camera" is switched off: a camera waiting in the stack need not be on.
const char* kScene = R"(
scene: GameStart
objects:
  - name: Base Camera
    tag: BaseCamera
    components:
      - {type: Camera}
      - {type: MainCamera, CameraTagsToStack: [MainCamera, CanvasCamera]}
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera}]
  - name: Canvas Camera
    tag: CanvasCamera
    active: false
    components: [{type: Camera}]
  - name: Cutscene Camera
    tag: CutsceneCamera
    components: [{type: Camera}]
  - name: Merge Board
    tag: MergeBoard
)";

// The fixture gives each test its own runtime, container and scene, with one frame already run.
// Tests reach objects through Obj and Base and read the result through Stack and InitStackError,
// so they compare object names and messages instead of pointers.
class MainCameraTest : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        // The container gets the scene and runtime before Start, and the signal is declared and
        // subscribed before Start and the first frame. A later subscription would miss the
        // announcement and leave initSignals at 0.
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.DeclareSignal<MainCamera::InitSignal>();
        started = container.Bus().Subscribe<MainCamera::InitSignal>([this] { ++initSignals; });
        container.Start();
        runtime.RunFrame(0.02);  // the base camera starts
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // The path must name an object in kScene, because the result is dereferenced without a check.
    // An object destroyed by a test must not be looked up again.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    MainCamera& Base() { return *Obj("Base Camera").GetComponent<MainCamera>(); }
    // The stack as the names of the cameras' objects.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        // An entry whose camera no longer tests true is listed as "<gone>" rather than
        // dereferenced, so a stale entry shows up in a failed comparison.
        for (const auto& camera : Base().Stack()) names.push_back(camera ? camera->Owner()->Name() : "<gone>");
        return names;
    }
    // An empty result means nothing was thrown, so comparing with a message also proves that
    // InitStack failed.
    std::string InitStackError() {
        try {
            Base().InitStack();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Members are built from top to bottom, and the runtime is constructed from the clock.
    // Destruction runs the other way, so the subscription, whose handler captures this, goes
    // before the container.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"GameStart"};
    Di::Subscription started;
    int initSignals = 0;
};

TEST_F(MainCameraTest, StartingAnnouncesTheBaseCameraAndLeavesTheStackForLater) {
    EXPECT_EQ(initSignals, 1);
    EXPECT_TRUE(Base().Stack().empty());
}

TEST_F(MainCameraTest, InitStackAppendsTheTaggedCamerasInTheListedOrder) {
    Base().InitStack();
    EXPECT_THAT(Stack(), ElementsAre("Main Camera", "Canvas Camera"));
    // Names alone would match any component's owner; this checks that the entry is the Camera
    // component itself.
    EXPECT_EQ(Base().Stack()[0].Get(), Obj("Main Camera").GetComponent<Engine::Camera>());
}

TEST_F(MainCameraTest, InitStackAppendsToWhatTheStackAlreadyHolds) {
    // Index 0 is valid on an empty stack. The camera put there must survive InitStack, which
    // therefore may not clear the stack first.
    Base().AddToStack(0, "CutsceneCamera");
    Base().InitStack();
    EXPECT_THAT(Stack(), ElementsAre("Cutscene Camera", "Main Camera", "Canvas Camera"));
}

TEST_F(MainCameraTest, AMissingTagIsNamedAndTheCamerasBeforeItStay) {
    // The unknown tag stands second on purpose: the first camera is already appended and is not
    // rolled back, while the third, which does exist, is never reached.
    Base().CameraTagsToStack = {"MainCamera", "UICamera", "CanvasCamera"};
    EXPECT_EQ(InitStackError(), "No camera found with tag: UICamera");
    EXPECT_THAT(Stack(), ElementsAre("Main Camera"));
}

TEST_F(MainCameraTest, ATaggedObjectWithoutACameraCountsAsMissing) {
    // The Merge Board object carries the tag but has no Camera component, so finding the object is
    // not enough.
    Base().CameraTagsToStack = {"MergeBoard"};
    EXPECT_EQ(InitStackError(), "No camera found with tag: MergeBoard");
    EXPECT_TRUE(Base().Stack().empty());
}

TEST_F(MainCameraTest, ABaseCameraWithoutItsOwnCameraCannotBuildAStack) {
    // Just the Camera component is destroyed. The object and its MainCamera stay, so Base still
    // finds them.
    runtime.Destroy(*Obj("Base Camera").GetComponent<Engine::Camera>());
    EXPECT_THAT(InitStackError(), testing::EndsWith("found on Base Camera"));
    EXPECT_TRUE(Base().Stack().empty());
}

TEST_F(MainCameraTest, AddToStackInsertsAtTheIndexAndPastTheEndAppends) {
    Base().InitStack();
    Base().AddToStack(1, "CutsceneCamera");
    EXPECT_THAT(Stack(), ElementsAre("Main Camera", "Cutscene Camera", "Canvas Camera"));

    Base().RemoveFromStack("CutsceneCamera");
    // Two cameras remain, so index 10 lies far past the end and is treated as 2, giving the last
    // place.
    Base().AddToStack(10, "CutsceneCamera");
    EXPECT_THAT(Stack(), ElementsAre("Main Camera", "Canvas Camera", "Cutscene Camera"));

    // A failed insertion must leave the three entries as they were.
    EXPECT_THROW(Base().AddToStack(0, "UICamera"), std::runtime_error);
    EXPECT_EQ(Base().Stack().size(), 3u);
}

TEST_F(MainCameraTest, RemoveFromStackTakesOutOnlyThatCamera) {
    Base().InitStack();
    Base().RemoveFromStack("CanvasCamera");
    EXPECT_THAT(Stack(), ElementsAre("Main Camera"));

    Base().RemoveFromStack("CutsceneCamera");  // not in the stack
    EXPECT_THAT(Stack(), ElementsAre("Main Camera"));
}

TEST_F(MainCameraTest, ADestroyedCameraLeavesTheStackWithTheNextRemoval) {
    Base().InitStack();
    runtime.Destroy(Obj("Main Camera"));
    // The stack held two entries and one tag is removed, yet none remain: the removal also drops
    // the entry of the destroyed Main Camera.
    Base().RemoveFromStack("CanvasCamera");
    EXPECT_TRUE(Base().Stack().empty());
}

}  // namespace
