// The completion of a task in the whole game, where it can go wrong: a repeatable task pays its
// (newly drawn) rewards at every repeat, after its cool-down; a completion trigger that fails
// ends the completion before anything is taken or recorded; the task window grants every reward
// by its own row, also when the template lacks a row; a task that completes the island hands the
// interface's input back when its celebration ends; each reward is paid once however often it
// is asked for.
#include <gtest/gtest.h>

#include <stdexcept>

#include "IslandGame.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/LevelCompleteView.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/TaskProgressionTracker.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;
using Tasks::TaskMarker;

constexpr const char* kPathway = "Cafe-Zone01-06Beach-001ClearPathway";
constexpr const char* kCleanup = "Cafe-Zone01-06Beach-003BeachCleanup";

// Every task before the beach's cleanup done in an earlier run.
void CompleteAllBut(IslandGame& game, const std::set<std::string>& open) {
    auto& state = game.TaskRecord();
    for (const auto& [id, marker] : game.Registry().AllTaskMarkers()) {
        if (open.count(id) || marker->Data()->IsRepeatable || marker->Data()->IsSecret) continue;
        state.CompletedTasksHash.insert(id);
        state.TaskCompletionCount[id] = 1;
    }
    state.ActivatedTasks.push_back("Cafe-Zone01-03CafeKitchen-002FixOven");
    game.Global().Resolve<Framework::Data::ISaveManager<Data::TaskState>>()->ForceSave();
}

TEST(TaskCompletion, ARepeatableTaskPaysItsRedrawnRewardsAtEveryRepeatAfterItsCoolDown) {
    TestSupport::TempFolder tmp("repeatable");
    {
        IslandGame first(tmp / "data");
        ASSERT_TRUE(first.ToTheIsland());
        CompleteAllBut(first, {});
    }
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    auto time = game.Global().Resolve<Framework::Core::ITimeProvider>();
    for (int round = 0; round < 2; ++round) {
        // The island's reload at the end of a round makes its markers anew.
        auto& cleanup = game.Marker(kCleanup);
        ASSERT_TRUE(cleanup.Owner()->ActiveInHierarchy()) << "round " << round;
        const auto requirement = cleanup.Data()->Requirements().front();
        const int pay = std::stoi(cleanup.Data()->Rewards().front().Value);
        EXPECT_GE(pay, 20);
        EXPECT_LE(pay, 40);
        EXPECT_LE(requirement.Level(), 3);
        const float coins = wallet->GoldBalance();
        game.GiveItem(requirement.Type(), requirement.Level());
        game.Seconds(1.1);
        ASSERT_TRUE(game.CompleteFromWindow(kCleanup))
            << round << " " << Data::ToString(requirement.Type()) << requirement.Level() << " have "
            << game.Count(requirement.Type(), requirement.Level()) << " "
            << (game.errors.empty() ? "" : game.errors.back());
        EXPECT_EQ(wallet->GoldBalance(), coins + static_cast<float>(pay)) << "round " << round;
        EXPECT_EQ(game.TaskRecord().TaskCompletionCount.at(kCleanup), round + 1);
        EXPECT_FALSE(game.TaskRecord().CompletedTasksHash.count(kCleanup));
        EXPECT_FALSE(game.TaskRecord().TaskRewardsGranted.count(kCleanup));
        ASSERT_TRUE(game.TaskRecord().TaskCooldown.count(kCleanup));
        // A day later the task may be done again; it shows again after the island's next load.
        time->SetModifierHours(time->ModifierHours() + 25);
        game.ReloadIsland();
    }
}

// A completion trigger that fails.
class FailingTrigger : public Tasks::TaskTriggerTarget {
public:
    Async::Task<void> OnTaskCompleted(const Tasks::TaskData&) override {
        ++runs;
        throw std::runtime_error("the trigger broke");
        co_return;
    }
    int runs = 0;
};

TEST(TaskCompletion, AFailedCompletionTriggerEndsTheCompletionBeforeAnythingIsTakenOrRecorded) {
    TestSupport::TempFolder tmp("failed-trigger");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& door = game.Marker(kClearDoor);
    auto& trigger = door.Owner()->AddComponent<FailingTrigger>();
    door.completionTriggers.push_back(trigger.SelfRef<Tasks::TaskTriggerTarget>());
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    EXPECT_FALSE(game.CompleteFromWindow(kClearDoor));
    EXPECT_EQ(trigger.runs, 1);
    EXPECT_FALSE(game.TaskRecord().CompletedTasksHash.count(kClearDoor));
    EXPECT_EQ(game.Count(TileType::Coffee, 1), 1);
    EXPECT_EQ(game.Registry().CompletionInProgress(), 0);
    EXPECT_EQ(game.UserInterface().Resolve<Tasks::TaskProgressionTracker>()->GetProgress(kCafeArea).first, 0);
    // Its rewards were paid once, and a second attempt does not pay them again.
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GoldBalance();
    door.completionTriggers.clear();
    ASSERT_TRUE(game.CompleteFromWindow(kClearDoor));
    EXPECT_EQ(wallet->GoldBalance(), coins);
    EXPECT_EQ(game.Count(TileType::Coffee, 1), 0);
}

