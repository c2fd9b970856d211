// The island's tasks in the whole game: the first island starts its fifteen markers together, one
// per story event, and shows the first task; a task whose items are there completes from its
// window (rewards through the ledger, the completion dialog with its choices, the items taken,
// the completion written) and the next task shows; the last task of an area pays the area's
// rewards once and records the area; the island loaded again starts its markers again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "IslandGame.h"
#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "data/records/RewardLedgerState.h"
#include "debug/DebugSettings.h"
#include "orders/IRequirementsProcessor.h"
#include "orders/cards/TaskCardInfo.h"
#include "orders/cards/TaskCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/MergeTileEffect.h"
#include "tasks/TaskData.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarkerButton.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/world/TaskFinderArrow.h"
#include "world/camera/CameraControl.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;
using Tasks::TaskMarker;

bool Shown(TaskMarker& marker) { return marker.Owner() && marker.Owner()->ActiveInHierarchy(); }

std::string Progress(TaskMarker& marker) {
    auto* text = marker.Button() ? marker.Button()->ProgressText.Get() : nullptr;
    return text ? text->text : "-";
}

bool PipShown(TaskMarker& marker) {
    auto* pip = marker.Button() ? marker.Button()->PipImage.Get() : nullptr;
    return pip && pip->ActiveSelf();
}

const Data::RewardLedgerRow* LedgerRow(IslandGame& game, const std::string& key) {
    auto& rows = game.Global().Resolve<Framework::Data::ISaveManager<Data::RewardLedgerState>>()->Data().Rows;
    for (const auto& row : rows)
        if (std::find(row.ClaimKeys.begin(), row.ClaimKeys.end(), key) != row.ClaimKeys.end()) return &row;
    return nullptr;
}

