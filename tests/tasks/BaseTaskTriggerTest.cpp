// The task triggers' common ground: the completion the marker waits on (a failed sequence still
// completes, a flag left set lets the marker on at once), the dialog step switched off, the
// camera focus step's timing, and fades that always return to the authored alpha.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Tilemap.h"
#include "support/LogCapture.h"
#include "tasks/BaseTaskTrigger.h"
#include "tasks/IDialogSettings.h"
#include "tasks/ITaskCamera.h"
#include "tasks/TaskData.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/dialog/DialogPlayer.h"

namespace {

using namespace Pebblefen::Tasks;

// Each part of the scene serves an assertion. Planter and Leaf have different alphas (0.8 and
// 0.6), so a fade that returned every visual to one shared value would show. Leaf is inactive, and
// Tiles sits below Soil, which has no visual of its own, so a walk that stopped at active objects
// or at direct children would miss one of them.
const char* kScene = R"(
scene: Island1
objects:
  - name: Trigger
  - name: Planter
    position: [2, 0]
    components: [{type: SpriteRenderer, color: [1, 1, 1, 0.8]}]
    children:
      - {name: Leaf, active: false, position: [0, 1], components: [{type: SpriteRenderer, color: [0.5, 1, 0.5, 0.6]}]}
      - name: Soil
        children:
          - {name: Tiles, components: [{type: Tilemap}]}
)";

// Writes each call down as text, so that a test can compare order and arguments in one vector.
// Coordinates are cut to whole numbers and the seconds to three characters: MoveTo({4, 2}, 0.5,
// "HideObjects") turns 0.500000 into 0.5 and is stored as "move 4,2 0.5 HideObjects".
struct FakeCamera : ITaskCamera {
    std::vector<std::string> calls;
    Engine::Vec2 CurrentPos() override { return {}; }
    void ForcePosition(Engine::Vec2) override { calls.push_back("force"); }
    void MoveTo(Engine::Vec2 p, float seconds, std::string_view reason) override {
        calls.push_back("move " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " +
                        std::to_string(seconds).substr(0, 3) + " " + std::string(reason));
    }
    void ZoomTo(float zoom) override { calls.push_back("zoom " + std::to_string(int(zoom))); }
};

struct Settings : IDialogSettings {
    bool enabled = true;
    bool IsDialogEnabled() override { return enabled; }
};

// A kind that runs whatever the test gives it.
class ScriptedTrigger : public BaseTaskTrigger {
public:
    // The scripts are coroutines written as lambdas. A coroutine reads its captures through the
    // lambda object, so replacing this member while a script is suspended would pull them away;
    // the scripts here capture nothing and take the trigger as a parameter.
    std::function<Async::Task<void>(ScriptedTrigger&)> script;
    bool clearsOnStart = false;
    int runs = 0;

    using BaseTaskTrigger::CameraFocusStep;
    using BaseTaskTrigger::DialogStep;
    using BaseTaskTrigger::SetCompleted;
    using BaseTaskTrigger::Wait;

protected:
    // The count goes up before the script is awaited, so a sequence that is still suspended
    // already counts as started. Without a script the sequence ends at once.
    Async::Task<void> CompletionSequence() override {
        ++runs;
        if (script) co_await script(*this);
    }
    bool ClearsCompletedOnStart() const override { return clearsOnStart; }
};

// Seconds of game time per frame. Since 0.1 has no exact binary form, the tests stay clear of the
// boundary: a wait of 1.0 s is checked as over after 12 frames, not after 10.
constexpr double kFrame = 0.1;

