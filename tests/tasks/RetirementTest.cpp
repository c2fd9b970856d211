// Producer retirement on the board pack, where ProducerWood's top level (1) opens its producer
// slot at shown level 4 (XpLevel 3): level-ups that queue it, every condition of the quiet
// board, the retirement itself, the clean-up popup's data and the sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "board/ProducerValidator.h"
#include "board/RetirementCleanupView.h"
#include "data/records/ProducerState.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/SignalBus.h"
#include "rewards/ExperienceTracker.h"
#include "tasks/retirement/ProducerRetirement.h"
#include "ui/SignalView.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::RetirementCleanupView;
using Pebblefen::Data::MergeTileData;
using Pebblefen::Tasks::ProducerRetirement;

// Stands in for the overlay with just its active flag working. Raising that flag is how the tests
// imitate a popup on screen. The spinner, promo and current view calls do nothing, so no behaviour
// here can depend on them.
class FakeOverlay final : public Pebblefen::Framework::Ui::ISharedOverlayView {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool a) override { active = a; }
    void ShowSpinner() override {}
    void HideSpinner() override {}
    void ShowPromo() override {}
    void HidePromo() override {}
    float LastShowTime() const override { return 0; }
    void SetCurrentView(std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView>) override {}
    std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView> CurrentView() const override { return nullptr; }
    bool active = false;
};

// Sets the type and level and leaves the rest at its default, so the entry has no ProducerState.
// The tests use that to tell a retired producer that kept its state from one that had none.
MergeTileData Entry(const char* type, int level) {
    MergeTileData entry;
    Pebblefen::Data::TryParse(type, entry.Type);
    entry.Level = level;
    return entry;
}

// The board world with retirement in its game scene, the retirement settings from the server,
// and the clean-up popups it asks for.
struct RetirementWorld {
    // The install callback captures this, so the world has to stay where it was built. The
    // callback reads xpLevel_ and overlay when the game scene is installed, not when the
    // constructor runs, which is why Start can still choose the level.
    explicit RetirementWorld(bool shippedContent = false) : w({}, shippedContent) {
        w.installGame = [this](Di::Container& c) {
            w.Player().XpLevel = xpLevel_;  // the level it knows from the start
            c.Bind<Pebblefen::Framework::Ui::ISharedOverlayView>().FromInstance(overlay);
            ProducerRetirement::Bind(c);
        };
    }
    // The order matters: the server values, the board and xpLevel_ are in place before w.Start,
    // because the install callback reads the level there. The popup subscription exists before any
    // frame of this method runs. The settings argument is the inside of the "values" object,
    // without its braces.
    void Start(std::vector<Item> items, int xpLevel = 2,
               const std::string& settings = R"("AutomaticRetirement": true)") {
        w.app.Server(R"({"values": {)" + settings + "}}");
        w.BoardWith(std::move(items));
        xpLevel_ = xpLevel;
        w.Start(false);
        subscriptions.push_back(w.global.Bus().Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
            [this](const Pebblefen::Ui::SignalView::ShowViewSignal& s) {
                // The pointer form of any_cast gives null for other data, so signals that show
                // other views are passed over.
                if (const auto* data = std::any_cast<RetirementCleanupView::Data>(&s.Data)) popups.push_back(*data);
            }));
        w.Frames(3, 0.5);  // the server's values are active; the board is still closed
        // The board opens only after those 1.5 s, and the frame that follows has zero length.
        // Tests that count the two quiet seconds therefore start from nothing.
        w.game->Bus().Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{});
        w.Frames(1, 0.0);
    }
    ProducerRetirement& Retirement() { return *w.game->Resolve<ProducerRetirement>(); }
    // The record is changed before the signal fires, so a listener finds the same level in the
    // record and in the signal. The level may jump several steps or fall, and both happen in the
    // cases below.
    void LevelUp(int xpLevel) {
        w.Player().XpLevel = xpLevel;
        w.global.Bus().Fire(Pebblefen::Rewards::ExperienceTracker::XpUpdatedSignal{0, 0, xpLevel});
    }
    // A writable reference into the live record, so a test can put a chain in the queue without a
    // level-up.
    std::vector<TileType>& Pending() { return w.Record().MergeInventoryState.PendingRetirements; }
    const std::vector<MergeTileData>& Retired() { return w.Record().MergeInventoryState.DeprecatedProducers; }

    // Declared first and so destroyed last: the subscriptions go before the popups their handler
    // writes to, and before the world whose bus they hang on.
    BoardWorld w;
    std::shared_ptr<FakeOverlay> overlay = std::make_shared<FakeOverlay>();
    std::vector<RetirementCleanupView::Data> popups;
    std::vector<Di::Subscription> subscriptions;
    // An XpLevel, one below the level shown to the player: 3 is shown as 4.
    int xpLevel_ = 0;
};