TEST(IslandTasks, TheIslandStartsItsMarkersTogetherAndShowsOnlyTheFirstTask) {
    TestSupport::TempFolder tmp("island-tasks");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto& registry = game.Registry();
    EXPECT_TRUE(registry.TasksStarted());
    EXPECT_EQ(registry.AllTaskMarkers().size(), 15u);
    int shown = 0;
    for (const auto& [id, marker] : registry.AllTaskMarkers()) shown += Shown(*marker);
    EXPECT_EQ(shown, 1);
    auto& door = game.Marker(kClearDoor);
    EXPECT_TRUE(Shown(door));
    EXPECT_EQ(door.MarkerIdentifier(), "GameHub:Tasks/01Cafe/001ClearDoor");
    EXPECT_EQ(Progress(door), "0/1");
    EXPECT_FALSE(PipShown(door));
    // The fix-the-oven task waits for its activation, the others for their prerequisites.
    EXPECT_FALSE(Shown(game.Marker("Cafe-Zone01-03CafeKitchen-002FixOven")));
    // Cards: one per marker, the active ones available, beside the orders on offer; the first
    // task's coffee is needed.
    int tasks = 0, orders = 0;
    for (const auto& card : registry.AvailableTaskList()) {
        tasks += card->Type == Orders::TaskCardInfo::TaskType::Task;
        orders += card->Type == Orders::TaskCardInfo::TaskType::Order;
    }
    EXPECT_EQ(tasks, 1);
    EXPECT_GE(orders, 1);
    EXPECT_TRUE(registry.HasTask(1, TileType::Coffee));
    EXPECT_FALSE(registry.HasTask(2, TileType::Coffee));  // only an inactive card asks for it
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The window says what the task asks for by name and who asks, and how far its chapter is.
TEST(IslandTasks, TheTaskWindowNamesWhatItAsksForWhoAsksAndTheChaptersCount) {
    TestSupport::TempFolder tmp("island-window");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto* view = game.OpenTask(kClearDoor);
    ASSERT_NE(view, nullptr);
    game.Seconds(0.5);
    auto text = [&](const std::string& path) {
        auto* object = view->Owner()->Find(path);
        return object && object->GetComponent<Engine::Text>() ? object->GetComponent<Engine::Text>()->text
                                                              : std::string("(none)");
    };
    EXPECT_EQ(text("Window/Requirements/Row0/Label"), "Cup of Coffee  0/1");
    EXPECT_EQ(view->Portrait, "Portraits/Diveva_Normal");
    EXPECT_EQ(text("Window/Chapter/Slider/Count"), "0 / 6");
}

TEST(IslandTasks, AMetTaskCompletesFromItsWindowAndTheNextTaskShows) {
    TestSupport::TempFolder tmp("island-complete");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GoldBalance();
    const int energy = wallet->EnergyBalance();
    const int xp = game.Player().XpPoints;

    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto& door = game.Marker(kClearDoor);
    EXPECT_EQ(Progress(door), "1/1");
    EXPECT_TRUE(PipShown(door));
    EXPECT_EQ(game.Registry().GetTasksWithMetRequirements().size(), 1u);

    auto* view = game.OpenTask(kClearDoor);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsButtonDisabled);
    EXPECT_EQ(view->Rewards.size(), 3u);
    view->CompleteButton();
    // The rewards, one every half second, each through the ledger once.
    game.Seconds(1.6);
    EXPECT_EQ(wallet->GoldBalance(), coins + 20);
    EXPECT_EQ(wallet->EnergyBalance(), energy + 10);
    EXPECT_EQ(game.Player().XpPoints, xp + 5);
    for (int i = 0; i < 3; ++i) {
        const auto* row = LedgerRow(game, std::string("task:") + kClearDoor + ":0:" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_FALSE(row->IsPending());
    }
    // The completion dialog, with its choices: the door's own choice waits for the door's record.
    ASSERT_TRUE(game.StepUntil([&] { return !game.Dialogs().IsComplete(); }, 3));
    EXPECT_EQ(game.Dialogs().CurrentDialogName(), "01CafeDoorCleared");
    // The first line types itself out: a first tap shows it whole, the next one goes on.
    game.DialogBox().AdvanceText();
    EXPECT_TRUE(game.DialogBox().IsTextShown());
    game.DialogBox().AdvanceText();
    game.Seconds(0.1);
    std::vector<std::string> choices;
    for (const auto& o : game.DialogBox().Choices()) choices.push_back(o.Text);
    EXPECT_EQ(choices, (std::vector<std::string>{"What about the kitchen? ", "Let's sweep the floor."}));
    const auto lines = game.ReadDialog(1);
    EXPECT_EQ(lines.back(), "Thank you for helping me.");
    ASSERT_TRUE(game.StepUntil([&] { return game.TaskRecord().CompletedTasksHash.count(kClearDoor) != 0; }, 3));

    // The coffee was taken; the completion and its count are on disk; the dialog was saved.
    EXPECT_EQ(game.Count(TileType::Coffee, 1), 0);
    EXPECT_EQ(game.TaskRecord().TaskCompletionCount.at(kClearDoor), 1);
    EXPECT_EQ(game.TaskRecord().TaskCompletionCount.at("GameHub:Tasks/01Cafe/001ClearDoor"), 1);
    EXPECT_FALSE(game.TaskRecord().TaskRewardsGranted.count(kClearDoor));
    game.Seconds(1.2);
    EXPECT_FALSE(Shown(door));
    EXPECT_TRUE(Shown(game.Marker(kSweepFloor)));
    EXPECT_EQ(game.Dialogs().GetVisitCount("01CafeDoorCleared"), 1);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    wallet.reset();
    game.app.reset();

    // A restart finds the completion and the next task.
    IslandGame again(game.dataDir);
    ASSERT_TRUE(again.ToTheIsland());
    EXPECT_TRUE(again.TaskRecord().CompletedTasksHash.count(kClearDoor));
    EXPECT_FALSE(Shown(again.Marker(kClearDoor)));
    EXPECT_TRUE(Shown(again.Marker(kSweepFloor)));
    EXPECT_EQ(again.Dialogs().GetVisitCount("01CafeDoorCleared"), 1);
}

TEST(IslandTasks, AWindowOpenedBeforeTheItemsWentPaysNothingAndCompletesNothing) {
    TestSupport::TempFolder tmp("island-vanished");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GoldBalance();
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto* view = game.OpenTask(kClearDoor);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsButtonDisabled);  // counted when it opened
    // The coffee goes elsewhere while the window is open.
    Data::TaskRequirement coffee;
    coffee.Init(TileType::Coffee, 1, 1);
    game.Game().Resolve<Orders::IRequirementsProcessor>()->RemoveRequirements({coffee}, 1);
    view->CompleteButton();
    game.Seconds(3);
    EXPECT_EQ(wallet->GoldBalance(), coins);
    EXPECT_FALSE(game.TaskRecord().CompletedTasksHash.count(kClearDoor));
    EXPECT_TRUE(game.Dialogs().IsComplete());
    EXPECT_TRUE(Shown(game.Marker(kClearDoor)));
}