class BaseTaskTriggerTest : public testing::Test {
protected:
    // Wires the trigger by hand, without a container. The dialog player is left out on purpose: a
    // dialog step that ends at once must do so without one.
    void SetUp() override {
        runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                      Engine::LoadSceneMode::Additive);
        services = std::make_shared<TaskTriggerServices>(
            nullptr, Shared(runtime.Scheduler()), Di::Optional<DialogPlayer>{},
            Di::Optional<IDialogSettings>(std::shared_ptr<IDialogSettings>(settings)),
            Di::Optional<ITaskCamera>(std::shared_ptr<ITaskCamera>(camera)),
            Di::Optional<Engine::Tweener>(Shared(tweener)));
        trigger = &Obj("Trigger").AddComponent<ScriptedTrigger>();
        trigger->Construct(services);
    }
    template <class T>
    static std::shared_ptr<T> Shared(T& t) {
        // The deleter does nothing because the fixture owns these objects as plain members. The
        // pointers are therefore only good while the fixture lives.
        return std::shared_ptr<T>(&t, [](T*) {});
    }
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    float Alpha(const char* path) { return Obj(path).GetComponent<Engine::SpriteRenderer>()->color.a; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    // Start runs the task up to its first real wait before it returns, which is why some tests can
    // check the handle without running a frame.
    Async::Handle<void> Complete() { return runtime.Scheduler().Start(trigger->OnTaskCompleted(task)); }

    // The order of these members matters: the runtime takes the clock and the tweener takes the
    // runtime. Destruction runs the other way, so the services, which borrow the scheduler and the
    // tweener, go before both.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<TaskTriggerServices> services;
    ScriptedTrigger* trigger = nullptr;
    TaskData task{Pebblefen::Data::StoryTaskDefinition{}};
};

// The script only waits and never touches the flag, so it is the base class that sets it once the
// sequence is over. At 0.5 s nothing is done; at 1.2 s the 1.0 s wait has passed and both the flag
// and the handle have changed.
TEST_F(BaseTaskTriggerTest, TheCompletionEndsWhenTheSequenceHasSetTheFlag) {
    trigger->script = [](ScriptedTrigger& t) -> Async::Task<void> { co_await t.Wait(1.0); };
    EXPECT_FALSE(trigger->IsCompleted());
    auto done = Complete();
    Frames(5);
    EXPECT_FALSE(done.IsDone());
    EXPECT_FALSE(trigger->IsCompleted());
    Frames(7);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(trigger->IsCompleted());
}

// The throw comes after a wait, so it happens in a later frame and not inside the call that
// started the completion. The error must still end as a log line with the object's name and the
// exception's text.
TEST_F(BaseTaskTriggerTest, AFailingSequenceIsLoggedAndStillCompletes) {
    TestSupport::LogCapture log;
    trigger->script = [](ScriptedTrigger& t) -> Async::Task<void> {
        co_await t.Wait(0.5);
        throw std::runtime_error("the rake broke");
    };
    auto done = Complete();
    Frames(8);
    EXPECT_TRUE(done.IsCompleted());  // not faulted: the marker goes on to its next trigger
    EXPECT_TRUE(trigger->IsCompleted());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "The completion of Trigger failed: the rake broke"));
}

// No frame runs here: the handle is complete although the script still has a second to wait. The
// run count shows that the new sequence was started all the same, not skipped.
TEST_F(BaseTaskTriggerTest, AFlagStillSetLetsTheMarkerOnAtOnceWhileTheNewSequenceRuns) {
    trigger->SetCompleted(true);
    trigger->script = [](ScriptedTrigger& t) -> Async::Task<void> { co_await t.Wait(1.0); };
    auto done = Complete();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(trigger->runs, 1);
}

// Same start as the test before, except for clearsOnStart. The old flag has to be dropped before
// the completion looks at it, otherwise the handle would be done at once.
TEST_F(BaseTaskTriggerTest, AKindThatClearsTheFlagOnStartIsWaitedForAgain) {
    trigger->SetCompleted(true);
    trigger->clearsOnStart = true;
    trigger->script = [](ScriptedTrigger& t) -> Async::Task<void> { co_await t.Wait(1.0); };
    auto done = Complete();
    EXPECT_FALSE(done.IsDone());
    Frames(12);
    EXPECT_TRUE(done.IsCompleted());
}

TEST_F(BaseTaskTriggerTest, WithDialogsOffOrAnEmptyKnotTheDialogStepEndsAtOnce) {
    settings->enabled = false;
    EXPECT_FALSE(trigger->DialogsEnabled());
    auto off = runtime.Scheduler().Start(trigger->DialogStep("PatioDebrisBefore"));
    EXPECT_TRUE(off.IsCompleted());
    settings->enabled = true;
    auto empty = runtime.Scheduler().Start(trigger->DialogStep(""));
    EXPECT_TRUE(empty.IsCompleted());
}

