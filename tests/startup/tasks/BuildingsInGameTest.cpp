// The island's buildings in the whole game: the café shows its saved stage corrected by its
// completed task markers (the last completed one in its list decides); completing the door and
// the walls switches its look and saves each stage at once, so a restart shows it; only a saved
// completed stage counts as completed; a damaged saved stage costs its building only; and a
// building unloaded with its island hears no task completion any more.
#include <gtest/gtest.h>

#include <algorithm>

#include "IslandGame.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/CurrencyTracker.h"
#include "world/Building.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;
using Data::BuildingStage;
using World::Building;

constexpr const char* kRepairWalls = "Cafe-Zone01-01Cafe-003RepairWalls";
constexpr const char* kCafe = "GameHub/CafeFront";
constexpr const char* kKitchen = "GameHub/Kitchen";

Building* BuildingOf(IslandGame& game, const std::string& id) {
    for (auto* b : game.app->GetRuntime().Scenes().FindObjectsOfType<Building>(true))
        if (b->globalObjectId == id) return b;
    return nullptr;
}

Data::WorldState& IslandRecord(IslandGame& game) {
    return game.app->Contexts()
        .ContainerOf("GameHub")
        ->Resolve<Framework::Data::ISaveManager<Data::WorldState>>()
        ->Data();
}

bool PictureShown(Building& b) { return b.BuildingSprite.Get() && b.BuildingSprite.Get()->ActiveInHierarchy(); }

// The task record of an earlier run: these tasks done.
void Completed(IslandGame& game, const std::vector<std::string>& tasks) {
    for (const auto& id : tasks) {
        game.TaskRecord().CompletedTasksHash.insert(id);
        game.TaskRecord().TaskCompletionCount[id] = 1;
    }
    game.Global().Resolve<Framework::Data::ISaveManager<Data::TaskState>>()->ForceSave();
}

TEST(BuildingsInGame, ANewIslandShowsTheCafeDamagedAndTheKitchenAsAConstructionSite) {
    TestSupport::TempFolder tmp("buildings-new");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    Building* cafe = BuildingOf(game, kCafe);
    Building* kitchen = BuildingOf(game, kKitchen);
    ASSERT_TRUE(cafe && kitchen);
    EXPECT_EQ(cafe->CurrentState(), Building::GetState(BuildingStage::Damage1));
    EXPECT_TRUE(PictureShown(*cafe));
    EXPECT_EQ(kitchen->CurrentState(), Building::GetState(BuildingStage::Construction0));
    EXPECT_FALSE(PictureShown(*kitchen));
    EXPECT_TRUE(kitchen->ConstructionPad.Get()->ActiveSelf());
    EXPECT_FALSE(kitchen->ConstructionCrane.Get()->ActiveSelf());
    // The café's picture carries the damage: both decals and the grey.
    auto* picture = cafe->BuildingSprite.Get()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->Properties());
    using P = Engine::MaterialPropertyBlock;
    EXPECT_EQ(picture->Properties()->GetFloat(P::PropertyToID("_UseDecal1")), 1.0f);
    EXPECT_EQ(picture->Properties()->GetFloat(P::PropertyToID("_UseDecal2")), 1.0f);
    EXPECT_FLOAT_EQ(picture->Properties()->GetFloat(P::PropertyToID("_Desaturate")), 0.7f);
    EXPECT_TRUE(picture->Properties()->GetTexture(P::PropertyToID("_DecalTexture1")));
    EXPECT_EQ(picture->sprite, "Atlas/WorldCommon/Cafe");
    EXPECT_TRUE(IslandRecord(game).BuildingStages.empty());
    EXPECT_FALSE(cafe->IsCompleted());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(BuildingsInGame, TheDoorAndTheWallsSwitchTheCafeAndEachStageIsSavedAndShownAfterARestart) {
    TestSupport::TempFolder tmp("buildings-cafe");
    {
        IslandGame game(tmp / "data");
        ASSERT_TRUE(game.ToTheIsland());
        game.GiveItem(TileType::Coffee, 1);
        game.Seconds(1.1);
        ASSERT_TRUE(game.CompleteFromWindow(kClearDoor));
        Building* cafe = BuildingOf(game, kCafe);
        EXPECT_EQ(cafe->CurrentState(), Building::GetState(BuildingStage::Damage2));
        EXPECT_EQ(IslandRecord(game).BuildingStages.at(kCafe), BuildingStage::Damage2);
        EXPECT_FALSE(cafe->IsCompleted());
        // The floor, then the walls.
        game.Global().Resolve<Rewards::CurrencyTracker>()->ModifyBalance(100, "Test", "None");
        game.GiveItem(TileType::BakedGoods, 1);
        game.Seconds(2.2);
        ASSERT_TRUE(game.CompleteFromWindow(kSweepFloor));
        game.GiveItem(TileType::Coffee, 2);
        game.GiveItem(TileType::Groceries, 1);
        game.Seconds(2.2);
        ASSERT_TRUE(game.CompleteFromWindow(kRepairWalls));
        EXPECT_EQ(cafe->CurrentState(), Building::GetState(BuildingStage::Completed));
        EXPECT_TRUE(cafe->IsCompleted());
        auto* picture = cafe->BuildingSprite.Get()->GetComponent<Engine::SpriteRenderer>();
        using P = Engine::MaterialPropertyBlock;
        EXPECT_EQ(picture->Properties()->GetFloat(P::PropertyToID("_UseDecal2")), 0.0f);
        EXPECT_EQ(picture->Properties()->GetFloat(P::PropertyToID("_Desaturate")), 0.0f);
        // The kitchen has not moved.
        EXPECT_EQ(BuildingOf(game, kKitchen)->CurrentState(), Building::GetState(BuildingStage::Construction0));
    }
    IslandGame again(tmp / "data");
    ASSERT_TRUE(again.ToTheIsland());
    Building* cafe = BuildingOf(again, kCafe);
    EXPECT_EQ(IslandRecord(again).BuildingStages.at(kCafe), BuildingStage::Completed);
    EXPECT_EQ(cafe->CurrentState(), Building::GetState(BuildingStage::Completed));
    EXPECT_TRUE(cafe->IsCompleted());
}