// The first five tasks of the cafe done in an earlier run; the sixth completes the area.
TEST(IslandTasks, TheLastTaskOfAnAreaPaysTheAreasRewardsOnceAndRecordsTheArea) {
    TestSupport::TempFolder tmp("island-area");
    const char* done[] = {"Cafe-Zone01-01Cafe-001ClearDoor", "Cafe-Zone01-01Cafe-002SweepFloor",
                          "Cafe-Zone01-01Cafe-003RepairWalls", "Cafe-Zone01-01Cafe-014CleanBoxes",
                          "Cafe-Zone01-01Cafe-015PlaceTables"};
    {
        IslandGame first(tmp / "data");
        ASSERT_TRUE(first.ToTheIsland());
        auto& state = first.TaskRecord();
        for (const char* id : done) {
            state.CompletedTasksHash.insert(id);
            state.TaskCompletionCount[id] = 1;
        }
        first.Global().Resolve<Framework::Data::ISaveManager<Data::TaskState>>()->ForceSave();
    }
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto progression = game.UserInterface().Resolve<Tasks::TaskProgressionTracker>();
    EXPECT_EQ(progression->GetProgress(kCafeArea), (std::pair<int, int>{5, 6}));
    ASSERT_TRUE(Shown(game.Marker(kPlacePlants)));
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    const int gems = wallet->GemBalance();
    game.GiveItem(TileType::Groceries, 2);
    game.GiveItem(TileType::Coffee, 3);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kPlacePlants));
    EXPECT_EQ(game.TaskRecord().CompletedAreas, (std::vector<std::string>{kCafeArea}));
    const auto* area = LedgerRow(game, std::string("level:area:") + kCafeArea);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->IsPending());
    EXPECT_EQ(wallet->GemBalance(), gems + 10);
    EXPECT_TRUE(game.TaskRecord().CompletedTasksHash.count(kPlacePlants));
    EXPECT_TRUE(progression->IsCompleted(kCafeArea));

    // At the next load the completed area is not celebrated again.
    game.ReloadIsland();
    EXPECT_EQ(game.TaskRecord().CompletedAreas.size(), 1u);
    EXPECT_EQ(wallet->GemBalance(), gems + 10);
}

TEST(IslandTasks, TheIslandLoadedAgainStartsItsMarkersAgain) {
    TestSupport::TempFolder tmp("island-again");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kClearDoor));
    game.Seconds(1.2);
    game.ReloadIsland();
    EXPECT_TRUE(game.Registry().TasksStarted());
    EXPECT_EQ(game.Registry().AllTaskMarkers().size(), 15u);
    // Started again: the completed door is put away, the floor shows.
    EXPECT_FALSE(Shown(game.Marker(kClearDoor)));
    EXPECT_TRUE(Shown(game.Marker(kSweepFloor)));
    EXPECT_EQ(Progress(game.Marker(kSweepFloor)), "0/1");
}

