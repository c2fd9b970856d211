// The task triggers that change the island: an object trigger hides its objects before it shows
// the others (shown ones grow to unit scale), a cleanup trigger sweeps its debris away and grows
// each clean piece back to its own scale a tenth of a second after the previous one, or swaps
// the groups under the full-screen reveal; at load both show their end state at once, and a
// missing object is logged with the trigger's path and skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "tasks/CleanupAnimationTaskTrigger.h"
#include "tasks/IDialogSettings.h"
#include "tasks/ITaskCamera.h"
#include "tasks/ITaskRevealEffect.h"
#include "tasks/ModifyObjectTaskTrigger.h"
#include "tasks/TaskData.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/dialog/DialogPlayer.h"

namespace {

using namespace Pebblefen::Tasks;
using TestSupport::Lend;

// The tests start a trigger on the runtime's scheduler, advance a manual clock in fixed frames,
// and compare the island with what it should look like at that moment. The object trigger names
// its objects by path; the cleanup trigger names nothing and finds its groups among its children.
// The authored values are part of the checks: Table is at half size, Bench is off, and the clean
// pieces have three different scales, so that "its own scale" cannot be mistaken for 1.
const char* kScene = R"(
scene: Island1
objects:
  - name: Patio
    children:
      - {name: Crates, position: [4, 2], components: [{type: SpriteRenderer, color: [1, 1, 1, 0.9]}]}
      - {name: Leaves, position: [6, 2], components: [{type: SpriteRenderer}]}
      - {name: Table, active: false, position: [5, 0], scale: [0.5, 0.5], components: [{type: SpriteRenderer}]}
      - name: Modify
        components:
          - {type: ModifyObjectTaskTrigger, HideObjects: [Patio/Crates, Patio/Leaves], ShowObjects: [Patio/Table]}
      - name: Cleanup
        components: [{type: CleanupAnimationTaskTrigger}]
        children:
          - name: Dirty
            children:
              - {name: Rubble1, position: [-1, 0], components: [{type: SpriteRenderer}]}
              - {name: Rubble2, position: [1, 0], components: [{type: SpriteRenderer}]}
          - name: Clean
            active: false
            children:
              - {name: Bench, active: false, scale: [0.8, 0.8], components: [{type: SpriteRenderer}]}
              - {name: Pot, scale: [1.5, 1.5], components: [{type: SpriteRenderer}]}
              - {name: Lamp, scale: [0.6, 0.6], components: [{type: SpriteRenderer}]}
)";

// Keeps the reason of each move and the last target. Positions and zooms are ignored, so no test
// can depend on where the camera really stands.
struct FakeCamera : ITaskCamera {
    std::vector<std::string> reasons;
    Engine::Vec2 last{};
    Engine::Vec2 CurrentPos() override { return {}; }
    void ForcePosition(Engine::Vec2) override {}
    void MoveTo(Engine::Vec2 p, float, std::string_view reason) override {
        reasons.emplace_back(reason);
        last = p;
    }
    void ZoomTo(float) override {}
};
struct Settings : IDialogSettings {
    bool IsDialogEnabled() override { return true; }
};
// Only counts. It reports nothing back, so in the full-screen test the moment of the swap comes
// from the trigger's own timing.
struct FakeReveal : ITaskRevealEffect {
    int plays = 0;
    void PlayReveal() override { ++plays; }
};

// Half of the tenth of a second between two objects, so neighbouring starts fall on different
// frames.
constexpr double kFrame = 0.05;