// Both levels are XpLevel values. The field queued tells whether ProducerWood must be waiting
// after the step from one to the other.
struct LevelUpCase {
    const char* name;
    int from, to;
    bool automatic;
    bool queued;
};
// Makes googletest print the case's name in failure messages instead of its raw bytes.
void PrintTo(const LevelUpCase& c, std::ostream* os) { *os << c.name; }

class LevelUps : public testing::TestWithParam<LevelUpCase> {};

// The board is empty, so what gets queued follows from the levels and the setting, not from a
// producer lying there.
TEST_P(LevelUps, QueueTheChainsWhoseSlotTheyOpen) {
    const LevelUpCase& c = GetParam();
    RetirementWorld r;
    r.Start({}, c.from, c.automatic ? R"("AutomaticRetirement": true)" : R"("AutomaticRetirement": false)");
    r.LevelUp(c.to);
    EXPECT_EQ(r.Pending(), c.queued ? std::vector<TileType>{TileType::ProducerWood} : std::vector<TileType>{});
    // Queued once, whatever follows.
    r.LevelUp(c.to + 1);
    // At most one rather than exactly one, because the extra level can itself open the slot: the
    // case from 1 to 2 goes on to 3 here and may queue the chain now, while the case from 2 to 3
    // goes on to 4 and must not queue it twice.
    EXPECT_LE(r.Pending().size(), 1u);
}

// With the setting on, a chain is queued when from < 3 <= to. The steps 2 to 3 and 0 to 4 satisfy
// this, the second by jumping past the unlock. 3 to 4 fails the first half, 1 to 2 the second, and
// 3 to 2 both.
INSTANTIATE_TEST_SUITE_P(Cases, LevelUps,
                         testing::Values(LevelUpCase{"FromShownThreeToFour", 2, 3, true, true},
                                         LevelUpCase{"FromShownOneToFive", 0, 4, true, true},
                                         LevelUpCase{"FromShownFourToFiveItIsOpenAlready", 3, 4, true, false},
                                         LevelUpCase{"BelowTheUnlock", 1, 2, true, false},
                                         LevelUpCase{"WithAutomaticRetirementOff", 2, 3, false, false},
                                         LevelUpCase{"ALevelDown", 3, 2, true, false}),
                         [](const testing::TestParamInfo<LevelUpCase>& row) { return std::string(row.param.name); });

// Conditions that keep the board from being quiet, each applied to a board that would retire.
struct QuietCase {
    const char* name;
    // Runs after the level-up has queued ProducerWood, so it disturbs a retirement that is already
    // waiting.
    std::function<void(RetirementWorld&)> disturb;
};
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QuietBoard : public testing::TestWithParam<QuietCase> {};

// A plain TEST may share the name of the parameterized suite, since that one is registered under
// its prefix as Cases/LevelUps.
TEST(LevelUps, QueueEachChainOnceInTheTileConfigurationsOrder) {
    // The shipped chains: coffee opens at shown level 5, baking at 6, groceries at 7, cacao at 8.
    RetirementWorld r(true);
    r.Start({}, 3);
    // XpLevel 3 to 5 crosses 4 (coffee) and 5 (baking). The next step to 7 crosses 6 and 7, and
    // its two chains go behind those already waiting.
    r.LevelUp(5);  // shown 4 to 6
    EXPECT_EQ(r.Pending(), (std::vector<TileType>{TileType::ProducerCoffee, TileType::ProducerBaking}));
    r.LevelUp(7);  // shown 6 to 8
    EXPECT_EQ(r.Pending(), (std::vector<TileType>{TileType::ProducerCoffee, TileType::ProducerBaking,
                                                  TileType::ProducerGroceries, TileType::ProducerCacao}));
    r.LevelUp(9);
    EXPECT_EQ(r.Pending().size(), 4u);
    // No frame runs between the level-ups and this read, so the queue must reach the disk without
    // waiting for one.
    EXPECT_TRUE(r.w.ReadFromDisk<BoardWorld::GridState>()->MergeInventoryState.PendingRetirements == r.Pending());
}

