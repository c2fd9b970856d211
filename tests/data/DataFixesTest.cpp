// Each data fix on its own: a table of records before and after.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FixTestSupport.h"
#include "data/fixes/V001AdventureIslandProgressFix.h"
#include "data/fixes/V001DeleteCompletedGridsFix.h"
#include "data/fixes/V001OrderRefreshFix.h"
#include "data/fixes/V001PlayerStatsFix.h"
#include "data/fixes/V001ResetLastRefreshFix.h"
#include "data/fixes/V001TaskHashFix.h"
#include "data/fixes/V002CompletedOrderSetIdsFix.h"
#include "data/fixes/V002EnergyBoostLevelFix.h"
#include "data/fixes/V002TaskAreaNameFix.h"
#include "data/fixes/V003ButterflyRecipeFix.h"
#include "data/fixes/V003IslandSceneNameFix.h"
#include "support/LogCapture.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Data;
using Data::AdventureState;
using FixTest::Holding;
using Pebblefen::Data::CraftingState;
using Pebblefen::Data::PlayerState;
using Strings = std::vector<std::string>;
using StringSet = std::set<std::string>;

// ---- 1: the stat table --------------------------------------------------------------------
struct StatsCase {
    // Becomes part of the test's name, so it may hold letters and digits only and must differ from
    // the other cases.
    const char* name;
    int friendsServed;
    StringSet tasksCompleted;
    int merges;
    // No value stands for a record that has no such set, which is not the same as an empty set.
    std::optional<StringSet> completedCollections, introducedCollections;
    std::optional<std::map<std::string, double>> statsBefore;
    std::map<std::string, double> statsAfter;
};

class PlayerStatsFixTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(PlayerStatsFixTest, RebuildsTheTableFromTheCountingRecords) {
    const auto& c = GetParam();
    // The plain counters come from three records: friends served from SocialAnimationPlays,
    // completed tasks from the size of the hash set rather than the list, and merges from
    // MergeCount.
    PlayerState player;
    player.SocialAnimationPlays = c.friendsServed;
    TaskState tasks;
    tasks.CompletedTasksHash = c.tasksCompleted;
    MergeGridState grids;
    grids.MergeCount = c.merges;
    CollectionState collections;
    collections.CompletedCollections = c.completedCollections;
    collections.IntroducedCollections = c.introducedCollections;
    // The four records are handed to the constructor, while Apply gets the stats record alone. The
    // fix therefore reads from the first four and writes to the last.
    Data::V001PlayerStatsFix fix(Holding(player), Holding(tasks), Holding(grids), Holding(collections));

    PlayerStats stats;
    stats.Stats = c.statsBefore;
    fix.Apply(stats);
    // Compares an optional table with a plain one, so a table that was left unset also fails.
    EXPECT_EQ(stats.Stats, c.statsAfter);
}

// The three counters are written even when they are zero; a new player's table is not empty.
const std::map<std::string, double> kNoProgress = {
    {"PlayerFriendsServed", 0}, {"PlayerTasksCompleted", 0}, {"PlayerMergeCount", 0}};