TEST(IslandTasks, TheGoOfATasksCardClosesTheBoardAndGlidesTheCameraBelowTheTask) {
    TestSupport::TempFolder tmp("island-go");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto rig = game.Game().Resolve<World::CameraControl>();
    rig->ForcePosition({-10, -12});
    game.Game().Bus().Fire(Board::MergeArea::ShowInventorySignal{});
    game.Seconds(0.5);
    auto board = game.Game().Resolve<Board::MergeArea>();
    ASSERT_TRUE(board->IsOpen());
    auto card = game.Registry().CardOf(game.Marker(kClearDoor));
    ASSERT_TRUE(card && card->GoAction);
    card->GoAction();
    game.Seconds(0.5);
    EXPECT_FALSE(board->IsOpen());
    auto focus = game.Game().Resolve<Tasks::TaskFocusMode>();
    EXPECT_EQ(focus->ActiveMarker(), &game.Marker(kClearDoor));
    const Engine::Vec2 door = game.Marker(kClearDoor).FocusPosition();
    EXPECT_NEAR(rig->CurrentPos().x, door.x, 1e-3);
    EXPECT_NEAR(rig->CurrentPos().y, door.y - Tasks::TaskFocusMode::kCameraBelowTarget, 1e-3);
    // The task's window opens only from the task itself; opening it ends the focus.
    EXPECT_EQ(game.View(), nullptr);
    ASSERT_NE(game.OpenTask(kClearDoor), nullptr);
    EXPECT_EQ(focus->ActiveMarker(), nullptr);
}

TEST(IslandTasks, TheGoInTheDebugModeAutoCompleteCompletesTheTaskThenPaysItsRewards) {
    TestSupport::TempFolder tmp("island-auto");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    game.Global().Resolve<Debug::DebugSettings>()->GoButtonMode = "Auto Complete";
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto wallet = game.Game().Resolve<Rewards::CurrencyTracker>();
    const float coins = wallet->GetBalance(Data::CurrencyType::Coins);
    auto card = game.Registry().CardOf(game.Marker(kClearDoor));
    ASSERT_TRUE(card && card->GoAction);
    card->GoAction();
    EXPECT_EQ(game.View(), nullptr) << "no window";
    // The camera's glide, then the completion: its dialog is read through.
    ASSERT_TRUE(game.StepUntil([&] { return game.Dialogs().IsPlaying(); }, 5));
    EXPECT_FALSE(game.ReadDialog().empty());
    ASSERT_TRUE(game.StepUntil([&] { return game.TaskRecord().CompletedTasksHash.count(kClearDoor) > 0; }, 20));
    ASSERT_TRUE(game.StepUntil([&] { return wallet->GetBalance(Data::CurrencyType::Coins) == coins + 20; }, 10));
    EXPECT_EQ(game.Count(TileType::Coffee, 1), 0) << "the completion took the door's item";
    game.Seconds(3);
    EXPECT_EQ(wallet->GetBalance(Data::CurrencyType::Coins), coins + 20) << "each reward once";
}

// The finder arrows: a ready task off screen gets its arrow at the border, the others stay
// parked; anything focused parks them all.
TEST(IslandTasks, AReadyTaskOffScreenGetsItsArrowUntilSomethingIsFocused) {
    TestSupport::TempFolder tmp("island-arrows");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    auto& scenes = game.app->GetRuntime().Scenes();
    auto arrowOf = [&](const std::string& name) {
        auto* object = scenes.FindByPath("FinderArrows/" + name);
        return object ? object->GetComponent<Tasks::TaskFinderArrow>() : nullptr;
    };
    auto* door = arrowOf("01Cafe-001ClearDoor");
    auto* floor = arrowOf("01Cafe-002SweepFloor");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(floor, nullptr);
    // The camera is on the door: no arrow.
    game.Seconds(0.1);
    EXPECT_TRUE(door->IsParked());
    auto rig = game.Game().Resolve<World::CameraControl>();
    rig->ForcePosition({-10, -12});
    game.Seconds(0.1);
    EXPECT_FALSE(door->IsParked());
    EXPECT_TRUE(floor->IsParked()) << "not ready";
    // It points up and to the right, from the lower left.
    EXPECT_GT(door->Angle(), 0);
    EXPECT_LT(door->Angle(), 90);
    // Its tap focuses the door: the camera glides there, every arrow parks.
    door->Click();
    game.Seconds(0.5);
    EXPECT_TRUE(door->IsParked());
    const Engine::Vec2 at = game.Marker(kClearDoor).FocusPosition();
    EXPECT_NEAR(rig->CurrentPos().y, at.y - 2.2f, 1e-3);
    rig->ForcePosition({-10, -12});
    game.Seconds(0.1);
    EXPECT_TRUE(door->IsParked()) << "parked while the focus holds";
    game.Game().Bus().Fire(Tasks::TaskFocusMode::FocusTaskSignal{.Focus = false, .ClearAny = true});
    game.Seconds(0.1);
    EXPECT_FALSE(door->IsParked());
}

}  // namespace