class WorldTaskTriggersTest : public testing::Test {
protected:
    void SetUp() override {
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                                    Engine::LoadSceneMode::Additive);
        // The scene and the runtime are set before Start, and the first frame runs after it. No
        // dialog player is bound, which one of the cleanup tests relies on.
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        // The tweener belongs to this test and the scheduler to the runtime, so the container is
        // only lent them.
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        // The container holds the interface while the test keeps its pointer to the fake, to read
        // what was recorded.
        container.Bind<ITaskCamera>().FromInstance(std::shared_ptr<ITaskCamera>(camera));
        container.Bind<IDialogSettings>().FromInstance(std::make_shared<Settings>());
        container.Bind<ITaskRevealEffect>().FromInstance(std::shared_ptr<ITaskRevealEffect>(reveal));
        container.Bind<TaskTriggerServices>().AsSingle();
        container.Start();
        runtime.RunFrame(kFrame);
    }

    // The path must exist: the result is dereferenced without a check.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    Engine::Vec2 Scale(const char* path) { return Obj(path).GetTransform().localScale; }
    // Reads the object's own flag, not its parents': a piece can count as active inside a group
    // that is off.
    bool Active(const char* path) { return Obj(path).ActiveSelf(); }
    ModifyObjectTaskTrigger& Modify() { return *Obj("Patio/Modify").GetComponent<ModifyObjectTaskTrigger>(); }
    CleanupAnimationTaskTrigger& Cleanup() { return *Obj("Patio/Cleanup").GetComponent<CleanupAnimationTaskTrigger>(); }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) runtime.RunFrame(kFrame);
    }
    // Starts the trigger's completion and returns at once with a handle. The trigger runs up to
    // its first wait inside this call, and the rest needs frames.
    template <class T>
    Async::Handle<void> Complete(T& trigger) {
        return runtime.Scheduler().Start(trigger.OnTaskCompleted(task));
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakeReveal> reveal = std::make_shared<FakeReveal>();
    Di::Container container{"Island1"};
    TaskData task{Pebblefen::Data::StoryTaskDefinition{}};
};

// ---- Object trigger --------------------------------------------------------------------------

TEST_F(WorldTaskTriggersTest, TheObjectTriggerHidesEverythingBeforeItShowsAndShownObjectsGrowToUnitScale) {
    auto done = Complete(Modify());
    // Half a second is past the start of both objects' hiding, yet Crates is still on: an object
    // is switched off at the end of its shrinking, not at the start.
    Seconds(0.5);
    EXPECT_FALSE(Active("Patio/Table"));  // still hiding
    EXPECT_TRUE(Active("Patio/Crates"));
    // Two objects a tenth apart, then a second: the show starts at 1.2 s.
    Seconds(0.6);
    EXPECT_FALSE(Active("Patio/Crates"));
    EXPECT_FALSE(Active("Patio/Leaves"));
    EXPECT_FALSE(Active("Patio/Table"));
    // 1.3 s in all, just past the start of the show at 2 x 0.1 + 1 = 1.2 s.
    Seconds(0.2);
    EXPECT_TRUE(Active("Patio/Table"));
    EXPECT_FALSE(done.IsDone());
    Seconds(1.2);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(Modify().IsCompleted());
    EXPECT_EQ(Scale("Patio/Table"), (Engine::Vec2{1, 1}));  // not its authored half size
    // Neither focus flag is set, so the camera must stay where it is.
    EXPECT_TRUE(camera->reasons.empty());
}

TEST_F(WorldTaskTriggersTest, TheObjectTriggerFocusesTheCameraOnEachNonEmptyList) {
    Modify().FocusHideObjects = true;
    Modify().FocusShowObjects = true;
    // Showing has its focus flag set but nothing to focus on.
    Modify().ShowObjects.clear();
    auto done = Complete(Modify());
    Seconds(4);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(camera->reasons, std::vector<std::string>{"HideObjects"});  // nothing to show: no move
    // The middle of the two hidden objects, at (4, 2) and (6, 2).
    EXPECT_EQ(camera->last, (Engine::Vec2{5, 2}));
}