// In Collections, Garden is in both sets and gets a Complete and an Intro entry, while Sea gets
// just the Intro one. In EarlierStatsDropped the stored 99 merges and the Old entry disappear: the
// table is built anew from the records, not added to, so a second run would not double the counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStatsFixTest,
    ::testing::Values(StatsCase{"NewPlayer", 0, {}, 0, std::nullopt, std::nullopt, std::nullopt, kNoProgress},
                      StatsCase{"Counters",
                                4,
                                {"A", "B"},
                                17,
                                std::nullopt,
                                std::nullopt,
                                std::nullopt,
                                {{"PlayerFriendsServed", 4}, {"PlayerTasksCompleted", 2}, {"PlayerMergeCount", 17}}},
                      StatsCase{"Collections",
                                0,
                                {},
                                0,
                                StringSet{"Garden"},
                                StringSet{"Garden", "Sea"},
                                std::nullopt,
                                {{"PlayerFriendsServed", 0},
                                 {"PlayerTasksCompleted", 0},
                                 {"PlayerMergeCount", 0},
                                 {"Collection_Complete_Garden", 1},
                                 {"Collection_Intro_Garden", 1},
                                 {"Collection_Intro_Sea", 1}}},
                      StatsCase{"EarlierStatsDropped",
                                0,
                                {},
                                0,
                                std::nullopt,
                                std::nullopt,
                                std::map<std::string, double>{{"PlayerMergeCount", 99}, {"Old", 3}},
                                kNoProgress}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- 3: energy boost -------------------------------------------------------------------
struct BoostCase {
    // The flag is the input that decides; the earlier level is there to show that it is ignored.
    bool enabled;
    int levelBefore, levelAfter;
};
class EnergyBoostLevelFixTest : public ::testing::TestWithParam<BoostCase> {};

TEST_P(EnergyBoostLevelFixTest, OnIsLevelOneOffIsZero) {
    PlayerState player;
    player.EnergyBoostEnabled = GetParam().enabled;
    player.EnergyBoostLevel = GetParam().levelBefore;
    Data::V002EnergyBoostLevelFix().Apply(player);
    EXPECT_EQ(player.EnergyBoostLevel, GetParam().levelAfter);
}

// A stored level of 3 does not survive either way: it becomes 1 with the boost on and 0 with it
// off.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyBoostLevelFixTest,
                         ::testing::Values(BoostCase{true, 0, 1}, BoostCase{false, 0, 0}, BoostCase{false, 3, 0},
                                           BoostCase{true, 3, 1}));

// ---- 4: order refresh ------------------------------------------------------------------
struct RefreshCase {
    // Ids in the record's list of activated tasks. The fix looks for SpeakWithOtter among them and
    // pays no heed to others.
    Strings activated;
    bool before, after;
};
class OrderRefreshFixTest : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(OrderRefreshFixTest, WaitsForTheNextSetUntilTheOtterWasSpokenTo) {
    TaskState tasks;
    tasks.ActivatedTasks = GetParam().activated;
    // The fix gets the tasks through its constructor and changes the crafting record alone.
    CraftingState crafting;
    crafting.OrderSetRefreshing = GetParam().before;
    Data::V001OrderRefreshFix(Holding(tasks)).Apply(crafting);
    EXPECT_EQ(crafting.OrderSetRefreshing, GetParam().after);
}

// Without the otter's task the flag is switched on. With it the flag is left as it was rather than
// switched off, which is why the last case starts and ends true.
INSTANTIATE_TEST_SUITE_P(Cases, OrderRefreshFixTest,
                         ::testing::Values(RefreshCase{{}, false, true}, RefreshCase{{"Other"}, false, true},
                                           RefreshCase{{"Other", "SpeakWithOtter"}, false, false},
                                           RefreshCase{{"SpeakWithOtter"}, true, true}));

// ---- 5: completed order set ids ----------------------------------------------------------
struct SetIdsCase {
    // How many sets were finished, from which the missing ids are worked out.
    int completed;
    Strings before, after;
};
class CompletedOrderSetIdsFixTest : public ::testing::TestWithParam<SetIdsCase> {};

TEST_P(CompletedOrderSetIdsFixTest, ListsEachCompletedSetOnce) {
    CraftingState crafting;
    crafting.CompletedOrderSets = GetParam().completed;
    crafting.CompletedOrderSetIds = GetParam().before;
    Data::V002CompletedOrderSetIdsFix().Apply(crafting);
    EXPECT_EQ(crafting.CompletedOrderSetIds, GetParam().after);
}

