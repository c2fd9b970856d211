// The board's health report: free-cell windows and their snapshots (timer, leaving the board,
// a pause), the stockpile classification and thresholds, and the remote setting's fallbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/BoardHealth.h"
#include "support/FakeLifecycle.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::BoardHealth;
using Pebblefen::Board::MergeArea;

// Drives one board through time. Start comes first, since it builds and opens the board; after
// that OnBoard adds seconds, while Leave and Open run frames of zero length and so add none to a
// window.
struct HealthWorld {
    // The board opens once the server's setting is active.
    void Start(std::vector<Item> items, const std::string& setting = {}) {
        // The setting is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        // An empty one sends no server values at all.
        if (!setting.empty()) w.app.Server(R"({"values": {"BoardHealthSettings": ")" + setting + R"("}})");
        w.BoardWith(std::move(items));
        w.Start(false);
        // These 1.5 s pass before the board is opened, so they do not count: 25 s on the board are
        // later reported as exactly 25.
        w.Frames(3, 0.5);
        Open();
    }
    BoardHealth& Health() { return *w.game->Resolve<BoardHealth>(); }
    // Whole seconds on the board, a frame each.
    void OnBoard(int seconds) { w.Frames(seconds, 1.0); }
    void Leave() {
        w.game->Bus().Fire(MergeArea::HideSignal{});
        w.Frames(2, 0.0);
    }
    void Open() {
        w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
        w.Frames(1, 0.0);
    }
    std::vector<AnalyticsTest::Sent> Averages() { return w.analytics->Named("FreeGridSpaceAvg"); }
    BoardWorld w;
};

// The two items stay where they are for the whole window, so the reported Value and Balance agree
// at 61.
TEST(BoardHealth, LeavingTheBoardAfter25SecondsReportsAtOnce) {
    HealthWorld h;
    h.Start({{0, 0, "Wood", 0}, {0, 1, "Wood", 0}});
    h.OnBoard(25);
    h.Leave();
    auto sent = h.Averages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("Reason"), "BoardExit");
    EXPECT_EQ(sent[0].Get("Snapshot"), "1");
    EXPECT_EQ(sent[0].Get("Seconds"), "25");
    EXPECT_EQ(sent[0].Get("Balance"), "61");
    EXPECT_EQ(sent[0].Get("Value"), "61");
}

TEST(BoardHealth, ASnapshotTooSoonAfterTheLastKeepsItsWindowForTheNext) {
    HealthWorld h;
    h.Start({});
    h.OnBoard(25);
    h.Leave();
    h.Open();
    h.OnBoard(30);
    h.Leave();  // two minutes have not passed yet, let alone 15
    EXPECT_EQ(h.Averages().size(), 1u);
    // The second window is long enough to report but comes too soon, so it is kept with its 30 s
    // instead of being dropped.
    EXPECT_NEAR(h.Health().WindowSeconds(), 30, 1);
    // A pause does not wait for the interval: the 30 s are reported then.
    h.w.app.lifecycle->Pause();
    auto sent = h.Averages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Get("Reason"), "Pause");
    EXPECT_EQ(sent[1].Get("Seconds"), "30");
}

TEST(BoardHealth, APauseNeverReportsAWindowUnderMinBoardSeconds) {
    HealthWorld h;
    h.Start({});
    h.OnBoard(19);
    h.w.app.lifecycle->Pause();
    EXPECT_TRUE(h.Averages().empty());
    // The refused pause did not clear the window: 19 s and this one make 20, which is enough, so
    // the minimum is inclusive.
    h.OnBoard(1);
    h.w.app.lifecycle->Pause();
    EXPECT_EQ(h.Averages().size(), 1u);
}

TEST(BoardHealth, TheTimerReportsEverySnapshotMinutesOnTheBoard) {
    HealthWorld h;
    h.Start({}, "SnapshotMinutes:1");
    h.OnBoard(25);
    h.Leave();  // the first attempt reads the interval
    h.Open();
    // Leaving at 25 s was snapshot 1. These 130 s bring the timer round at 60 and 120, snapshots 2
    // and 3, and the last 10 s stay unreported.
    h.OnBoard(130);
    auto sent = h.Averages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].Get("Reason"), "Timer");
    EXPECT_EQ(sent[1].Get("Seconds"), "60");
    EXPECT_EQ(sent[2].Get("Snapshot"), "3");
}