TEST(TaskCompletion, TheWindowGrantsEveryRewardByItsOwnRowAlsoWithoutARowObject) {
    TestSupport::TempFolder tmp("rows");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GoldBalance();
    const int energy = wallet->EnergyBalance();
    const int xp = game.Player().XpPoints;
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto* view = game.OpenTask(kClearDoor);
    ASSERT_NE(view, nullptr);
    // The first reward's row is gone from the window.
    game.app->GetRuntime().Destroy(*view->Owner()->Find("Window/Rewards/Row0"));
    game.Seconds(0.1);
    view->CompleteButton();
    game.Seconds(1.6);
    // Xp 5, gold 20, energy 10: all three paid, each as itself.
    EXPECT_EQ(game.Player().XpPoints, xp + 5);
    EXPECT_EQ(wallet->GoldBalance(), coins + 20);
    EXPECT_EQ(wallet->EnergyBalance(), energy + 10);
}

TEST(TaskCompletion, ARewardAskedForAgainIsNotPaidAgain) {
    TestSupport::TempFolder tmp("once");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GoldBalance();
    auto& door = game.Marker(kClearDoor);
    door.AnimateAndGrantReward(1, {0, 0});
    door.AnimateAndGrantReward(1, {0, 0});
    EXPECT_EQ(wallet->GoldBalance(), coins + 20);
    EXPECT_TRUE(game.TaskRecord().IsRewardGranted(kClearDoor, 1));
    EXPECT_FALSE(game.TaskRecord().IsRewardGranted(kClearDoor, 0));
}

TEST(TaskCompletion, TheIslandsCelebrationHandsTheInterfacesInputBackAndRecordsTheIsland) {
    TestSupport::TempFolder tmp("island-celebration");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& door = game.Marker(kClearDoor);
    door.Data()->CompletesIsland = true;
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto* events = game.Global().Resolve<Engine::UiSystem>()->CurrentEventSystem();
    ASSERT_NE(events, nullptr);
    auto& scheduler = game.app->GetRuntime().Scheduler();
    auto done = scheduler.Start(door.Complete(false));
    game.Seconds(0.2);
    game.ReadDialog(0);  // its completion dialog first
    // During the celebration the interface takes no input.
    game.Seconds(2);
    EXPECT_FALSE(events->Enabled());
    ASSERT_TRUE(game.StepUntil([&] { return done.IsDone(); }, 20));
    EXPECT_TRUE(events->Enabled());
    EXPECT_TRUE(game.TaskRecord().CompletedTasksHash.count(kClearDoor));
    ASSERT_EQ(game.Player().CompletedIslands.size(), 1u);
    EXPECT_EQ(game.Player().CompletedIslands[0], "GameHub");  // the island of land 0
}

}  // namespace

namespace {

TEST(TaskCompletion, TheIslandsRewardsShowInTheLevelCompletePopupAndCollectingEndsTheCelebration) {
    TestSupport::TempFolder tmp("island-popup");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& door = game.Marker(kClearDoor);
    door.Data()->CompletesIsland = true;
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto& scheduler = game.app->GetRuntime().Scheduler();
    auto done = scheduler.Start(door.Complete(true));
    game.Seconds(0.2);
    game.ReadDialog(0);
    auto popup = [&] { return game.LevelComplete(); };
    ASSERT_TRUE(game.StepUntil([&] { return popup() != nullptr; }, 20));
    EXPECT_EQ(popup()->Title->text, "Island Complete!");
    EXPECT_TRUE(game.Player().CompletedIslands.empty()) << "the island waits for the collect";
    popup()->Collect();
    ASSERT_TRUE(game.StepUntil(
        [&] { return game.Player().CompletedIslands.size() == 1u && !game.TaskRecord().CompletedTasksHash.empty(); },
        30));
    EXPECT_TRUE(game.TaskRecord().CompletedTasksHash.count(kClearDoor));
    EXPECT_TRUE(done.IsDone());
}

}  // namespace
