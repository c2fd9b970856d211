// The research windows' rows: a row's state from its points and the record, the tome list's order
// (received tomes first), the research button's offer and its disabling by the balance, the
// catalog's greyed tomes, empty lists without tomes, and the research building's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/ResearchState.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "world/buildings/ResearchBuilding.h"
#include "world/research/ResearchCatalogView.h"
#include "world/research/ResearchCurrencyView.h"
#include "world/research/ResearchView.h"

namespace {

namespace Data = Pebblefen::Data;
using Pebblefen::World::ResearchCatalogView;
using Pebblefen::World::ResearchCurrencyView;
using Pebblefen::World::ResearchView;
using ResearchItem = ResearchView::ResearchItem;

// Only name and cost are filled in, as the rows tested here depend on no reward contents.
Data::ResearchItemData Item(const char* name, int cost) {
    Data::ResearchItemData item;
    item.CachedName = name;
    item.Cost = cost;
    return item;
}

// Two tomes: "Cafe" {A (3), B (5); reward R}, "Garden" {C (4); reward S}.
Data::ResearchTiersData Tiers() {
    Data::ResearchTiersData tiers;
    Data::ResearchTier cafe;
    cafe.CachedName = "Cafe";
    cafe.Icon = "Atlas/Icons/Tome00";
    cafe.Items = {Item("A", 3), Item("B", 5)};
    cafe.Rewards = {Item("R", 0)};
    Data::ResearchTier garden;
    garden.CachedName = "Garden";
    garden.Icon = "Atlas/Icons/Tome01";
    garden.Items = {Item("C", 4)};
    garden.Rewards = {Item("S", 0)};
    tiers.Tiers = {cafe, garden};
    return tiers;
}

// An entry without a tome becomes "?", so a list with a hole fails as a readable name mismatch and
// not as a crash on a null pointer.
std::vector<std::string> Names(const std::vector<ResearchCatalogView::ResearchCatalogItem>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Data ? e.Data->CachedName : "?");
    return names;
}