TEST(BoardHealth, AWindowOfNoTimeIsNeverReported) {
    // MinBoardSeconds 0 lets a window of 0 s through the rules; it has no average.
    HealthWorld h;
    h.Start({}, "MinBoardSeconds:0");
    h.Leave();
    h.w.app.lifecycle->Pause();
    EXPECT_TRUE(h.Averages().empty());
    h.Open();
    // One second is enough when the minimum is 0, so the silence before it came from the empty
    // window and not from the setting.
    h.OnBoard(1);
    h.w.app.lifecycle->Pause();
    EXPECT_EQ(h.Averages().size(), 1u);
}

TEST(BoardHealth, AShrineGridCountsAsLeavingAndSendsNoStockpiles) {
    HealthWorld h;
    std::vector<Item> items;
    // Twelve plain items would pass the default high threshold of 10, so the missing stockpile
    // events are due to the shrine and not to a small pile.
    for (int i = 0; i < 12; ++i) items.push_back({-5 + i % 7, -3 + i / 7, "Wood", 0});
    h.Start(items);
    h.OnBoard(25);
    Pebblefen::Data::MergeGridConfig puzzle;
    puzzle.Identifier = "TestShrine";
    puzzle.IsShrine = true;
    // No HideSignal is fired here; the change of grid alone has to end the window.
    h.w.Board().Configure(puzzle);
    h.w.Frames(1, 0.0);
    ASSERT_EQ(h.Averages().size(), 1u);
    EXPECT_EQ(h.w.analytics->Count("ItemStockpileHigh") + h.w.analytics->Count("ItemStockpileMed"), 0);
}

