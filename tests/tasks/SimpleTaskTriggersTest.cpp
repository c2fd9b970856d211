// The three simple task triggers: a dialog trigger plays its knot on activation and at
// completion (in both lists the completion goes on at once, its flag already set), not at load,
// and not at all with dialogs off; a timeline trigger waits for its timeline's end, shows the
// last frame at load without playing, and completes at once without one; an animation trigger
// fires its parameter at completion and at load and completes at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/TimelinePlayer.h"
#include "tasks/AnimateNpcTaskTrigger.h"
#include "tasks/DialogTaskTrigger.h"
#include "tasks/IDialogSettings.h"
#include "tasks/ITaskCamera.h"
#include "tasks/PlayableDirectorTaskTrigger.h"
#include "tasks/TaskData.h"
#include "tasks/TaskTriggerServices.h"

namespace {

using namespace Pebblefen::Tasks;
using DialogTest::DialogWorld;

// Trigger starts bare, and each test adds the component it needs. Sign's timeline takes the scale
// from 0 at 0 s to 1.2 at 1 s, and the timeline tests rely on that length and end value.
const char* kScene = R"(
scene: Island1
objects:
  - name: Trigger
  - name: Oki
    components: [{type: Animator}]
  - name: Sign
    components:
      - {type: SpriteRenderer}
      - type: TimelinePlayer
        tracks:
          - {target: Sign, property: scale, keys: [[0, 0], [1, 1.2]]}
)";

struct Settings : IDialogSettings {
    // Read at each call, so a test can switch dialogs on or off while it runs.
    bool enabled = true;
    bool IsDialogEnabled() override { return enabled; }
};

// Must match the shipped story's text for PatioDebrisCleared exactly, since Shown compares whole
// lines.
constexpr const char* kLine = "Look at that! Sunshine on the patio again.";

class SimpleTaskTriggersTest : public testing::Test {
protected:
    void SetUp() override {
        // Loaded additively, so the scene joins whatever DialogWorld has already loaded instead of
        // replacing it.
        w.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                        Engine::LoadSceneMode::Additive);
        // The empty deleter makes this a pointer that does not own: the scheduler belongs to the
        // runtime and must not be deleted with the services.
        services = std::make_shared<TaskTriggerServices>(
            w.bus, std::shared_ptr<Async::Scheduler>(&w.runtime.Scheduler(), [](Async::Scheduler*) {}),
            Di::Optional<DialogPlayer>(w.player),
            Di::Optional<IDialogSettings>(std::shared_ptr<IDialogSettings>(settings)));
    }
    Engine::GameObject& Obj(const char* path) { return *w.runtime.Scenes().FindByPath(path); }
    // Each call adds another component to the same object, so a second call gives a fresh trigger
    // whose completion flag is independent of the first.
    DialogTaskTrigger& Dialog() {
        auto& t = Obj("Trigger").AddComponent<DialogTaskTrigger>();
        t.Construct(services);
        t.DialogId = "PatioDebrisCleared";
        return t;
    }
    PlayableDirectorTaskTrigger& Director() {
        auto& t = Obj("Trigger").AddComponent<PlayableDirectorTaskTrigger>();
        t.Construct(services);
        t.director = Obj("Sign").GetComponent<Engine::TimelinePlayer>()->SelfRef<Engine::TimelinePlayer>();
        return t;
    }
    int Shown(const std::string& line) const {
        int n = 0;
        for (const auto& l : w.Lines()) n += l == line;
        return n;
    }
    // The tests read the handle straight after this call, so a trigger that has nothing to wait
    // for must finish without a frame.
    Async::Handle<void> Complete(TaskTriggerTarget& t) { return w.runtime.Scheduler().Start(t.OnTaskCompleted(task)); }

    // Declared before the services, so it outlives the scheduler pointer they hold.
    DialogWorld w{DialogWorld::ShippedStory()};
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<TaskTriggerServices> services;
    TaskData task{Pebblefen::Data::StoryTaskDefinition{}};
};