// The first match wins: a reward is "Reward" even when completed, then a completed item is
// "Complete" even at 0.2, and only then does progress count. Below 1 is "Default", including
// negative values, and the rest is "Locked".
TEST(ResearchRowState, RewardThenResearchedThenProgressDecides) {
    // NaN compares false with everything, so it fails the "below 1" test and ends up as "Locked",
    // the same as full progress.
    const float nan = std::nanf("");
    struct Case {
        bool completed;
        float progress;
        bool reward;
        const char* state;
    } cases[] = {
        {false, 0.0f, true, "Reward"},   {true, 1.0f, true, "Reward"},     {true, 0.2f, false, "Complete"},
        {false, 0.0f, false, "Default"}, {false, 0.99f, false, "Default"}, {false, 1.0f, false, "Locked"},
        {false, nan, false, "Locked"},   {false, -1.0f, false, "Default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResearchItem::GetState(c.completed, c.progress, c.reward), c.state)
            << c.completed << " " << c.progress << " " << c.reward;
}

TEST(ResearchRows, AnItemsRowTakesItsPointsAndIsCompleteWhenFullOrResearched) {
    const auto tiers = Tiers();
    // Completeness and state are separate answers. With 3 of 3 points the row is complete but
    // "Locked", because the item is not in the Completed list. An item in that list is complete
    // with 0 of 3 points.
    struct Case {
        const char* name;
        int points;  // -1: none saved
        bool researched;
        int shownPoints;
        bool complete;
        const char* state;
    } cases[] = {
        {"no points yet", -1, false, 0, false, "Default"},
        {"part way", 2, false, 2, false, "Default"},
        {"full but not researched", 3, false, 3, true, "Locked"},
        {"researched without points", -1, true, 0, true, "Complete"},
    };
    for (const auto& c : cases) {
        Data::ResearchState state;
        // Leaves the map without an entry for -1, which must read as 0 points and differs from an
        // entry holding 0.
        if (c.points >= 0) state.CurrentProgress["A"] = c.points;
        if (c.researched) state.Completed.push_back("A");
        const auto row = ResearchView::Row(tiers.Tiers[0].Items[0], state);
        EXPECT_EQ(row.ResearchProgress, c.shownPoints) << c.name;
        EXPECT_EQ(row.ResearchTotal, 3) << c.name;
        EXPECT_EQ(row.IsComplete, c.complete) << c.name;
        EXPECT_EQ(row.State, c.state) << c.name;
        EXPECT_EQ(row.Id, "A") << c.name;
        // The row points at the item in the tome data and makes no copy, so the tiers must live as
        // long as the row does.
        EXPECT_EQ(row.Data, &tiers.Tiers[0].Items[0]) << c.name;
    }
}

TEST(ResearchRows, AnItemOfCostZeroHasNoNumberForProgressAndIsNeverCompleteByPoints) {
    // The division is done in floating point: 0/0 gives NaN and 2/0 gives infinity, where integers
    // would have no defined result.
    EXPECT_TRUE(std::isnan(ResearchView::ProgressOf(0, 0)));
    EXPECT_TRUE(std::isinf(ResearchView::ProgressOf(2, 0)));
    Data::ResearchState state;
    // The item is a temporary that ends with this line, so only values held by the row itself are
    // read afterwards, not its Data pointer.
    const auto row = ResearchView::Row(Item("Free", 0), state);
    // NaN is not at least 1 either, so the row isn't complete, while its state still falls through
    // to "Locked".
    EXPECT_FALSE(row.IsComplete);
    EXPECT_EQ(row.State, "Locked");
}

TEST(ResearchTomeList, ReceivedTomesComeFirstEachGroupInTheTomesOrder) {
    // A third tome lets either group hold two entries, which is needed to see the order within a
    // group.
    auto tiers = Tiers();
    Data::ResearchTier third;
    third.CachedName = "Sea";
    tiers.Tiers.push_back(third);
    // The order of receiving has no influence: Sea before Cafe still lists Cafe first, as the
    // tiers do. A tome received twice gets one entry, since the entries come from the tiers and
    // not from the received list.
    struct Case {
        std::vector<std::string> received;
        std::vector<std::string> order;
    } cases[] = {
        {{}, {"Cafe", "Garden", "Sea"}},
        {{"Garden"}, {"Garden", "Cafe", "Sea"}},
        {{"Sea", "Cafe"}, {"Cafe", "Sea", "Garden"}},
        {{"Garden", "Garden"}, {"Garden", "Cafe", "Sea"}},
    };
    for (const auto& c : cases) {
        Data::ResearchState state;
        state.UnlockedTomes = c.received;
        EXPECT_EQ(Names(ResearchCurrencyView::TomeEntries(tiers, state)), c.order);
        // The catalog must give the same order as the research window; its third argument only
        // replaces the picture of locked tomes.
        EXPECT_EQ(Names(ResearchCatalogView::CatalogEntries(tiers, state, "Locked")), c.order);
    }
}

TEST(ResearchTomeList, ALockedTomeShowsInTheCatalogGreyedWithTheLockedPicture) {
    const auto tiers = Tiers();
    Data::ResearchState state;
    // Garden is second in the tiers, so index 0 below is Garden because it was received, and index
    // 1 is the locked Cafe.
    state.UnlockedTomes = {"Garden"};
    state.CompletedTomes = {"Garden"};
    const auto window = ResearchCurrencyView::TomeEntries(tiers, state);
    ASSERT_EQ(window.size(), 2u);
    EXPECT_FALSE(window[0].IsLocked);
    EXPECT_TRUE(window[0].IsCompleted);
    EXPECT_TRUE(window[1].IsLocked);
    EXPECT_EQ(window[1].Icon, "Atlas/Icons/Tome00") << "the research window keeps the tome's own picture";
    const auto catalog = ResearchCatalogView::CatalogEntries(tiers, state, "Atlas/Icons/LockedTome");
    EXPECT_EQ(catalog[0].Icon, "Atlas/Icons/Tome01");
    EXPECT_EQ(catalog[0].Color, Engine::Color::White());
    EXPECT_EQ(catalog[1].Icon, "Atlas/Icons/LockedTome");
    // Only the alpha is checked for the locked tome; the received one above keeps plain white.
    EXPECT_FLOAT_EQ(catalog[1].Color.a, 0.25f);
}

TEST(ResearchTomeList, WithoutTomesEveryListIsEmpty) {
    Data::ResearchTiersData none;
    Data::ResearchState state;
    EXPECT_TRUE(ResearchCurrencyView::TomeEntries(none, state).empty());
    EXPECT_TRUE(ResearchCatalogView::CatalogEntries(none, state, "Locked").empty());
    EXPECT_TRUE(ResearchView::ItemList(nullptr, state).empty());
    EXPECT_TRUE(ResearchView::RewardListOf(nullptr, state).empty());
    // An entry built from empty braces has no tome behind it, and both row builders must accept
    // that.
    EXPECT_TRUE(ResearchCurrencyView::RecipeRowsOf({}, state, 10).empty());
    EXPECT_TRUE(ResearchCurrencyView::RewardRowsOf({}, state).empty());
    // The failed lookup is expected here, so the log is silenced around it and switched back on
    // for the tests that follow.
    TestSupport::SetLogQuiet(true);
    EXPECT_EQ(ResearchView::GetIndex("A", nullptr), -1);
    TestSupport::SetLogQuiet(false);
}

// The research button of a row: offered for an open item of a received tome, shown disabled
// when the balance is short of its cost.
TEST(ResearchButtons, OfferedForOpenItemsOfReceivedTomesAndDisabledBelowTheCost) {
    const auto tiers = Tiers();
    // Being offered and being disabled are independent: with 2 points A (cost 3) is still offered
    // but disabled. With 4 points A is enabled while B (cost 5) is not, and with exactly 3 A is
    // affordable. A researched item is neither offered nor disabled.
    struct Case {
        const char* name;
        bool received;
        bool researched;  // item A
        int balance;
        bool canBuyA, disabledA, disabledB, lockedA;
    } cases[] = {
        {"enough for both", true, false, 5, true, false, false, false},
        {"enough for the cheaper only", true, false, 4, true, false, true, false},
        {"exactly the cost", true, false, 3, true, false, true, false},
        {"short of both", true, false, 2, true, true, true, false},
        {"researched item is not offered", true, true, 9, false, false, false, false},
        {"a tome not received offers nothing", false, false, 9, false, false, false, true},
    };
    for (const auto& c : cases) {
        Data::ResearchState state;
        if (c.received) state.UnlockedTomes = {"Cafe"};
        if (c.researched) state.Completed = {"A"};
        const auto entries = ResearchCurrencyView::TomeEntries(tiers, state);
        // Cafe is first in every case: when received it leads the received group, and when nothing
        // is received the tiers' order puts it first.
        const auto& cafe = entries[0];
        ASSERT_EQ(cafe.Data->CachedName, "Cafe") << c.name;
        const auto rows = ResearchCurrencyView::RecipeRowsOf(cafe, state, c.balance);
        ASSERT_EQ(rows.size(), 2u) << c.name;
        EXPECT_EQ(rows[0].CanBuy, c.canBuyA) << c.name;
        EXPECT_EQ(rows[0].IsBuyDisabled, c.disabledA) << c.name;
        EXPECT_EQ(rows[1].IsBuyDisabled, c.disabledB) << c.name;
        EXPECT_EQ(rows[0].IsLocked, c.lockedA) << c.name;
        // B is never researched in these cases, so receiving the tome alone decides whether it is
        // offered, even when the balance is too low.
        EXPECT_EQ(rows[1].CanBuy, c.received) << c.name;
    }
}

TEST(ResearchButtons, TheTomesRewardRowsAreRewardsCompleteWithTheTome) {
    const auto tiers = Tiers();
    Data::ResearchState state;
    state.UnlockedTomes = {"Cafe"};
    auto entries = ResearchCurrencyView::TomeEntries(tiers, state);
    auto rewards = ResearchCurrencyView::RewardRowsOf(entries[0], state);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0].IsReward());
    EXPECT_FALSE(rewards[0].IsComplete);
    EXPECT_FALSE(rewards[0].IsLocked);
    state.CompletedTomes = {"Cafe"};
    // The entries are built again after the change, because an entry carries the IsCompleted value
    // from the moment it was made.
    entries = ResearchCurrencyView::TomeEntries(tiers, state);
    EXPECT_TRUE(ResearchCurrencyView::RewardRowsOf(entries[0], state)[0].IsComplete);
    // The older window's rewards are all "Reward" rows too.
    const auto older = ResearchView::RewardListOf(&tiers.Tiers[0], state);
    ASSERT_EQ(older.size(), 1u);
    EXPECT_EQ(older[0].State, "Reward");
}