// The stockpile events of one snapshot taken after 25 s on a board holding these items.
struct StockCase {
    const char* name;
    std::vector<Item> items;
    std::string setting;
    const char* event;  // none: nothing sent
    const char* type;
    const char* threshold;
    const char* count;
    // A plain item counts 2 to the power of its level: nine of level 0 and one of level 2 give 9 +
    // 4 = 13, and seven of level 1 give 14.
    const char* capacity;  // "supply": what the counted producers hold
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

// Fills rows of seven from (-5, -3), replacing the item's own position: the eighth lands on (-5,
// -2). Twelve items reach only y = -2, so extras placed at y = 5 do not collide with them.
std::vector<Item> Many(int n, Item item) {
    std::vector<Item> out;
    for (int i = 0; i < n; ++i) {
        Item at = item;
        at.x = -5 + i % 7;
        at.y = -3 + i / 7;
        out.push_back(at);
    }
    return out;
}
std::vector<Item> Plus(std::vector<Item> items, Item more) {
    items.push_back(more);
    return items;
}

class Stockpiles : public testing::TestWithParam<StockCase> {};

TEST_P(Stockpiles, AreClassifiedAndMeasuredAgainstTheirThresholds) {
    const StockCase& c = GetParam();
    HealthWorld h;
    h.Start(c.items, c.setting);
    h.OnBoard(25);
    h.Leave();
    std::vector<AnalyticsTest::Sent> piles = h.w.analytics->Named("ItemStockpileHigh");
    // Both levels are gathered into one list, so expecting a single entry also proves that a high
    // pile does not send the medium event too.
    for (const auto& s : h.w.analytics->Named("ItemStockpileMed")) piles.push_back(s);
    if (!c.event) {
        EXPECT_TRUE(piles.empty());
        return;
    }
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(piles[0].name, c.event);
    EXPECT_EQ(piles[0].Get("Type"), c.type);
    EXPECT_EQ(piles[0].Get("Threshold"), c.threshold);
    EXPECT_EQ(piles[0].Get("Balance"), c.count);
    // Wrapped in a string because comparing two char pointers would compare addresses, not text.
    if (std::string(c.capacity) == "supply") {
        // Produced producers are worth the supply they hold (the unboxed ones, as they are now).
        int supply = 0;
        for (const auto& [cell, tile] : h.w.Board().Tiles())
            if (tile->ProducerState() && !tile->IsBoxed()) supply += tile->ProducerState()->Supply;
        // Without this, a sum of 0 could match a reported 0 and prove nothing.
        EXPECT_GT(supply, 0);
        EXPECT_EQ(piles[0].Get("Value"), std::to_string(supply));
    } else {
        EXPECT_EQ(piles[0].Get("Value"), c.capacity);
    }
    EXPECT_EQ(piles[0].Get("Snapshot"), "1");
}

// By default seven chain items are medium and ten are high. The boxed and bubbled row holds ten
// tiles, which would be high if all counted, but only six do. In the transient row the boxed
// fourth producer is left out, so the count is 3. The last two rows differ in how far a bad text
// reaches: a value that is no number loses just that entry, while a repeated key discards the
// whole text, so the threshold stays 7 and not 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stockpiles,
    testing::Values(
        StockCase{"NineLevelZeroAndOneLevelTwoAreHigh", Plus(Many(9, {0, 0, "Wood", 0}), {0, 5, "Wood", 2}), "",
                  "ItemStockpileHigh", "ItemChain", "10", "10", "13"},
        StockCase{"SixPlainItemsSendNothing", Many(6, {0, 0, "Wood", 0}), "", nullptr, "", "", "", ""},
        StockCase{"SevenPlainItemsAreMedium", Many(7, {0, 0, "Stone", 1}), "", "ItemStockpileMed", "ItemChain", "7",
                  "7", "14"},
        StockCase{
            "BoxedAndBubbledTilesNeverCount",
            Plus(Plus(Plus(Plus(Many(6, {0, 0, "Wood", 0}), Boxed({0, 5, "Wood", 0})), Bubbled({1, 5, "Wood", 0})),
                      Boxed({-1, 5, "Wood", 0})),
                 Bubbled({-2, 5, "Wood", 0})),
            "", nullptr, "", "", "", ""},
        StockCase{
            "ProducedProducersAreTransientWithTheirSupply",
            Plus(Many(3, WithSupply({0, 0, "ProducerStone", 0}, 0)), Boxed(WithSupply({0, 5, "ProducerStone", 0}, 2))),
            "TransientProducerMed:3", "ItemStockpileMed", "TransientProducer", "3", "3", "supply"},
        StockCase{"OneShotProducersNothingMakesAreChests", Many(3, {0, 0, "CoinBox", 0}), "", "ItemStockpileHigh",
                  "Chest", "3", "3", "3"},
        StockCase{"RechargeableProducersNothingMakesAreNotCounted", Many(9, {0, 0, "ProducerGarden", 0}), "",
                  nullptr, "", "", "", ""},
        StockCase{"RootProducersAreNotCounted", Many(12, {0, 0, "ProducerWood", 0}), "", nullptr, "", "", "", ""},
        StockCase{"ConsumablesOtherThanEventPointsAreNotCounted", Many(12, {0, 0, "Gold", 0}), "", nullptr, "", "", "",
                  ""},
        StockCase{"RemoteThresholdsReplaceTheDefaults", Many(3, {0, 0, "Wood", 0}), "ItemChainMed:2,ItemChainHigh:5",
                  "ItemStockpileMed", "ItemChain", "2", "3", "3"},
        StockCase{"AValueThatIsNoNumberFallsBackToItsDefault", Many(10, {0, 0, "Wood", 0}), "ItemChainHigh:lots",
                  "ItemStockpileHigh", "ItemChain", "10", "10", "10"},
        StockCase{"ATextThatDoesNotParseLeavesEveryDefault", Many(7, {0, 0, "Wood", 0}),
                  "ItemChainMed:1,ItemChainMed:2", "ItemStockpileMed", "ItemChain", "7", "7", "7"}),
    [](const testing::TestParamInfo<StockCase>& row) { return std::string(row.param.name); });

TEST(BoardHealth, ATextSettingOnlyEnabledFalseDisablesAndKeepsTheOtherDefaults) {
    HealthWorld h;
    h.Start({}, "Enabled:false");
    EXPECT_FALSE(h.Health().GetSetting("Enabled", true));
    // The key is not in the text, so the fallback passed by the caller comes back.
    EXPECT_EQ(h.Health().GetSetting("MinBoardSeconds", 20), 20);
    h.OnBoard(25);
    h.Leave();
    // Leaving and pausing are both tried with 25 s on the board, enough to report if the feature
    // were on.
    h.w.app.lifecycle->Pause();
    EXPECT_TRUE(h.Averages().empty());
}

TEST(BoardHealth, AnUnparsableTextIsLoggedOnceUntilItChanges) {
    HealthWorld h;
    // A key without a colon and value does not parse, so both reads below return the fallbacks
    // they pass in.
    h.Start({}, "Enabled");
    EXPECT_TRUE(h.Health().GetSetting("Enabled", true));
    EXPECT_EQ(h.Health().GetSetting("SnapshotMinutes", 15), 15);
    // The text stays the same across the reads, so they add up to one error and not one each.
    EXPECT_EQ(h.w.app.log.Count(Engine::LogLevel::Error, "Error parsing BoardHealthSettings setting Enabled"), 1);
}

}  // namespace