// The step is a glide of 0.5 s, the optional zoom, then another wait. Without ControlZoom the zoom
// argument of 3 is ignored, but both waits stay: at 0.6 s the step is still running, at 1.2 s it
// is over.
TEST_F(BaseTaskTriggerTest, TheFocusStepGlidesWaitsZoomsWhenAskedAndWaitsAgain) {
    auto plain = runtime.Scheduler().Start(trigger->CameraFocusStep({4, 2}, "HideObjects", 3));
    EXPECT_EQ(camera->calls, std::vector<std::string>{"move 4,2 0.5 HideObjects"});
    Frames(6);
    EXPECT_FALSE(plain.IsDone());
    Frames(6);
    EXPECT_TRUE(plain.IsCompleted());
    EXPECT_EQ(camera->calls.size(), 1u);  // no zoom without ControlZoom

    camera->calls.clear();
    trigger->ControlZoom = true;
    auto zoomed = runtime.Scheduler().Start(trigger->CameraFocusStep({1, 1}, "RevealClean", 3));
    // At 0.4 s the glide is still under way, so only the move is recorded; two frames later, at
    // 0.6 s, the zoom has followed.
    Frames(4);
    EXPECT_EQ(camera->calls.size(), 1u);
    Frames(2);
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"move 1,1 0.5 RevealClean", "zoom 3"}));
    Frames(6);
    EXPECT_TRUE(zoomed.IsCompleted());
}

TEST_F(BaseTaskTriggerTest, AFadeToZeroStartsAtTheAuthoredAlphaAndEndsSwitchedOff) {
    auto& planter = Obj("Planter");
    trigger->AnimateFade(planter, 0, 1.0, 0.1);
    // Every visual of the subtree is touched, the inactive leaf switched on for it.
    EXPECT_TRUE(Obj("Planter/Leaf").ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("Planter"), 0.8f);
    EXPECT_FLOAT_EQ(Alpha("Planter/Leaf"), 0.6f);
    Frames(6);
    EXPECT_LT(Alpha("Planter"), 0.8f);
    EXPECT_GT(Alpha("Planter"), 0.0f);
    // Colours stay as authored, only the alpha moves.
    EXPECT_FLOAT_EQ(Obj("Planter/Leaf").GetComponent<Engine::SpriteRenderer>()->color.r, 0.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(Alpha("Planter"), 0.0f);
    // Tiles is two levels down and is a Tilemap, not a sprite, so this covers both the depth of
    // the walk and the second kind of visual.
    EXPECT_FLOAT_EQ(Obj("Planter/Soil/Tiles").GetComponent<Engine::Tilemap>()->color.a, 0.0f);
    EXPECT_FALSE(planter.ActiveSelf());
}

// The second fade starts while the planter is somewhere between 0.8 and 0. A target of 1 means the
// whole authored alpha, so it must end at 0.8; had the fade taken the current alpha as authored,
// it would end lower.
TEST_F(BaseTaskTriggerTest, AFadeInStartsTransparentAndReturnsToTheAuthoredAlphaNotAHalfFadedOne) {
    auto& planter = Obj("Planter");
    // Half-way out, then in again: the way in ends at the authored alpha.
    trigger->AnimateFade(planter, 0, 1.0, 0);
    Frames(5);
    // Stops the way out before it finishes, so that it neither goes on lowering the alpha nor
    // switches the planter off during the way in.
    tweener.KillAll();
    ASSERT_GT(Alpha("Planter"), 0.0f);
    ASSERT_LT(Alpha("Planter"), 0.8f);
    trigger->AnimateFade(planter, 1, 1.0, 0);
    EXPECT_FLOAT_EQ(Alpha("Planter"), 0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(Alpha("Planter"), 0.8f);
    EXPECT_FLOAT_EQ(Alpha("Planter/Leaf"), 0.6f);
    EXPECT_TRUE(planter.ActiveSelf());
}

// Planter's direct children stand at (2, 1) and (2, 0) in the world, which gives (2, 0.5). The
// inactive Leaf counts; Planter itself and the deeper Tiles do not, as either would pull y down to
// a third. In the list, (0, 0) and (2, 0) give (1, 0): the empty reference is left out of the
// divisor too, or x would be 2/3.
TEST_F(BaseTaskTriggerTest, TheMeanPositionIsOverTheChildrenOrTheListed) {
    EXPECT_EQ(BaseTaskTrigger::GetAvgPos(Obj("Planter")), (Engine::Vec2{2, 0.5f}));
    std::vector<Engine::Ref<Engine::GameObject>> list{Obj("Trigger").SelfRef(), Obj("Planter").SelfRef(), {}};
    EXPECT_EQ(BaseTaskTrigger::GetAvgPos(list), (Engine::Vec2{1, 0}));
}

}  // namespace