// The first four sets are named from zero, OrderSet00 to OrderSet03. Later ones are named by their
// count from one, so the fifth is Dynamic5 and a count of 6 ends at Dynamic6. Ids already listed
// keep their place and missing ones go behind them: a count of 2 with OrderSet01 present adds
// OrderSet00 after it. An id outside this scheme, such as Seasonal, stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletedOrderSetIdsFixTest,
    ::testing::Values(SetIdsCase{0, {}, {}},
                      SetIdsCase{
                          6, {}, {"OrderSet00", "OrderSet01", "OrderSet02", "OrderSet03", "Dynamic5", "Dynamic6"}},
                      SetIdsCase{2, {"OrderSet01"}, {"OrderSet01", "OrderSet00"}},
                      SetIdsCase{1, {"Seasonal"}, {"Seasonal", "OrderSet00"}}));

// ---- 6: the butterfly-net recipe -----------------------------------------------------------
constexpr const char* kNet = "BlacksmithRecipe_02-ButterflyNet";

struct RecipeCase {
    const char* name;
    StringSet completedTasks;
    std::optional<CraftingBuildingState> before;  // the blacksmith's entry, when there is one
    // No value means the record must have no entry for the blacksmith afterwards.
    std::optional<CraftingBuildingState> after;
};
class ButterflyRecipeFixTest : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(ButterflyRecipeFixTest, GrantsTheRecipeOncePastTheShrine) {
    const auto& c = GetParam();
    TaskState tasks;
    tasks.CompletedTasksHash = c.completedTasks;
    CraftingState crafting;
    // Assigned only when the case has an entry, because indexing the map would create one and hide
    // the case of a missing building.
    if (c.before) crafting.CraftBuildingState[BuildingId::Blacksmith] = *c.before;
    Data::V003ButterflyRecipeFix(Holding(tasks)).Apply(crafting);
    // Uses find for the same reason: looking with the index operator would add the entry whose
    // absence is checked next.
    auto it = crafting.CraftBuildingState.find(BuildingId::Blacksmith);
    if (!c.after) {
        EXPECT_EQ(it, crafting.CraftBuildingState.end());
        return;
    }
    // Stops the test before the iterator is read, since reading the end of a map is undefined.
    ASSERT_NE(it, crafting.CraftBuildingState.end());
    EXPECT_EQ(it->second, *c.after);
}

// Sets just the fields the cases differ in; the rest keep their defaults on both sides of the
// comparison.
CraftingBuildingState Blacksmith(int level, Strings available, Strings unlocked) {
    CraftingBuildingState s;
    s.Level = level;
    s.AvailableRecipes = std::move(available);
    s.UnlockedRecipes = std::move(unlocked);
    return s;
}

