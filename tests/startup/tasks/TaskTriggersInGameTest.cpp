// The task triggers in the whole game: a marker runs its completion triggers one after another,
// each awaited until it has set its flag, then the other triggers it has not run yet; a trigger
// whose sequence fails is logged and the completion still goes on and is recorded. The patio task
// plays its dialogs around the debris sweep and hides the old heap before the parasol shows; the
// island's next load finds those end states at once, without dialog or animation.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "IslandGame.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "tasks/BaseTaskTrigger.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/dialog/DialogSignals.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

constexpr const char* kPatio = "Cafe-Zone01-02CafePatio-001ClearDebris";

// Writes "<name> start" and "<name> end" around a one-second sequence (or fails half-way).
class RecordingTrigger : public Tasks::BaseTaskTrigger {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    bool fails = false;

protected:
    Async::Task<void> CompletionSequence() override {
        log->push_back(name + " start");
        co_await Wait(0.5);
        if (fails) throw std::runtime_error("the hinge snapped");
        co_await Wait(0.5);
        log->push_back(name + " end");
    }
};

class TaskTriggersInGame : public testing::Test {
protected:
    Engine::GameObject* Find(IslandGame& game, const char* path) {
        return game.app->GetRuntime().Scenes().FindByPath(path);
    }
    bool Active(IslandGame& game, const char* path) {
        auto* o = Find(game, path);
        return o && o->ActiveInHierarchy();
    }
    RecordingTrigger& Add(IslandGame& game, const char* name) {
        auto& marker = game.Marker(kClearDoor);
        auto& t = marker.Owner()->AddComponent<RecordingTrigger>();
        t.name = name;
        t.log = &log;
        t.Construct(game.app->Contexts().ContainerOf("GameHub")->Resolve<Tasks::TaskTriggerServices>());
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(TaskTriggersInGame, TheCompletionAwaitsEachTriggerInTurnAndRunsAnotherOnlyOnce) {
    TestSupport::TempFolder tmp("trigger-order");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& door = game.Marker(kClearDoor);
    auto& a = Add(game, "A");
    auto& b = Add(game, "B");
    auto& c = Add(game, "C");
    door.completionTriggers.push_back(a.SelfRef<Tasks::TaskTriggerTarget>());
    door.completionTriggers.push_back(b.SelfRef<Tasks::TaskTriggerTarget>());
    door.otherTriggers.push_back(b.SelfRef<Tasks::TaskTriggerTarget>());
    door.otherTriggers.push_back(c.SelfRef<Tasks::TaskTriggerTarget>());
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kClearDoor));
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "A end", "B start", "B end", "C start", "C end"}));
}

TEST_F(TaskTriggersInGame, ATriggerWhoseSequenceFailsIsLoggedAndTheCompletionGoesOnAndIsRecorded) {
    TestSupport::TempFolder tmp("trigger-fails");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& door = game.Marker(kClearDoor);
    auto& a = Add(game, "A");
    auto& b = Add(game, "B");
    a.fails = true;
    door.completionTriggers.push_back(a.SelfRef<Tasks::TaskTriggerTarget>());
    door.completionTriggers.push_back(b.SelfRef<Tasks::TaskTriggerTarget>());
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kClearDoor));
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "B start", "B end"}));
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(game.TaskRecord().CompletedTasksHash.count(kClearDoor));
    EXPECT_EQ(game.Registry().CompletionInProgress(), 0);
    bool logged = false;
    for (const auto& e : game.errors) logged = logged || e.find("the hinge snapped") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TaskTriggersInGame, ThePatioPlaysItsDialogsAroundTheSweepAndALoadRestoresItsEndStatesAtOnce) {
    TestSupport::TempFolder tmp("patio");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    // The café's first area done in an earlier run.
    auto& state = game.TaskRecord();
    for (const char* t :
         {"001ClearDoor", "002SweepFloor", "003RepairWalls", "014CleanBoxes", "015PlaceTables", "016PlacePlants"})
        state.CompletedTasksHash.insert(std::string("Cafe-Zone01-01Cafe-") + t);
    state.CompletedAreas.push_back(kCafeArea);
    game.ReloadIsland();
    game.Seconds(1.1);
    ASSERT_TRUE(Active(game, "Props/PatioCleanup/Dirty/Crates"));
    ASSERT_FALSE(Active(game, "Props/PatioCleanup/Clean"));
    ASSERT_TRUE(Active(game, "Props/PatioDebris"));
    ASSERT_FALSE(Active(game, "Props/PatioSunshade"));

    std::vector<std::string> lines;
    auto sub = game.Global().Bus().Subscribe<Tasks::DialogStepSignal>([&](const Tasks::DialogStepSignal& step) {
        if (step.IsTutorialActive) lines.push_back(step.ActiveTutorialText);
    });
    game.GiveItem(TileType::Coffee, 3);
    game.GiveItem(TileType::Sandwich, 1);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kPatio));
    game.Seconds(4);
    EXPECT_FALSE(Active(game, "Props/PatioCleanup/Dirty/Crates"));
    EXPECT_TRUE(Active(game, "Props/PatioCleanup/Clean/Bench"));
    EXPECT_FALSE(Active(game, "Props/PatioDebris"));
    EXPECT_TRUE(Active(game, "Props/PatioSunshade"));
    // Diveva's lines before the sweep, then after it.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().rfind("The patio is buried", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("Look at that! Sunshine on the patio again.", 0), 0u) << lines.back();
    lines.clear();

    game.ReloadIsland();
    // At once: nothing plays, nothing tweens on the patio.
    EXPECT_FALSE(Active(game, "Props/PatioCleanup/Dirty"));
    EXPECT_TRUE(Active(game, "Props/PatioCleanup/Clean/Bench"));
    EXPECT_TRUE(Active(game, "Props/PatioCleanup/Clean/PottedPlant"));
    EXPECT_EQ(Find(game, "Props/PatioCleanup/Clean/Lantern")->GetTransform().localScale, (Engine::Vec2{0.8f, 0.8f}));
    EXPECT_FALSE(Active(game, "Props/PatioDebris"));
    EXPECT_TRUE(Active(game, "Props/PatioSunshade"));
    EXPECT_EQ(Find(game, "Props/PatioSunshade")->GetTransform().localScale, (Engine::Vec2{1, 1}));
    game.Seconds(3);
    EXPECT_FALSE(game.Dialogs().IsPlaying());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