TEST(ResearchProgressShow, TheItemReceivingThePointsIsFoundByNameInItsTome) {
    const auto tiers = Tiers();
    TestSupport::SetLogQuiet(true);
    EXPECT_EQ(ResearchView::GetIndex("A", &tiers.Tiers[0]), 0);
    EXPECT_EQ(ResearchView::GetIndex("B", &tiers.Tiers[0]), 1);
    // C exists, but in Garden. The search covers only the tome it is given and answers -1, so a
    // caller must check before using the result as an index.
    EXPECT_EQ(ResearchView::GetIndex("C", &tiers.Tiers[0]), -1) << "an item of another tome";
    TestSupport::SetLogQuiet(false);
}

TEST(ResearchBuilding, ARowForEachBuiltCraftingBuildingInTheBuildingsOrder) {
    auto gameData = std::make_shared<Data::GameData>();
    Data::CraftBuildingData smith;
    smith.BuildingId = Data::BuildingId::Blacksmith;
    smith.Icon = "Atlas/Buildings/Blacksmith";
    gameData->CraftBuildings = {smith};
    auto crafting = std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    Pebblefen::World::ResearchBuilding building;
    // The first dependency is null: building the rows needs only the game data and the crafting
    // record.
    building.Construct(nullptr, gameData, crafting);
    building.InitItems();
    EXPECT_TRUE(building.Items().empty()) << "nothing built: an empty list";
    // An entry under the building's id is what makes it count as built; its contents are left at
    // their defaults. The record is read again on each InitItems, so the change shows up only
    // after the next call.
    crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith] = {};
    building.InitItems();
    ASSERT_EQ(building.Items().size(), 1u);
    EXPECT_EQ(building.Items()[0].Icon, "Atlas/Buildings/Blacksmith");
    // Called again with nothing changed: the list must be emptied before it is filled, or
    // Blacksmith would appear twice.
    building.InitItems();
    EXPECT_EQ(building.Items().size(), 1u) << "rebuilt, not added to";
}

}  // namespace
