// The level-0 power wand: the figures of a power merge by style and threshold, every condition
// of the trigger (the wand goes back when one fails), what the run leaves on the board, the None
// reward, bubbles, and a board that takes no drags meanwhile and is free after every ending.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "board/PowerMergeSettings.h"
#include "platform/di/SignalBus.h"
#include "support/LogCapture.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::CountPowerMerge;
using Pebblefen::Board::PowerMergeSettings;
using Pebblefen::Board::PowerMergeStyle;

struct CountCase {
    const char* name;
    int matching, maxCluster;
    PowerMergeStyle style;
    int threshold;
    int n, next;
    bool same;
    int group, bonus, bubbles;
};
class PowerMergeFigures : public testing::TestWithParam<CountCase> {};

TEST_P(PowerMergeFigures, FollowTheGroupTheStyleAndTheThreshold) {
    const CountCase& c = GetParam();
    const auto counts = CountPowerMerge(c.matching, c.maxCluster, c.style, c.threshold);
    EXPECT_EQ(counts.N, c.n);
    EXPECT_EQ(counts.NextLevelItems, c.next);
    EXPECT_EQ(counts.SameLevelItem, c.same);
    EXPECT_EQ(counts.GroupSize, c.group);
    EXPECT_EQ(counts.BonusRewardCount, c.bonus);
    EXPECT_EQ(counts.BubbleAttempts, c.bubbles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerMergeFigures,
    testing::Values(
        // 4 equal items and the wand: N = 5, two of the next level and one of the same.
        CountCase{"FourTouchingBoth", 4, 5, PowerMergeStyle::Both, 4, 5, 2, true, 5, 1, 2},
        CountCase{"FourApartBothGiveNoBonus", 4, 1, PowerMergeStyle::Both, 4, 5, 2, true, 1, 0, 0},
        CountCase{"FourAdjacent", 4, 5, PowerMergeStyle::Adjacent, 4, 5, 2, true, 5, 1, 2},
        CountCase{"FourApartAnywhereCountsN", 4, 1, PowerMergeStyle::Anywhere, 4, 5, 2, true, 5, 1, 2},
        CountCase{"EvenNLeavesNoSameLevelItem", 5, 6, PowerMergeStyle::Both, 4, 6, 3, false, 6, 1, 3},
        CountCase{"EightAndTheWand", 8, 9, PowerMergeStyle::Both, 4, 9, 4, true, 9, 2, 4},
        CountCase{"ThresholdZeroGivesNoBonus", 4, 5, PowerMergeStyle::Both, 0, 5, 2, true, 5, 0, 2},
        CountCase{"ThresholdTwo", 4, 5, PowerMergeStyle::Adjacent, 2, 5, 2, true, 5, 2, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// A cluster of four Wood 1 around (-2, 1) and the wand at (-5, 5).
std::vector<Item> Cluster(std::vector<Item> more = {}) {
    std::vector<Item> items{
        {-5, 5, "BoosterPowerWand", 0}, {-2, 1, "Wood", 1}, {-1, 1, "Wood", 1}, {-2, 2, "Wood", 1}, {-1, 2, "Wood", 1}};
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

int Count(BoardWorld& w, const std::string& text) {
    int n = 0;
    for (const auto& [cell, what] : w.Contents()) n += what == text;
    return n;
}

struct TriggerCase {
    const char* name;
    std::vector<Item> items;
    Cell target;
    std::function<void(PowerMergeSettings&)> settings;
    bool fires;
};
class WandTrigger : public testing::TestWithParam<TriggerCase> {};

TEST_P(WandTrigger, FiresOnlyWhenEveryConditionHolds) {
    const TriggerCase& c = GetParam();
    BoardWorld w;
    w.BoardWith(c.items);
    w.Start();
    if (c.settings) c.settings(*w.game->Resolve<PowerMergeSettings>());
    int merges = 0;
    auto listen = w.global.Bus().Subscribe<Pebblefen::Board::OnMergeSignal>([&](const auto&) { ++merges; });
    const auto before = w.Contents();
    w.Drag({-5, 5}, c.target);
    w.Seconds(4);
    EXPECT_FALSE(w.Board().IsPowerMergeInProgress) << "the board is free after every ending";
    if (c.fires) {
        EXPECT_EQ(merges, 1);
        EXPECT_EQ(Count(w, "BoosterPowerWand 0"), 0) << "the wand is used up";
    } else {
        EXPECT_EQ(merges, 0);
        EXPECT_EQ(w.Contents(), before) << "nothing changes and the wand is back on its cell";
    }
    // Whatever happened, the saved grid holds what the board shows.
    EXPECT_EQ(w.Saved().MergeGrid.size(), w.Board().Tiles().size());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, WandTrigger,
    testing::Values(TriggerCase{"AGroupAtTheThreshold", Cluster(), {-2, 1}, {}, true},
                    TriggerCase{
                        "ThreeAreTooFew",
                        {{-5, 5, "BoosterPowerWand", 0}, {-2, 1, "Wood", 1}, {-1, 1, "Wood", 1}, {-2, 2, "Wood", 1}},
                        {-2, 1},
                        {},
                        false},
                    TriggerCase{"OntoAnotherWand", Cluster({{0, 4, "BoosterPowerWand", 0}}), {0, 4}, {}, false},
                    TriggerCase{"OntoABubbledItem", Cluster({Bubbled({0, 4, "Wood", 1})}), {0, 4}, {}, false},
                    TriggerCase{"OntoATrappedItem", Cluster({Trapped({0, 4, "Wood", 1})}), {0, 4}, {}, false},
                    // Boxed items never belong to their own group: the run would find no origin.
                    TriggerCase{"OntoABoxedItem", Cluster({Boxed({0, 4, "Wood", 1})}), {0, 4}, {}, false},
                    // Wood 4 is the chain's last level: nothing to become.
                    TriggerCase{"AtTheChainsLastLevel",
                                {{-5, 5, "BoosterPowerWand", 0},
                                 {-2, 1, "Wood", 4},
                                 {-1, 1, "Wood", 4},
                                 {-2, 2, "Wood", 4},
                                 {-1, 2, "Wood", 4}},
                                {-2, 1},
                                {},
                                false},
                    TriggerCase{"SwitchedOff",
                                Cluster(),
                                {-2, 1},
                                [](PowerMergeSettings& s) {
                                    s.Override("IsPowerMergeEnabled");
                                    s.Debug.IsPowerMergeEnabled = false;
                                },
                                false},
                    // Adjacent counts only the connected items; Both counts every equal item on the board.
                    TriggerCase{"ApartAdjacent",
                                {{-5, 5, "BoosterPowerWand", 0},
                                 {-4, -3, "Wood", 1},
                                 {-2, -3, "Wood", 1},
                                 {0, -3, "Wood", 1},
                                 {-2, 1, "Wood", 1},
                                 {-1, 1, "Wood", 1}},
                                {-2, 1},
                                [](PowerMergeSettings& s) { s.Override("PowerMergeType"); },
                                false},
                    TriggerCase{"ApartBoth",
                                {{-5, 5, "BoosterPowerWand", 0},
                                 {-4, -3, "Wood", 1},
                                 {-2, -3, "Wood", 1},
                                 {0, -3, "Wood", 1},
                                 {-2, 1, "Wood", 1},
                                 {-1, 1, "Wood", 1}},
                                {-2, 1},
                                {},
                                true},
                    TriggerCase{"ThresholdFive",
                                Cluster(),
                                {-2, 1},
                                [](PowerMergeSettings& s) {
                                    s.Override("PowerMergeThreshold");
                                    s.Debug.PowerMergeThreshold = 5;
                                },
                                false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PowerMerge, FourTouchingLeaveTwoOfTheNextLevelOneOfTheSameAndOneBonusDraw) {
    BoardWorld w;
    w.BoardWith(Cluster());
    w.Start();
    w.Drag({-5, 5}, {-2, 1});
    // Meanwhile nothing can be dragged.
    EXPECT_TRUE(w.Board().IsPowerMergeInProgress);
    w.Drag({-1, 2}, {1, 5});
    EXPECT_EQ(w.Describe({1, 5}), "-");
    w.Seconds(4);
    EXPECT_EQ(Count(w, "Wood 2"), 2);
    EXPECT_EQ(Count(w, "Wood 1"), 1);
    // One bonus draw: Magic 0 or nothing (the None entry).
    EXPECT_LE(Count(w, "Magic 0"), 1);
    EXPECT_EQ(w.Board().Tiles().size(), 3u + Count(w, "Magic 0"));
    std::vector<AnalyticsTest::Sent> sent;
    for (const auto& e : w.analytics->Named("GridAction"))
        if (e.Get("Reason") == "PowerMerge") sent.push_back(e);
    ASSERT_EQ(sent.size(), 1u);
    const auto& event = sent[0];
    EXPECT_EQ(event.Get("Reason"), "PowerMerge");
    EXPECT_EQ(event.Get("Kind"), "Both");
    EXPECT_EQ(event.Get("Value"), "5");
    EXPECT_EQ(event.Get("TileType"), "Wood");
    EXPECT_EQ(event.Get("TileLevel"), "1");
    // Free again: a drag works.
    const auto [x, y] = w.Contents().begin()->first;
    w.Drag({x, y}, {1, 5});
    EXPECT_NE(w.Describe({1, 5}), "-");
    w.Flush();
    auto grids = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(grids->Grids.at(BoardWorld::GridState::InventoryKey).MergeGrid.size(), w.Board().Tiles().size());
}

TEST(PowerMerge, TheWholeOutcomeIsSavedAtTheDropAndShownAsTheRunGoesOn) {
    BoardWorld w;
    w.BoardWith(Cluster());
    w.Start();
    w.Drag({-5, 5}, {-2, 1});
    ASSERT_TRUE(w.Board().IsPowerMergeInProgress);
    // On disk already: the group and the wand gone, what the merge leaves in their place.
    auto grids = w.ReadFromDisk<BoardWorld::GridState>();
    std::map<std::string, int> saved;
    for (const auto& [pos, tile] : grids->Grids.at(BoardWorld::GridState::InventoryKey).KeysAndValues())
        ++saved[Pebblefen::Data::ToString(tile.Type) + " " + std::to_string(tile.Level)];
    EXPECT_EQ(saved["Wood 2"], 2);
    EXPECT_EQ(saved["Wood 1"], 1);
    EXPECT_EQ(saved.count("BoosterPowerWand 0"), 0u);
    // On the board, out of sight until the group has reached the origin.
    int hidden = 0;
    for (const auto& [cell, tile] : w.Board().Tiles()) hidden += !tile->Object().ActiveSelf();
    EXPECT_EQ(hidden, static_cast<int>(w.Board().Tiles().size()));
    w.Seconds(4);
    for (const auto& [cell, tile] : w.Board().Tiles()) EXPECT_TRUE(tile->Object().ActiveSelf());
    EXPECT_EQ(Count(w, "Wood 2"), 2);
}

TEST(PowerMerge, TheNoneRewardLeavesItsSlotEmpty) {
    // Eight touching and the wand: two bonus draws take the whole bag, Magic once and None once.
    BoardWorld w;
    w.BoardWith(Cluster({{-2, 3, "Wood", 1}, {-1, 3, "Wood", 1}, {-2, 4, "Wood", 1}, {-1, 4, "Wood", 1}}));
    w.Start();
    w.Drag({-5, 5}, {-2, 1});
    w.Seconds(5);
    EXPECT_EQ(Count(w, "Wood 2"), 4);
    EXPECT_EQ(Count(w, "Wood 1"), 1);
    EXPECT_EQ(Count(w, "Magic 0"), 1);
    EXPECT_FALSE(w.Board().IsPowerMergeInProgress);
}

TEST(PowerMerge, BubblesTakeTheLeftoverCellsAndLogWhenNoneIsLeft) {
    TestSupport::LogCapture log;
    BoardWorld w;
    w.settings->bubbleChance = 1;
    w.BoardWith(Cluster());
    w.Start();
    w.Drag({-5, 5}, {-2, 1});
    w.Seconds(4);
    // Five freed cells: three items, one bonus, one bubble; the second bubble finds no cell.
    EXPECT_EQ(Count(w, "Wood 1 bubbled"), 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "No slots were available!"));
}

}  // namespace