// Five frames of one second are well over the two-second wait, and a queued producer lies on the
// board, so the disturbance alone can explain why nothing retires. The chain must also stay
// queued, ready for a later quiet moment.
TEST_P(QuietBoard, EveryConditionHoldsTheRetirementBack) {
    RetirementWorld r;
    r.Start({{0, 0, "ProducerWood", 1}});
    r.LevelUp(3);
    GetParam().disturb(r);
    r.w.Frames(5, 1.0);
    EXPECT_EQ(r.Pending().size(), 1u) << "retired while disturbed";
    EXPECT_TRUE(r.Retired().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietBoard,
    testing::Values(
        QuietCase{"TheBoardIsClosed",
                  [](RetirementWorld& r) { r.w.game->Bus().Fire(Pebblefen::Board::MergeArea::HideSignal{}); }},
        QuietCase{"AShrineGridIsShown",
                  [](RetirementWorld& r) {
                      Pebblefen::Data::MergeGridConfig puzzle;
                      puzzle.Identifier = "TestShrine";
                      puzzle.IsShrine = true;
                      r.w.Board().Configure(puzzle);
                  }},
        QuietCase{"TheOverlayIsUp", [](RetirementWorld& r) { r.overlay->active = true; }},
        QuietCase{"AFingerIsDown",
                  [](RetirementWorld& r) {
                      // The press is not followed by a release, so the finger stays down through
                      // all five frames.
                      r.w.Press({-4, -2});
                  }},
        QuietCase{"APowerMergeRuns", [](RetirementWorld& r) { r.w.Board().IsPowerMergeInProgress = true; }}),
    [](const testing::TestParamInfo<QuietCase>& row) { return std::string(row.param.name); });

TEST(QuietBoard, TwoSecondsOfRealQuietRetireOnePendingChainAndAPopupRestartsTheWait) {
    RetirementWorld r;
    r.Start({{0, 0, "ProducerWood", 1}});
    r.LevelUp(3);
    r.w.Frames(19, 0.1);  // 1.9 s
    EXPECT_EQ(r.w.Describe({0, 0}), "ProducerWood 1");
    // The active frame must set the wait back to zero, not just pause it. After a pause, the 1.9 s
    // already counted would need one more frame, and the producer would be gone before the next
    // check.
    r.overlay->active = true;  // a popup: the wait starts again
    r.w.Frames(1, 0.1);
    r.overlay->active = false;
    r.w.Frames(19, 0.1);
    EXPECT_EQ(r.w.Describe({0, 0}), "ProducerWood 1");
    // Brings the new wait to 2.2 s, a margin that keeps rounding in the sum of 0.1 s steps from
    // deciding the result.
    r.w.Frames(3, 0.1);
    EXPECT_EQ(r.w.Describe({0, 0}), "-");
    EXPECT_TRUE(r.Pending().empty());
}

// Copies lie in three places: three on the board, one in the stored contents and one in the reward
// queue. Both top and lower levels are among them, and every one has to go.
TEST(Retirement, EveryCopyLeavesTopLevelStatesAreKeptAndItIsWrittenOnce) {
    RetirementWorld r;
    r.Start({{0, 0, "ProducerWood", 1}, {0, 1, "ProducerWood", 1}, {0, 2, "ProducerWood", 0}, {1, 1, "Wood", 2}});
    r.w.TileAt({0, 0})->ProducerState()->ForageCount = 5;
    r.w.TileAt({0, 1})->ProducerState()->ForageCount = 6;
    r.w.Record().MergeInventoryState.Contents = {Entry("ProducerWood", 0), Entry("Stone", 0)};
    r.w.Saved().RewardQueue.push_back({TileType::ProducerWood, 1, -1, -1, 0, ""});
    r.LevelUp(3);
    r.w.Frames(25, 0.1);
    EXPECT_EQ(r.w.Describe({0, 0}), "-");
    EXPECT_EQ(r.w.Describe({0, 1}), "-");
    EXPECT_EQ(r.w.Describe({0, 2}), "-");
    EXPECT_EQ(r.w.Describe({1, 1}), "Wood 2");
    // Lower-level copies leave no entry of their own when a top-level copy exists, so five removed
    // copies make three retired producers.
    ASSERT_EQ(r.Retired().size(), 3u);  // two board tops with their states, the queued top
    // The sum 5 + 6 shows that both states survived without fixing the order of the two board
    // copies.
    EXPECT_EQ(r.Retired()[0].ProducerState->ForageCount + r.Retired()[1].ProducerState->ForageCount, 11);
    EXPECT_FALSE(r.Retired()[2].ProducerState.has_value());
    ASSERT_EQ(r.w.Record().MergeInventoryState.Contents.size(), 1u);
    EXPECT_TRUE(r.w.Saved().RewardQueue.empty());
    const auto sent = r.w.analytics->Named("AutoRetiredProducer");
    ASSERT_EQ(sent.size(), 1u);
    // Counts the copies removed, not the producers kept: 3 from the board, 1 stored and 1 queued.
    EXPECT_EQ(sent[0].Get("Value"), "5");
    EXPECT_EQ(sent[0].Get("Level"), "1");
    EXPECT_EQ(sent[0].Get("Reason"), "LevelUp");
    // On disk at once, before any flight has landed.
    auto disk = r.w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(disk->MergeInventoryState.DeprecatedProducers.size(), 3u);
    EXPECT_TRUE(disk->MergeInventoryState.PendingRetirements.empty());
    for (const auto& [pos, tile] : disk->Grids.at("Inventory").MergeGrid) EXPECT_NE(tile.Type, TileType::ProducerWood);
    // The popup after the flights: the Wood it made is the leftover.
    r.w.Frames(15, 0.1);
    ASSERT_EQ(r.popups.size(), 1u);
    EXPECT_EQ(r.popups[0].Producer, TileType::ProducerWood);
    // The last number is how many there are: one Wood of level 2.
    EXPECT_EQ(r.popups[0].Items, (std::vector<Pebblefen::Board::RetirementCleanupItemData>{{TileType::Wood, 2, 1}}));
    EXPECT_GT(r.popups[0].EnergyValue, 0);
}

TEST(Retirement, OnlyALowerLevelBecomesOneRetiredProducerWithoutState) {
    RetirementWorld r;
    r.Start({{0, 0, "ProducerWood", 0}});
    r.LevelUp(3);
    r.w.Frames(40, 0.1);
    ASSERT_EQ(r.Retired().size(), 1u);
    // The copy on the board was level 0, but the chain is recorded at its top level, 1.
    EXPECT_EQ(r.Retired()[0].Level, 1);
    EXPECT_FALSE(r.Retired()[0].ProducerState.has_value());
    // An automatic retirement opens the popup even with no leftovers: the small window.
    ASSERT_EQ(r.popups.size(), 1u);
    EXPECT_TRUE(r.popups[0].Items.empty());
}

// With no copy to retire there is no event and no popup, yet the chain still leaves the queue;
// otherwise it would wait there for ever.
TEST(Retirement, AProducerFoundNowhereDoesNothing) {
    RetirementWorld r;
    r.Start({{0, 0, "Wood", 0}});
    r.LevelUp(3);
    r.w.Frames(40, 0.1);
    EXPECT_TRUE(r.Retired().empty());
    EXPECT_EQ(r.w.analytics->Count("AutoRetiredProducer"), 0);
    EXPECT_TRUE(r.popups.empty());
    EXPECT_TRUE(r.Pending().empty());
}

TEST(Retirement, WithAutomaticRetirementOffQueuedChainsAreTakenOffWithoutRetiring) {
    RetirementWorld r;
    r.Start({{0, 0, "ProducerWood", 1}}, 3, R"("AutomaticRetirement": false)");
    // Written by hand because a level-up queues nothing while the setting is off. It stands for a
    // chain still waiting from a time when the setting was on.
    r.Pending() = {TileType::ProducerWood};
    r.w.Frames(30, 0.1);
    EXPECT_TRUE(r.Pending().empty());
    EXPECT_EQ(r.w.Describe({0, 0}), "ProducerWood 1");
}

// No level-up is fired, so the queue plays no part: the repair pass finds the open slot itself,
// and does so with automatic retirement off. The event's reason, DeprecationCleanup, tells this
// path from a level-up.
TEST(RepairPass, RetiresAChainWhoseSlotIsAlreadyOpenAfterTheProducerCheckAndReviewsOnce) {
    RetirementWorld r;
    // XpLevel 3: ProducerWood's slot is open, yet copies are still about.
    r.Start({{0, 0, "ProducerWood", 1}, {0, 1, "Wood", 1}}, 3,
            R"("AutomaticRetirement": false, "AutoRepairRetirement": true)");
    r.w.Frames(25, 0.1);
    ASSERT_EQ(r.Retired().size(), 1u);
    EXPECT_EQ(r.w.Describe({0, 0}), "-");
    const auto review = r.w.analytics->Named("RetirementCleanupView");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0].Get("Value"), "1");
    const auto retired = r.w.analytics->Named("AutoRetiredProducer");
    ASSERT_EQ(retired.size(), 1u);
    EXPECT_EQ(retired[0].Get("Reason"), "DeprecationCleanup");
    EXPECT_TRUE(r.w.Record().MergeInventoryState.DeprecationCleanupTime.has_value());
    // Another four seconds let the flights land and the popup open, and give a second pass the
    // time to show itself if the recorded time did not stop it.
    r.w.Frames(40, 0.1);
    // The automatic popup after the retirement; the review never runs again.
    ASSERT_EQ(r.popups.size(), 1u);
    EXPECT_FALSE(r.Retirement().IsDeprecationCleanupDue());
    EXPECT_EQ(r.w.analytics->Count("RetirementCleanupView"), 1);
}