TEST_F(WorldTaskTriggersTest, TheFadingObjectTriggerFadesOutAndInAtTheAuthoredScale) {
    Modify().FadeInsteadOfScale = true;
    auto done = Complete(Modify());
    Seconds(3);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_FALSE(Active("Patio/Crates"));
    // Crates starts at an alpha of 0.9, so the 0 is the work of the fade.
    EXPECT_FLOAT_EQ(Obj("Patio/Crates").GetComponent<Engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_TRUE(Active("Patio/Table"));
    EXPECT_FLOAT_EQ(Obj("Patio/Table").GetComponent<Engine::SpriteRenderer>()->color.a, 1.0f);
    // Without the growing, Table keeps its authored half size and does not end at 1.
    EXPECT_EQ(Scale("Patio/Table"), (Engine::Vec2{0.5f, 0.5f}));
}

TEST_F(WorldTaskTriggersTest, AtLoadTheObjectTriggerShowsItsEndStateAndSkipsAMissingObjectWithALog) {
    TestSupport::LogCapture log;
    // Destroying one of the two hidden objects leaves the trigger with a reference to nothing.
    runtime.Destroy(Obj("Patio/Leaves"));
    // No coroutine and no frame: everything below must hold as soon as this call returns.
    Modify().OnCompleteOnStart(task);
    EXPECT_FALSE(Active("Patio/Crates"));
    EXPECT_TRUE(Active("Patio/Table"));
    // At load the authored scale stays, whereas a completion during play grows the object to 1.
    EXPECT_EQ(Scale("Patio/Table"), (Engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    EXPECT_TRUE(camera->reasons.empty());
    // Comparing the whole list shows that the gap is logged once and that nothing else is logged
    // as an error.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Patio/Modify: an object to hide is missing; it is skipped"});
}

// ---- Cleanup trigger -------------------------------------------------------------------------

TEST_F(WorldTaskTriggersTest, TheCleanupSweepsTheDebrisThenGrowsEachPieceToItsOwnScaleATenthApart) {
    auto& cleanup = Cleanup();
    // Compares addresses, so it must be this very object. The rest of the test has no meaning
    // without the group, hence ASSERT.
    ASSERT_EQ(cleanup.DirtyGroup.Get(), &Obj("Patio/Cleanup/Dirty"));  // found by name
    auto done = Complete(cleanup);
    // Two pieces a tenth apart, then a second: the reveal starts at 1.2 s.
    Seconds(1.15);
    EXPECT_FALSE(Active("Patio/Cleanup/Dirty/Rubble1"));
    EXPECT_FALSE(Active("Patio/Cleanup/Clean"));
    // 1.25 s in all: Bench has been growing since 1.2 s and is still below its 0.8, while Lamp,
    // the third piece, has its turn at 1.4 s. Lamp is held at 0 until then and does not appear at
    // its authored 0.6.
    Seconds(0.1);
    EXPECT_TRUE(Active("Patio/Cleanup/Clean"));
    EXPECT_TRUE(Active("Patio/Cleanup/Clean/Bench"));  // switched on though authored off
    EXPECT_LT(Scale("Patio/Cleanup/Clean/Bench").x, 0.8f);
    EXPECT_EQ(Scale("Patio/Cleanup/Clean/Lamp"), (Engine::Vec2{0, 0}));  // not started yet
    Seconds(0.05);
    EXPECT_EQ(Scale("Patio/Cleanup/Clean/Lamp"), (Engine::Vec2{0, 0}));
    // The last piece starts at 1.4 s and ends there: nothing waits after it.
    EXPECT_FALSE(done.IsDone());
    // 1.5 s in all. The trigger is done although the pieces are still growing; their tweens run on
    // without it.
    Seconds(0.2);
    EXPECT_TRUE(done.IsCompleted());
    // Long enough for the growth to end, so that each piece can be compared with its own authored
    // scale.
    Seconds(2.5);
    EXPECT_NEAR(Scale("Patio/Cleanup/Clean/Bench").x, 0.8f, 1e-4);
    EXPECT_NEAR(Scale("Patio/Cleanup/Clean/Pot").x, 1.5f, 1e-4);
    EXPECT_NEAR(Scale("Patio/Cleanup/Clean/Lamp").x, 0.6f, 1e-4);
}

TEST_F(WorldTaskTriggersTest, AnEmptyDebrisGroupMakesNoCameraMoveAndShortensThePauseBeforeTheDialog) {
    auto& cleanup = Cleanup();
    cleanup.FocusHideObjects = true;
    // Having a completion dialog is what brings in the pause after the last piece; without one,
    // the test above ends with no wait.
    cleanup.CompletionDialog = "PatioDebrisCleared";  // no dialog player here: the step itself ends at once
    runtime.Destroy(Obj("Patio/Cleanup/Dirty/Rubble1"));
    runtime.Destroy(Obj("Patio/Cleanup/Dirty/Rubble2"));
    // A frame runs after the destruction, so the trigger starts with a group that is already
    // empty.
    runtime.RunFrame(kFrame);
    auto done = Complete(cleanup);
    // The reveal's pieces start at 0, 0.1 and 0.2 s; then a second's pause, not two and a half.
    Seconds(1.1);
    // The last piece starts at 0.2 s and the pause lasts 1 s, so the end is due at 1.2 s: not yet
    // at 1.1 s, but past at 1.3 s. A pause of 2.5 s would end at 2.7 s.
    EXPECT_FALSE(done.IsDone());
    Seconds(0.2);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(camera->reasons.empty());
}

TEST_F(WorldTaskTriggersTest, TheFullScreenCleanupSwapsTheGroupsUnderTheRevealAfterItsCover) {
    auto& cleanup = Cleanup();
    cleanup.FullscreenAnimation = true;
    auto done = Complete(cleanup);
    // No frame has run yet: the effect is started inside the call.
    EXPECT_EQ(reveal->plays, 1);
    // The two waits bracket the swap: at 2.2 s the old groups still stand, at 2.3 s they have
    // changed places and the trigger is done.
    Seconds(2.2);
    EXPECT_TRUE(Active("Patio/Cleanup/Dirty"));
    EXPECT_FALSE(Active("Patio/Cleanup/Clean"));
    Seconds(0.1);
    EXPECT_FALSE(Active("Patio/Cleanup/Dirty"));
    EXPECT_TRUE(Active("Patio/Cleanup/Clean"));
    EXPECT_TRUE(done.IsCompleted());
    // The pieces keep their authored states.
    EXPECT_FALSE(Active("Patio/Cleanup/Clean/Bench"));
    EXPECT_TRUE(Active("Patio/Cleanup/Dirty/Rubble1"));
}

TEST_F(WorldTaskTriggersTest, ACleanupStartsEachCompletionAfreshSoTheMarkerWaitsForIt) {
    auto& cleanup = Cleanup();
    cleanup.OnCompleteOnStart(task);
    auto first = Complete(cleanup);
    Seconds(2);
    // The second run only says something if the first one left the trigger completed.
    ASSERT_TRUE(first.IsCompleted());
    auto again = Complete(cleanup);
    // Checked before any frame: the second run clears the flag of the first at its very start, so
    // nobody can read the old result as the new one.
    EXPECT_FALSE(cleanup.IsCompleted());
    EXPECT_FALSE(again.IsDone());
}

TEST_F(WorldTaskTriggersTest, AtLoadTheCleanupShowsTheCleanPiecesAndNoDebrisAtOnce) {
    // The flag is set so that the check for no camera move below tests the load itself and not a
    // missing request.
    Cleanup().FocusHideObjects = true;
    Cleanup().OnCompleteOnStart(task);
    EXPECT_FALSE(Active("Patio/Cleanup/Dirty"));
    // The debris pieces are switched off one by one as well as their group, unlike in the
    // full-screen swap.
    EXPECT_FALSE(Active("Patio/Cleanup/Dirty/Rubble1"));
    EXPECT_TRUE(Active("Patio/Cleanup/Clean"));
    // Bench is authored off, yet it must be on here, as it is after the animated cleanup.
    EXPECT_TRUE(Active("Patio/Cleanup/Clean/Bench"));
    EXPECT_EQ(Scale("Patio/Cleanup/Clean/Pot"), (Engine::Vec2{1.5f, 1.5f}));
    EXPECT_FALSE(Cleanup().IsCompleted());  // the flag is left as it was
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    EXPECT_TRUE(camera->reasons.empty());
}

}  // namespace
