// The task registry's rules on the first island: prerequisites ("None" is met, an empty one
// never), activation, cool-downs and secrets decide a card's activity; a card still needs an item
// only while it is active; a task whose prerequisite is itself or no story task is unreachable;
// identifiers sort as the player's language sorts text.
#include <gtest/gtest.h>

#include "IslandGame.h"
#include "framework/core/ITimeProvider.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskData.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

class Registry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ToTheIsland()); }
    Tasks::TaskData& Data(const std::string& id) { return *game.Marker(id).Data(); }

    TestSupport::TempFolder tmp{"registry"};
    IslandGame game{tmp / "data"};
};

TEST_F(Registry, PrerequisitesActivationCooldownAndSecretsDecideActivity) {
    auto& r = game.Registry();
    auto& state = game.TaskRecord();
    EXPECT_TRUE(r.IsPrerequisiteMet("None"));
    EXPECT_FALSE(r.IsPrerequisiteMet(""));
    EXPECT_FALSE(r.IsPrerequisiteMet(kClearDoor));
    EXPECT_TRUE(r.IsTaskActive(Data(kClearDoor)));
    EXPECT_FALSE(r.IsTaskActive(Data(kSweepFloor)));
    state.CompletedTasksHash.insert(kClearDoor);
    state.TaskCompletionCount[kClearDoor] = 1;
    EXPECT_FALSE(r.IsTaskActive(Data(kClearDoor)));  // completed
    EXPECT_TRUE(r.IsTaskActive(Data(kSweepFloor)));

    const char* oven = "Cafe-Zone01-03CafeKitchen-002FixOven";
    state.CompletedTasksHash.insert("Cafe-Zone01-03CafeKitchen-001CleanDebris");
    EXPECT_FALSE(r.IsTaskActive(Data(oven)));  // not activated
    state.ActivatedTasks.push_back(oven);
    EXPECT_TRUE(r.IsTaskActive(Data(oven)));

    const char* cleanup = "Cafe-Zone01-06Beach-003BeachCleanup";
    const char* shells = "Cafe-Zone01-06Beach-002ShellHunt";
    state.CompletedTasksHash.insert("Cafe-Zone01-06Beach-001ClearPathway");
    EXPECT_TRUE(r.IsTaskActive(Data(cleanup)));
    EXPECT_FALSE(r.IsTaskActive(Data(shells)));  // secret: never an active card
    auto time = game.Global().Resolve<Framework::Core::ITimeProvider>();
    state.TaskCooldown[cleanup] =
        std::chrono::time_point_cast<std::chrono::milliseconds>(time->Now() + std::chrono::hours(1));
    EXPECT_FALSE(r.IsTaskActive(Data(cleanup)));
    state.TaskCooldown[cleanup] = std::chrono::time_point_cast<std::chrono::milliseconds>(time->Now());
    EXPECT_TRUE(r.IsTaskActive(Data(cleanup)));  // at the stored time it is over
    // A repeatable task counts as completed once it has a count: its card goes inactive.
    state.TaskCompletionCount[cleanup] = 1;
    EXPECT_FALSE(r.IsTaskActive(Data(cleanup)));
}

TEST_F(Registry, ACardNeedsAnItemOnlyWhileItIsActive) {
    auto& r = game.Registry();
    EXPECT_TRUE(r.HasTask(1, TileType::Coffee));
    EXPECT_FALSE(r.HasTask(1, TileType::BakedGoods));  // the floor's task is not active yet
    EXPECT_FALSE(r.HasTask(7, TileType::Wood));
    game.TaskRecord().CompletedTasksHash.insert(kClearDoor);
    game.TaskRecord().TaskCompletionCount[kClearDoor] = 1;
    EXPECT_FALSE(r.HasTask(1, TileType::Coffee));
    EXPECT_TRUE(r.HasTask(1, TileType::BakedGoods));

    Tasks::TaskRegistry::Card match;
    const auto cards =
        std::vector<Tasks::TaskRegistry::Card>{r.CardOf(game.Marker(kSweepFloor)), r.CardOf(game.Marker(kClearDoor))};
    ASSERT_TRUE(Tasks::TaskRegistry::AnyMatch(cards, 1, TileType::Coffee, &match));
    EXPECT_EQ(match, cards[1]);
    EXPECT_FALSE(Tasks::TaskRegistry::AnyMatch(cards, 2, TileType::Coffee, nullptr));
    EXPECT_EQ(Tasks::TaskRegistry::RequirementKey(game.Marker(kSweepFloor).Data()->Requirements()[1]), "Coins-0");
    EXPECT_EQ(Tasks::TaskRegistry::RequirementKey(game.Marker(kClearDoor).Data()->Requirements()[0]), "Coffee-1");
}

TEST_F(Registry, ATaskWhosePrerequisiteIsItselfOrNoStoryTaskIsUnreachable) {
    auto& r = game.Registry();
    auto& door = game.Marker(kClearDoor);
    EXPECT_TRUE(r.IsTaskReachable(door));
    const std::string prerequisite = door.Data()->PrerequisiteTaskId;
    door.Data()->PrerequisiteTaskId = kClearDoor;  // itself
    EXPECT_FALSE(r.IsTaskReachable(door));
    door.Data()->PrerequisiteTaskId = "NotAStoryTask";
    EXPECT_FALSE(r.IsTaskReachable(door));
    door.Data()->PrerequisiteTaskId = "";  // empty: reachable, never met
    EXPECT_TRUE(r.IsTaskReachable(door));
    door.Data()->PrerequisiteTaskId = prerequisite;
}

TEST_F(Registry, IdentifiersSortAsThePlayersLanguageSortsText) {
    auto& r = game.Registry();
    // Character codes would put every capital first.
    EXPECT_TRUE(r.CultureLess("GameHub:Tasks/apple", "GameHub:Tasks/Banana"));
    EXPECT_FALSE(r.CultureLess("GameHub:Tasks/Banana", "GameHub:Tasks/apple"));
    EXPECT_TRUE(r.CultureLess("GameHub:Tasks/01Cafe/001", "GameHub:Tasks/02CafePatio/001"));
}

}  // namespace