// At XpLevel 0 the slot is closed and no producer is on the board, yet the time must still be
// recorded, or the pass would stay due.
TEST(RepairPass, WithNothingToDoStillRecordsTheReviewOnce) {
    RetirementWorld r;
    r.Start({{0, 1, "Stone", 1}}, 0, R"("AutoRepairRetirement": true)");
    // The 123 ms matter: the comparison with the disk at the end would fail if saving cut the time
    // to whole seconds.
    const Pebblefen::Framework::Data::SaveTime start{std::chrono::milliseconds{1'900'000'000'123}};
    r.w.app.clock.SetUtc(start);
    r.w.Frames(25, 0.1);
    // The review is stamped with the game's clock (on one of the frames), not the machine's.
    const auto reviewed = r.w.Record().MergeInventoryState.DeprecationCleanupTime;
    ASSERT_TRUE(reviewed.has_value());
    EXPECT_GE(*reviewed, start);
    EXPECT_LE(*reviewed, r.w.app.clock.UtcNow());
    EXPECT_FALSE(r.Retirement().IsDeprecationCleanupDue());
    EXPECT_TRUE(r.popups.empty());
    EXPECT_EQ(r.w.ReadFromDisk<BoardWorld::GridState>()->MergeInventoryState.DeprecationCleanupTime,
              r.w.Record().MergeInventoryState.DeprecationCleanupTime);
}