TEST_F(SimpleTaskTriggersTest, ADialogTriggerInBothListsPlaysOnActivationAndLetsTheCompletionOnAtOnce) {
    auto& t = Dialog();
    t.OnTaskActivated(task);
    w.Seconds(0.5);
    EXPECT_EQ(Shown(kLine), 1);
    EXPECT_FALSE(t.IsCompleted());  // until the dialog is over
    w.Tap();
    w.Tap();
    w.Seconds(1);
    // Asserted because the rest depends on it: with the flag unset, the completion would wait for
    // the dialog, as the next test shows.
    ASSERT_TRUE(t.IsCompleted());
    // The completion finds the flag set: the marker goes on while the knot plays again.
    auto done = Complete(t);
    EXPECT_TRUE(done.IsCompleted());
}

// Without an activation beforehand the flag is unset, so the handle stays open until the taps have
// ended the dialog.
TEST_F(SimpleTaskTriggersTest, ADialogTriggerWaitsForItsDialogAtCompletion) {
    auto& t = Dialog();
    auto done = Complete(t);
    w.Seconds(0.5);
    EXPECT_EQ(Shown(kLine), 1);
    EXPECT_FALSE(done.IsDone());
    w.Tap();
    w.Tap();
    w.Seconds(1);
    EXPECT_TRUE(done.IsCompleted());
}

TEST_F(SimpleTaskTriggersTest, WithDialogsOffOrAtLoadADialogTriggerCompletesWithoutALine) {
    settings->enabled = false;
    auto& t = Dialog();
    auto done = Complete(t);
    w.Seconds(0.1);
    EXPECT_TRUE(done.IsCompleted());
    // Dialogs are on again, so the silence of the second trigger comes from the load path and not
    // from the setting.
    settings->enabled = true;
    auto& restored = Dialog();
    restored.OnCompleteOnStart(task);
    EXPECT_TRUE(restored.IsCompleted());
    w.Seconds(0.5);
    EXPECT_TRUE(w.Lines().empty());
}

TEST_F(SimpleTaskTriggersTest, ATimelineTriggerWaitsForTheTimelinesEnd) {
    auto& t = Director();
    auto done = Complete(t);
    w.Seconds(0.5);
    EXPECT_FALSE(done.IsDone());
    EXPECT_GT(Obj("Sign").GetTransform().localScale.x, 0.0f);
    // Makes 1.1 s in all, just past the timeline's end at 1 s.
    w.Seconds(0.6);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_NEAR(Obj("Sign").GetTransform().localScale.x, 1.2f, 1e-4);
}

TEST_F(SimpleTaskTriggersTest, AtLoadATimelineTriggerShowsTheLastFrameWithoutPlaying) {
    auto& t = Director();
    t.OnCompleteOnStart(task);
    EXPECT_FALSE(t.Director()->IsPlaying());
    // No frame has run, so the end scale must come from setting the last frame directly.
    EXPECT_NEAR(Obj("Sign").GetTransform().localScale.x, 1.2f, 1e-4);
    auto& none = Director();
    // With no timeline to play, activation and load must pass without harm, and the completion
    // must finish at once.
    none.director.Reset();
    none.OnTaskActivated(task);
    none.OnCompleteOnStart(task);
    EXPECT_TRUE(Complete(none).IsCompleted());
}

// This trigger is used without Construct, since it needs none of the shared services.
TEST_F(SimpleTaskTriggersTest, AnAnimationTriggerFiresItsParameterAndCompletesAtOnce) {
    auto& t = Obj("Trigger").AddComponent<AnimateNpcTaskTrigger>();
    auto* animator = Obj("Oki").GetComponent<Engine::Animator>();
    t.TargetAnimator = animator->SelfRef<Engine::Animator>();
    t.Animation = "Idle2";
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_TRUE(Complete(t).IsCompleted());
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(animator->IsTriggerSet("Idle2"));
    // Cleared so that the final check proves the load path sets the parameter itself, not that it
    // was left over from the completion.
    animator->ResetTrigger("Idle2");
    t.OnCompleteOnStart(task);
    EXPECT_TRUE(animator->IsTriggerSet("Idle2"));
}

}  // namespace