// The café's markers in list order and which of them are done, against the look at start.
struct MarkerOrderCase {
    const char* name;
    std::vector<std::string> completed;
    bool wallsFirst;  // the list reversed: the walls, then the door
    BuildingStage expected;
};

class MarkerOrder : public ::testing::TestWithParam<MarkerOrderCase> {};

TEST_P(MarkerOrder, TheLastCompletedMarkerInTheListDecidesTheLookAndNothingIsSaved) {
    const auto& c = GetParam();
    TestSupport::TempFolder tmp("buildings-order");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    Completed(game, c.completed);
    game.ReloadIsland();
    Building* cafe = BuildingOf(game, kCafe);
    ASSERT_TRUE(cafe);
    if (c.wallsFirst) {
        std::reverse(cafe->TaskStages.begin(), cafe->TaskStages.end());
        cafe->Start();  // the start again with the list reversed
    }
    EXPECT_EQ(cafe->CurrentState(), Building::GetState(c.expected));
    EXPECT_TRUE(IslandRecord(game).BuildingStages.empty());
    EXPECT_FALSE(cafe->IsCompleted());  // a completed look from markers alone is not completed
}

INSTANTIATE_TEST_SUITE_P(
    BuildingsInGame, MarkerOrder,
    ::testing::Values(
        MarkerOrderCase{"NoneDone", {}, false, BuildingStage::Damage1},
        MarkerOrderCase{"DoorDone", {kClearDoor}, false, BuildingStage::Damage2},
        MarkerOrderCase{"BothDone", {kClearDoor, kSweepFloor, kRepairWalls}, false, BuildingStage::Completed},
        MarkerOrderCase{
            "BothDoneWallsListedFirst", {kClearDoor, kSweepFloor, kRepairWalls}, true, BuildingStage::Damage2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BuildingsInGame, ADamagedSavedStageCostsItsBuildingOnly) {
    TestSupport::TempFolder tmp("buildings-damaged");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    auto record =
        game.app->Contexts().ContainerOf("GameHub")->Resolve<Framework::Data::ISaveManager<Data::WorldState>>();
    record->Data().BuildingStages[kCafe] = static_cast<BuildingStage>(42);
    record->ForceSave();
    game.errors.clear();
    game.ReloadIsland();
    // The café's start failed, naming the stage; the island and the kitchen are there.
    ASSERT_NE(game.app->Contexts().ContainerOf("GameHub"), nullptr);
    EXPECT_TRUE(std::any_of(game.errors.begin(), game.errors.end(),
                            [](const std::string& e) { return e.find("Unknown state 42") != std::string::npos; }));
    Building* kitchen = BuildingOf(game, kKitchen);
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(kitchen->CurrentState(), Building::GetState(BuildingStage::Construction0));
    EXPECT_TRUE(kitchen->ConstructionPad.Get()->ActiveSelf());
    EXPECT_GT(game.Registry().AllTaskMarkers().size(), 10u);  // the tasks are there too
}

TEST(BuildingsInGame, ABuildingUnloadedWithItsIslandHearsNoTaskCompletion) {
    TestSupport::TempFolder tmp("buildings-unload");
    IslandGame game(tmp / "data");
    ASSERT_TRUE(game.ToTheIsland());
    std::weak_ptr<Engine::Component> old = BuildingOf(game, kCafe)->SelfRef<Engine::Component>().Lock();
    game.ReloadIsland();
    EXPECT_TRUE(old.expired() || old.lock()->IsDestroyed());
    // A completion after the reload reaches the new café only (the old one would be freed memory).
    game.Global().Bus().Fire(Tasks::TaskMarker::TaskCompletedSignal{kClearDoor});
    EXPECT_EQ(BuildingOf(game, kCafe)->CurrentState(), Building::GetState(BuildingStage::Damage1));
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