TEST(CleanupSale, SellsWhatLiesThereWhenPressedAndPaysItInBursts) {
    RetirementWorld r;
    r.Start({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, {0, 2, "Wood", 3}, Boxed({0, 3, "Wood", 0}), {1, 1, "Stone", 0}}, 3);
    r.w.Record().MergeInventoryState.Contents = {Entry("Wood", 2), Entry("Stone", 1)};
    r.w.Record().MergeInventoryState.DeprecatedProducers = {Entry("ProducerWood", 1)};
    const int before = r.w.EnergyBalance();
    r.Retirement().ShowCleanup(TileType::ProducerWood, 1, false);
    ASSERT_EQ(r.popups.size(), 1u);
    // Board and stored contents are counted together by level: two Wood 1 and the Wood 3 from the
    // board, the Wood 2 from the contents. The boxed Wood 0 is not offered, nor is any Stone.
    EXPECT_EQ(r.popups[0].Items, (std::vector<Pebblefen::Board::RetirementCleanupItemData>{
                                     {TileType::Wood, 1, 2}, {TileType::Wood, 2, 1}, {TileType::Wood, 3, 1}}));
    EXPECT_EQ(r.w.Record().MergeInventoryState.CleanupShown, std::vector<TileType>{TileType::ProducerWood});
    // One Wood 1 merged away before Sell: the sale takes what lies there now.
    r.w.Board().RemoveQty(TileType::Wood, 1, 1);
    // The signal names the producer and no items, so the sale has to look for the leftovers again
    // instead of using the popup's list.
    r.w.global.Bus().Fire(RetirementCleanupView::SellSignal{{TileType::ProducerWood}});
    EXPECT_EQ(r.w.Describe({0, 2}), "-");
    EXPECT_EQ(r.w.Describe({0, 3}), "Wood 0 boxed");
    EXPECT_EQ(r.w.Describe({1, 1}), "Stone 0");
    ASSERT_EQ(r.w.Record().MergeInventoryState.Contents.size(), 1u);
    EXPECT_EQ(r.w.Record().MergeInventoryState.Contents[0].Type, TileType::Stone);
    const auto sold = r.w.analytics->Named("SellItem");
    // Four items were offered and one Wood 1 has gone since, which leaves one each of levels 1, 2
    // and 3.
    ASSERT_EQ(sold.size(), 3u);
    int paid = 0;
    for (const auto& s : sold) {
        EXPECT_EQ(s.Get("Reason"), "RetirementCleanup");
        paid += std::stoi(s.Get("Value"));
    }
    EXPECT_GT(paid, 0);
    // No frame has run since the sale, so the balance holds the full sum at once. Adding up the
    // events keeps the test free of fixed prices.
    EXPECT_EQ(r.w.EnergyBalance(), before + paid);
    // Board and energy on disk together.
    auto disk = r.w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(disk->MergeInventoryState.Contents.size(), 1u);
    EXPECT_EQ(r.w.ReadFromDisk<BoardWorld::PlayerState>()->Currencies.at(Pebblefen::Data::CurrencyType::Energy),
              before + paid);
}