// Either shrine task opens the grant. The recipe is appended to both lists and the level goes up
// by one, from 2 to 3 with the hammer kept; a missing building is created at level 1. When the
// recipe is already available nothing changes: level 4 stays 4 and the unlocked list stays empty,
// so the grant does not raise the level twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButterflyRecipeFixTest,
    ::testing::Values(
        RecipeCase{"NotPastTheShrine", {"Other"}, std::nullopt, std::nullopt},
        RecipeCase{"ShrineWithoutBuilding", {"ShrineTask-Island05"}, std::nullopt, Blacksmith(1, {kNet}, {kNet})},
        RecipeCase{"CaveShrineWithBuilding",
                   {"TrialIslandCaves-Zone01-02CaveOfWhispers-Shrine"},
                   Blacksmith(2, {"Hammer"}, {"Hammer"}),
                   Blacksmith(3, {"Hammer", kNet}, {"Hammer", kNet})},
        RecipeCase{"AlreadyThere", {"ShrineTask-Island05"}, Blacksmith(4, {kNet}, {}), Blacksmith(4, {kNet}, {})}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- 7: the running adventure ------------------------------------------------------------
std::shared_ptr<AdventureConfig> TwoAdventures() {
    // Two adventures, ToIsland01 and ToIsland02, each leading to one island, under Cafe as the
    // variant in force.
    auto config = std::make_shared<AdventureConfig>();
    config->CurrentVariant = "Cafe";
    AdventureVariant variant;
    for (const char* island : {"Island01", "Island02"}) {
        AdventureData adventure;
        adventure.AssetName = std::string("To") + island;
        auto step = std::make_shared<AdventureStepIsland>();
        // Only the asset name is filled in, so this is the name the fix has to match with the
        // player's island ids.
        step->Island.AssetName = island;
        // A step of another kind comes first, so the search must look past the first step and past
        // kinds that have no island.
        adventure.Steps.push_back(std::make_shared<AdventureStepWaitForPrevious>());
        adventure.Steps.push_back(step);
        variant.Adventures.push_back(adventure);
    }
    config->Variants.Insert("Cafe", variant);
    // An empty variant, for the test that switches to it.
    config->Variants.Insert("Beach", AdventureVariant{});
    return config;
}

// The logged text is one full line, level included, or empty when the case expects no particular
// line.
struct AdventureCase {
    const char* name;
    Strings explored, completed;
    std::optional<std::string> activeAfter;
    const char* logged;
};
class AdventureIslandProgressFixTest : public ::testing::TestWithParam<AdventureCase> {};

TEST_P(AdventureIslandProgressFixTest, TheIslandInProgressPicksItsAdventure) {
    const auto& c = GetParam();
    // Created before the fix runs, so that its lines are captured.
    TestSupport::LogCapture log;
    PlayerState player;
    player.ExploredIslands = c.explored;
    player.CompletedIslands = c.completed;
    Data::V001AdventureIslandProgressFix fix(Holding(player), TwoAdventures());
    AdventureState state;
    fix.Apply(state);
    EXPECT_EQ(state.ActiveAdventureId, c.activeAfter);
    // Tests the first character, which is the terminator in an empty text. Such a case skips the
    // check; it does not claim that the log is empty.
    if (*c.logged) {
        EXPECT_THAT(log.Lines(), testing::Contains(c.logged));
    }
}

// An island is in progress when it is explored but not completed: Island01 and Island02 explored
// with Island01 completed leaves Island02, and so ToIsland02. An island listed twice counts as
// one. With two left the fix does not choose between them but logs an error and leaves the id
// unset. It is also unset when none is left or no adventure leads to the island.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdventureIslandProgressFixTest,
    ::testing::Values(AdventureCase{"OneInProgress",
                                    {"Island01", "Island02"},
                                    {"Island01"},
                                    "ToIsland02",
                                    "info: V001AdventureIslandProgressFix Set active adventure id to ToIsland02"},
                      AdventureCase{"RepeatsCountOnce",
                                    {"Island01", "Island01"},
                                    {},
                                    "ToIsland01",
                                    "info: V001AdventureIslandProgressFix Found adventure with island Island01"},
                      AdventureCase{"TwoInProgress",
                                    {"Island01", "Island02"},
                                    {},
                                    std::nullopt,
                                    "error: V001AdventureIslandProgressFix More than one island was in progress!"},
                      AdventureCase{"NoneInProgress", {"Island01"}, {"Island01"}, std::nullopt, ""},
                      AdventureCase{
                          "NoAdventureLeadsThere",
                          {"Island07"},
                          {},
                          std::nullopt,
                          "info: V001AdventureIslandProgressFix No adventure found that matches island Island07"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AdventureIslandProgressFix, SearchesOnlyTheVariantInForce) {
    auto config = TwoAdventures();
    // Cafe has an adventure to Island01, but Beach has none at all, so the id stays unset although
    // another variant would have matched.
    config->CurrentVariant = "Beach";
    PlayerState player;
    player.ExploredIslands = {"Island01"};
    AdventureState state;
    Data::V001AdventureIslandProgressFix(Holding(player), config).Apply(state);
    EXPECT_EQ(state.ActiveAdventureId, std::nullopt);
}

// ---- 8: completed boards -----------------------------------------------------------------
struct GridsCase {
    const char* name;
    // Board ids: those in the record, those marked completed, and those expected to remain.
    Strings grids, completed, after;
};
class DeleteCompletedGridsFixTest : public ::testing::TestWithParam<GridsCase> {};

TEST_P(DeleteCompletedGridsFixTest, KeepsOnlyTheLastOpenShrineBoard) {
    MergeGridState state;
    // Empties whatever a new record starts with, so the boards are just those of the case.
    state.Grids.clear();
    // Indexing is enough to create an empty board under the id; its contents play no part here.
    for (const auto& id : GetParam().grids) state.Grids[id];
    state.CompletedGrids = GetParam().completed;
    Data::V001DeleteCompletedGridsFix().Apply(state);
    Strings left;
    // The boards come out sorted by id, so the expected lists are written in that order:
    // Event-Board before Inventory, although it was added second.
    for (const auto& [id, grid] : state.Grids) left.push_back(id);
    EXPECT_EQ(left, GetParam().after);
    // The list of completed boards is a record of progress and stays whole, even for boards that
    // are now gone.
    EXPECT_EQ(state.CompletedGrids, GetParam().completed);
}

// In LastShrineKept the completed Island01 board goes first. Of the two shrine boards still open,
// Island02 and Island05, the later one is kept and the other deleted. Boards that are not shrines
// stay unless completed, and a completed id without a board, such as Missing, does no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteCompletedGridsFixTest,
    ::testing::Values(
        GridsCase{"CompletedRemoved", {"Inventory", "PuzzleShrine-Island01"}, {"PuzzleShrine-Island01"}, {"Inventory"}},
        GridsCase{"LastShrineKept",
                  {"Inventory", "PuzzleShrine-Island01", "PuzzleShrine-Island02", "PuzzleShrine-Island05"},
                  {"PuzzleShrine-Island01"},
                  {"Inventory", "PuzzleShrine-Island05"}},
        GridsCase{"OtherBoardsStay", {"Inventory", "Event-Board"}, {"Missing"}, {"Event-Board", "Inventory"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- 9: task sets ----------------------------------------------------------------------
TEST(TaskHashFix, RebuildsBothSetsFromTheLists) {
    TaskState tasks;
    // B is listed twice and out of order; the set holds it once.
    tasks.CompletedTasks = {"B", "A", "B"};
    tasks.CompletedTaskMarkers = {"M1"};
    // Must be gone afterwards: the set is replaced by the list's contents, not merged with them.
    tasks.CompletedTasksHash = {"Stale"};
    Data::V001TaskHashFix().Apply(tasks);
    EXPECT_EQ(tasks.CompletedTasksHash, (StringSet{"A", "B"}));
    EXPECT_EQ(tasks.CompletedTaskMarkersHash, (StringSet{"M1"}));
}

// ---- 10: area titles ---------------------------------------------------------------------
struct AreaCase {
    const char* name;
    // The errors are just the unmapped names; the test puts the fixed wording in front of each.
    Strings before, after, errors;
};
class TaskAreaNameFixTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TaskAreaNameFixTest, MapsOldTitlesToAreaKeys) {
    TestSupport::LogCapture log;
    TaskState tasks;
    tasks.CompletedAreas = GetParam().before;
    Data::V002TaskAreaNameFix().Apply(tasks);
    EXPECT_EQ(tasks.CompletedAreas, GetParam().after);
    // Checks that each expected line is there. A case with no errors checks nothing here, so it
    // would not notice an extra line.
    for (const auto& e : GetParam().errors)
        EXPECT_THAT(log.Lines(), testing::Contains("error: Missing area mapping for " + e));
}

// Names without a mapping are dropped from the record and reported, and the others keep their
// order. A value that is already an area key counts as unknown as well, so running the fix again
// on its own result would lose the areas. The stored version is what keeps it from running twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskAreaNameFixTest,
    ::testing::Values(AreaCase{"Empty", {}, {}, {}},
                      AreaCase{"Titles",
                               {"A Fresh Start", "Whiskers & Junk", "A Witchhiker's Guide to the Galaxy"},
                               {"Cafe-Zone01-01Cafe_AreaName", "Cafe-Zone01-24Whiskers&Junk_AreaName",
                                "Cafe-Zone01-34AWitchhikersGuidetoTheGalaxy_AreaName"},
                               {}},
                      AreaCase{"KeysAndUnknownDropped",
                               {"Cafe-Zone01-01Cafe_AreaName", "Mushroom Village", "Atlantis"},
                               {"Cafe-Zone01-36MushroomVillage_AreaName"},
                               {"Cafe-Zone01-01Cafe_AreaName", "Atlantis"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- 15: the tip jar -------------------------------------------------------------------
TEST(ResetLastRefreshFix, TheTipJarRefreshesOnTheNextCheck) {
    TipJarState tipJar;
    // An ordinary point in time, clearly different from the reset value checked below.
    tipJar.LastRefresh = Framework::Data::SaveTime(std::chrono::milliseconds(1'800'000'000'000));
    tipJar.CurrentLevel = 4;
    Data::V001ResetLastRefreshFix().Apply(tipJar);
    // The smallest time there is, so any real clock reading lies far after it and the refresh is
    // due. The level next to it is not reset.
    EXPECT_EQ(tipJar.LastRefresh, Framework::Data::SaveTime::min());
    EXPECT_EQ(tipJar.CurrentLevel, 4);
}

// ---- 3: the island scenes named after their islands ----------------------------------------
TEST(IslandSceneNameFixTest, MarkersOfTheOldSceneNamesTakeTheNewOnesAndNothingElseChanges) {
    TaskState tasks;
    tasks.CompletedTasksHash = {"Cafe-Zone01-01Cafe-001ClearDoor"};
    // The scene is the part before the colon. Island1 becomes GameHub and Island2 becomes
    // Island01. Island10 begins with the same letters as Island1 but is another scene, so the
    // match has to cover the whole name up to the colon. PlayerHome has no new name and stays.
    tasks.CompletedTaskMarkersHash = {"Island1:Tasks/01Cafe/001ClearDoor", "Island2:Tasks/Shrine",
                                      "PlayerHome:Tasks/Rug", "Island10:Tasks/Far"};
    tasks.CompletedTaskMarkers = {"Island1:Tasks/01Cafe/001ClearDoor"};
    tasks.ActivatedTaskMarkers = {"Island2:Tasks/Shrine"};
    // The first two keys become the same one after the renaming. The third is a task id without a
    // scene, which the renaming must not touch.
    tasks.TaskCompletionCount = {{"Island1:Tasks/01Cafe/001ClearDoor", 1},
                                 {"GameHub:Tasks/01Cafe/001ClearDoor", 1},
                                 {"Cafe-Zone01-01Cafe-001ClearDoor", 2}};
    Data::V003IslandSceneNameFix().Apply(tasks);
    EXPECT_EQ(tasks.CompletedTaskMarkersHash, (StringSet{"GameHub:Tasks/01Cafe/001ClearDoor", "Island01:Tasks/Shrine",
                                                         "PlayerHome:Tasks/Rug", "Island10:Tasks/Far"}));
    EXPECT_EQ(tasks.CompletedTaskMarkers, (Strings{"GameHub:Tasks/01Cafe/001ClearDoor"}));
    EXPECT_EQ(tasks.ActivatedTaskMarkers, (Strings{"Island01:Tasks/Shrine"}));
    // The counts of the two merged keys are added, 1 + 1 = 2; keeping just one of them would lose
    // a completion.
    EXPECT_EQ(tasks.TaskCompletionCount, (std::map<std::string, int>{{"GameHub:Tasks/01Cafe/001ClearDoor", 2},
                                                                     {"Cafe-Zone01-01Cafe-001ClearDoor", 2}}));
    EXPECT_EQ(tasks.CompletedTasksHash, (StringSet{"Cafe-Zone01-01Cafe-001ClearDoor"}));
}

}  // namespace