// The fox is placed at the task that comes next when its area says so: below the marker (its
// navigation point's place), after the faded teleport; the first start leaves it at the island's
// starting position, where the position tracker placed it last.
TEST(IslandTasks, TheNextTaskOfAnAreaThatPlacesThePlayerTeleportsTheFoxBelowIt) {
    TestSupport::TempFolder tmp("island-teleport");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    game.Seconds(1.2);
    auto* fox = game.app->GetRuntime().Scenes().FindByPath("Fox");
    ASSERT_NE(fox, nullptr);
    EXPECT_NEAR(Engine::WorldPositionOf(*fox).y, 0.4, 1e-3) << "the starting position";
    game.GiveItem(TileType::Coffee, 1);
    game.Seconds(1.1);
    ASSERT_TRUE(game.CompleteFromWindow(kClearDoor, 1));
    ASSERT_TRUE(game.StepUntil([&] { return Shown(game.Marker(kSweepFloor)); }, 5));
    auto* rig = game.app->GetRuntime().Scenes().FindByPath("FreeCamera");
    ASSERT_NE(rig, nullptr);
    const Engine::Vec2 task = Engine::WorldPositionOf(*game.Marker(kSweepFloor).Owner());
    const Engine::Vec2 gliding = Engine::WorldPositionOf(*rig);
    game.Seconds(1.2);  // the fade out and in; the camera's glide of 0.75 s
    const Engine::Vec2 at = Engine::WorldPositionOf(*fox);
    EXPECT_NEAR(at.x, task.x, 1e-3);
    EXPECT_NEAR(at.y, task.y - Pebblefen::Tasks::TaskMarker::kPlayerBelowTask, 1e-3);
    // The camera glided there too, from where it was.
    const Engine::Vec2 camera = Engine::WorldPositionOf(*rig);
    EXPECT_NEAR(camera.x, task.x, 1e-3);
    EXPECT_NEAR(camera.y, task.y - Pebblefen::Tasks::TaskMarker::kCameraBelowTask, 1e-3);
    EXPECT_GT((camera - gliding).Length(), 0.1f) << "not there at once";
}

namespace {

// The Go sparkle: an item arriving on the board that a shown card asks for sends a star from
// the item to that card's Go button, back in its pool once there; an item no card needs sends
// none.
TEST(IslandTasks, AnItemAShownCardNeedsSendsASparkleToItsGoButton) {
    TestSupport::TempFolder tmp("island-sparkle");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    game.Game().Bus().Fire(Board::MergeArea::ShowInventorySignal{});
    game.Seconds(1);
    auto strip = game.Game().Resolve<Orders::TaskCardView>();
    ASSERT_TRUE(strip);
    std::optional<Data::TaskRequirement> wanted;
    for (const auto& slot : strip->Strip().Slots())
        if (slot.Card)
            for (const auto& r : slot.Card->RequirementList())
                if (r.IsTile() && !wanted) wanted = r;
    ASSERT_TRUE(wanted) << "a shown card asks for an item";
    auto& scenes = game.app->GetRuntime().Scenes();
    auto* tile = scenes.FindByPath("MergeArea/MergeGrid/Tiles");
    ASSERT_NE(tile, nullptr);
    auto pool = game.Game().Resolve<Rewards::MergeTileEffect::Pool>("StarSparkleEffect");
    auto sparkles = [&] { return static_cast<int>(pool->NumActive()); };
    game.Game().Bus().Fire(Board::TileArrivedSignal{.Parent = tile, .Type = Data::TileType::ShrineTile, .Level = 40});
    game.Seconds(0.1);
    EXPECT_EQ(sparkles(), 0) << "no card needs it";
    game.Game().Bus().Fire(Board::TileArrivedSignal{.Parent = tile, .Type = wanted->Type(), .Level = wanted->Level()});
    game.Seconds(0.1);
    EXPECT_EQ(sparkles(), 1);
    game.Seconds(3.5);
    EXPECT_EQ(sparkles(), 0) << "back in its pool";
}

}  // namespace