TEST(CleanupSale, HandedInItemsOfDroppedOrdersAreRefundedAgainstEveryRootProducer) {
    RetirementWorld r;
    r.Start({}, 0);  // nothing retired: the refund prices against every root chain all the same
    const int before = r.w.EnergyBalance();
    const auto map = r.Retirement().GetProducersByItem({TileType::ProducerWood});
    int expected = 0;
    // Priced as one list in the same order as the refund, because rounding follows the running
    // total; pricing each item alone could differ by one.
    for (int price : Pebblefen::Tasks::RetirementPricing::PriceItems({{TileType::Wood, 2}, {TileType::Wood, 3}}, map))
        expected += price;
    // Without this, a price of zero would let the balance check pass with nothing refunded.
    ASSERT_GT(expected, 0);
    r.Retirement().RefundHandedIn({{TileType::Wood, 2}, {TileType::Wood, 3}});
    EXPECT_EQ(r.w.EnergyBalance(), before + expected);
    r.Retirement().RefundHandedIn({});
    r.Retirement().RefundHandedIn({{TileType::Magic, 1}});  // nothing of a root chain makes it
    EXPECT_EQ(r.w.EnergyBalance(), before + expected);
}

// Unlike an automatic retirement, a manual one with no leftovers opens no popup. It must not mark
// the producer as shown either, or the Wood placed afterwards would not be offered.
TEST(CleanupSale, AManualRetirementWithoutLeftoversShowsNothingAndAShownProducerIsNotOfferedAgain) {
    RetirementWorld r;
    r.Start({}, 3);
    r.w.Record().MergeInventoryState.DeprecatedProducers = {Entry("ProducerWood", 1)};
    r.Retirement().ShowCleanup(TileType::ProducerWood, 1, false);
    EXPECT_TRUE(r.popups.empty());
    r.w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 0});
    r.Retirement().ShowCleanup(TileType::ProducerWood, 1, false);
    EXPECT_EQ(r.popups.size(), 1u);
    r.Retirement().ShowCleanup(TileType::ProducerWood, 1, false);
    EXPECT_EQ(r.popups.size(), 1u);
    // ShowLeftovers respects the same mark: Wood still lies there, but the producer has had its
    // popup.
    EXPECT_FALSE(r.Retirement().ShowLeftovers({TileType::ProducerWood}));
}

}  // namespace
