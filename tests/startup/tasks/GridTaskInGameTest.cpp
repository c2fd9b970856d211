// The shrine's grid task in the booted game, on the island over the sea: its marker starts by
// itself with no card and lights its shrine; a healing that a stop cut short (its board done,
// its task unrecorded) finishes at the next start; clearing a finished board twice records it
// once; a solved board healed in play leaves the marker's references counted right, so a weak
// reference kept past the island (as the goal card's open grid keeps one) is let go safely.
#include <gtest/gtest.h>

#include <algorithm>

#include "IslandGame.h"
#include "framework/data/ISaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "startup/AppTestSupport.h"
#include "tasks/GridTaskMarker.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

constexpr const char* kShrineTask = "ShrineTask-Island01";
constexpr const char* kShrineGrid = "PuzzleShrine-Island01";

// A player on the island over the sea: a first run on the hub, then the records say land 2.
void ToTheShrineIsland(const std::filesystem::path& data, const std::function<void(IslandGame&)>& edit = {}) {
    IslandGame game(data);
    ASSERT_TRUE(game.ToTheIsland());
    game.Player().CurrentLand = 2;
    game.Player().ExploredIslands = {"Island01"};
    if (edit) edit(game);
    game.Global().Resolve<Framework::Data::ISaveManager<Data::PlayerState>>()->ForceSave();
    game.Global().Resolve<Framework::Data::ISaveManager<Data::MergeGridState>>()->ForceSave();
    game.Seconds(1.1);
}

bool OnTheShrineIsland(IslandGame& game) {
    return game.StepUntil([&] {
        return AppTest::SceneOf(*game.app, "Island01") != nullptr && game.app->Contexts().ContainerOf("Island01");
    });
}

Tasks::GridTaskMarker* Shrine(IslandGame& game) {
    auto* object = game.app->GetRuntime().Scenes().FindByPath("Tasks/ShrineTask");
    return object ? object->GetComponent<Tasks::GridTaskMarker>() : nullptr;
}

TEST(GridTaskInGame, TheShrinesMarkerStartsItselfWithNoCardAndLightsItsShrine) {
    TestSupport::TempFolder folder("grid-task");
    ToTheShrineIsland(folder.Path());
    IslandGame game(folder.Path());
    ASSERT_TRUE(OnTheShrineIsland(game));
    game.Seconds(3);
    auto* marker = Shrine(game);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(game.Registry().FindMarker(kShrineTask), nullptr);  // no card, not counted
    EXPECT_EQ(marker->GridIdentifier(), kShrineGrid);
    EXPECT_EQ(marker->GridClaimKey(), "level:grid:ShrineTask-Island01");
    EXPECT_TRUE(marker->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(marker->IsCompleted());
    int flames = 0;
    if (auto* object = game.app->GetRuntime().Scenes().FindByPath("Shrine/Flames"))
        for (const auto& flame : object->Children()) flames += flame->ActiveSelf();
    EXPECT_EQ(flames, 4);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(GridTaskInGame, AHealingCutShortFinishesAtTheNextStartAndTheBoardGoesOnce) {
    TestSupport::TempFolder folder("grid-task");
    // The stop came after the board's tiles left it (the board done), before the task's record.
    ToTheShrineIsland(folder.Path(), [](IslandGame& game) {
        game.Grid().Grids[kShrineGrid].IsShrinePuzzle = true;
        game.Grid().CompletedGrids.push_back(kShrineGrid);
    });
    IslandGame game(folder.Path());
    ASSERT_TRUE(OnTheShrineIsland(game));
    // The island's level-complete popup, which the resumed healing ends in, collected.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            game.CollectLevelComplete();
            return game.TaskRecord().CompletedTasksHash.count(kShrineTask) != 0 &&
                   std::count(game.Player().CompletedIslands.begin(), game.Player().CompletedIslands.end(),
                              "Island01") == 1;
        },
        60))
        << (game.errors.empty() ? "" : game.errors.front());
    const auto& grids = game.Grid();
    EXPECT_EQ(grids.Grids.count(kShrineGrid), 0u);
    EXPECT_EQ(std::count(grids.CompletedGrids.begin(), grids.CompletedGrids.end(), kShrineGrid), 1);
    EXPECT_EQ(std::count(game.Player().CompletedIslands.begin(), game.Player().CompletedIslands.end(), "Island01"), 1);
    // Clearing the finished board again adds nothing.
    if (auto* marker = Shrine(game)) {
        marker->ClearGridState();
        EXPECT_EQ(std::count(grids.CompletedGrids.begin(), grids.CompletedGrids.end(), kShrineGrid), 1);
    }
}

TEST(GridTaskInGame, ASolvedBoardHealedInPlayLeavesAWeakReferenceToItsMarkerSafeToLetGo) {
    TestSupport::TempFolder folder("grid-task");
    ToTheShrineIsland(folder.Path());
    {
        // The board laid out from its configuration at its first opening, then solved: its top
        // tile on a free cell.
        IslandGame game(folder.Path());
        ASSERT_TRUE(OnTheShrineIsland(game));
        game.Seconds(2);
        ASSERT_NE(Shrine(game), nullptr);
        Shrine(game)->Click();
        ASSERT_TRUE(game.StepUntil([&] { return game.Grid().Grids.count(kShrineGrid) != 0; }, 5));
    }
    {
        IslandGame game(folder.Path());
        ASSERT_TRUE(game.app);
        ASSERT_TRUE(OnTheShrineIsland(game));
        Data::MergeTileData solved;
        solved.Type = Data::TileType::ShrineTile;
        solved.Level = 4;
        game.Grid().Grids[kShrineGrid].Add({-4, 1, 0}, solved);
        game.Global().Resolve<Framework::Data::ISaveManager<Data::MergeGridState>>()->ForceSave();
    }
    std::weak_ptr<Tasks::GridTaskMarker> kept;
    {
        IslandGame game(folder.Path());
        ASSERT_TRUE(OnTheShrineIsland(game));
        game.Seconds(2);
        auto* marker = Shrine(game);
        ASSERT_NE(marker, nullptr);
        kept = marker->SelfRef<Tasks::GridTaskMarker>().Weak();
        marker->Click();
        auto& scenes = game.app->GetRuntime().Scenes();
        Engine::GameObject* go = nullptr;
        ASSERT_TRUE(game.StepUntil(
            [&] {
                go = scenes.FindByPath("MergeArea/BoardCanvas/ShrineHealedView/Continue");
                return go && go->ActiveInHierarchy();
            },
            20));
        game.Seconds(1);
        ASSERT_NE(go->GetComponent<Engine::Button>(), nullptr);
        go->GetComponent<Engine::Button>()->onClick.Invoke();
        ASSERT_TRUE(game.StepUntil(
            [&] {
                game.CollectLevelComplete();
                return game.TaskRecord().CompletedTasksHash.count(kShrineTask) != 0;
            },
            60))
            << (game.errors.empty() ? "" : game.errors.front());
        game.Seconds(2);
    }
    // The island and every other holder are gone; the kept reference still counts the marker's
    // block, which letting it go releases (a reference released twice during the healing frees
    // the block under it: the sanitizers report it here).
    EXPECT_TRUE(kept.expired());
    kept.reset();
}

}  // namespace
