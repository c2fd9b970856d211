// The multi-reward popup shown by the reward-view queue, frame by frame: the pages (rewards, the
// boxes shown closed, then each box's chest and contents), the wait that "Skip" cuts short, the
// flights that land one by one at their places on the HUD and are granted only as they land and
// only when their claim on the ledger row holds.
#include <gtest/gtest.h>

#include <cmath>

#include "PopupWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/BaseRewardView.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen;
using namespace Pebblefen::Rewards;

// Only the currency is replaced on a coins reward, so the type and the text in Value come from
// RewardsWorld::Coins. Currency(Energy, 5) is described as "Currency:Energy:5".
Data::RewardData Currency(Data::CurrencyType currency, int amount) {
    Data::RewardData r = RewardsWorld::Coins(amount);
    r.Currency = currency;
    return r;
}

// The text the tests compare instead of whole rewards. The currency appears only for currency
// rewards and the level only for tiles, so 100 coins read "Currency:Coins:100" and a level 0 box
// "Tile:RandomRewardBox:0". DisplayOnly is not part of it, which is why Shown adds a mark of its
// own.
std::string Describe(const Data::RewardData& r) {
    return Data::ToString(r.Type) + ":" +
           (r.Type == Data::RewardType::Currency ? Data::ToString(r.Currency) + ":" : "") + r.Value +
           (r.IsTile() ? ":" + std::to_string(r.Level) : "");
}

std::vector<std::string> Describe(const std::vector<Data::RewardData>& rewards) {
    std::vector<std::string> out;
    for (const auto& r : rewards) out.push_back(Describe(r));
    return out;
}

class Popup : public testing::Test {
protected:
    void SetUp() override { w.Start(); }
    // The widgets on the popup's ring now, in their order under the centre.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        auto* popup = w.Popup();
        // An empty list stands both for a missing popup and for an empty ring, so a test first
        // makes sure with UntilWaiting that the popup is up.
        if (!popup || !popup->RewardMiddle) return out;
        // Hidden children are passed over, and so are items without a Reward, which have nothing
        // to describe.
        for (const auto& child : popup->RewardMiddle->Children())
            if (auto* item = child->GetComponent<MultiRewardItemView>(); item && child->ActiveSelf() && item->Reward)
                out.push_back(Describe(*item->Reward) + (item->DisplayOnly ? " (shown)" : ""));
        return out;
    }
    // Runs until the popup waits for the player (the skip button shows).
    bool UntilWaiting(double limit = 10) {
        // A frame runs before each look, so the button is never judged by its state before the
        // call. The loop ends after about limit / kFrame frames, and a popup that never waits
        // gives false instead of a hang.
        for (double t = 0; t < limit; t += PopupWorld::kFrame) {
            w.Frames(1);
            auto* popup = w.Popup();
            if (popup && popup->SkipButton && popup->SkipButton->Owner()->ActiveSelf()) return true;
        }
        return false;
    }
    // Empty text means no popup, no title widget or a blank title alike.
    std::string TitleText() {
        auto* popup = w.Popup();
        return popup && popup->Title ? popup->Title->text : std::string();
    }
    // gtest builds a new fixture for each test, so each one has a world of its own and counts such
    // as started and grants.size() can be compared with absolute numbers.
    PopupWorld w;
};

TEST_F(Popup, ThePagesShowTheRewardsAndTheBoxClosedThenTheBoxOpensOnAPageOfItsOwn) {
    // The box stands between the two currencies in the set, but the page lists it last and marked
    // as shown. The whole showing has three waits: the rewards page, the box's chest and the page
    // of its contents.
    w.Ledger().Grant(RewardsWorld::Set(
        {RewardsWorld::Coins(100), RewardsWorld::Tile("RandomRewardBox"), Currency(Data::CurrencyType::Energy, 5)}));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(TitleText(), "Rewards earned!");
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Currency:Coins:100", "Currency:Energy:5", "Tile:RandomRewardBox:0 (shown)"}));
    w.Skip();
    // The box's chest falls in and waits, then its page of contents.
    ASSERT_TRUE(UntilWaiting());
    w.Skip();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(TitleText(), "Box opened!");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Currency:Coins:25"}));
    w.Skip();
    ASSERT_TRUE(w.RunUntilIdle());

    // The box itself is never granted as a reward; the 25 coins out of it take its place at the
    // end.
    EXPECT_EQ(Describe(w.GrantedRewards()),
              (std::vector<std::string>{"Currency:Coins:100", "Currency:Energy:5", "Currency:Coins:25"}));
    ASSERT_EQ(w.grants.size(), 3u);
    EXPECT_EQ(w.grants[0].Reason, "Test");
    // The contents carry the box's name as their reason, while the rewards of the set keep the
    // reason of the set.
    EXPECT_EQ(w.grants[2].Reason, "RandomRewardBox");
    const auto& row = w.rewards.Rows().at(0);
    // Coins, energy, the box and the coins inside it make four counted landings, though only three
    // grants were signalled. The box takes up a count without a grant.
    EXPECT_EQ(row.GrantedCount, 4) << "the contents' landings go on counting after the box";
    EXPECT_FALSE(row.IsPending());
    EXPECT_EQ(w.Wallet().GetBalance(Data::CurrencyType::Coins), 125.0f);
    // All three pages belong to one showing, so the start and the finish are each signalled once.
    EXPECT_EQ(w.started, 1);
    EXPECT_EQ(w.finished, 1);
}

TEST_F(Popup, ItemsLandOneByOneAtTheirPlacesASecondAfterTheyLeave) {
    Data::RewardData wood = RewardsWorld::Tile("Wood", 1);
    w.Ledger().Grant(
        RewardsWorld::Set({Currency(Data::CurrencyType::Gems, 3), Currency(Data::CurrencyType::Coins, 10), wood}));
    ASSERT_TRUE(UntilWaiting());
    w.Skip();
    const double skipped = w.Now();
    // At each landing a burst plays where the item arrived.
    const std::vector<Engine::Vec2> expected{FixedTargets::Gems, FixedTargets::Coins, FixedTargets::Inventory};
    std::vector<bool> burstAtTarget;
    auto pool = w.userInterface.Resolve<MergeTileEffect::Pool>(RewardVfx::ExplodeEffect);
    // The number of results so far is the index of the current landing, so each grant is checked
    // against its own target. The check runs inside the signal because the burst must already be
    // playing at that moment.
    auto sub = w.global.Bus().Subscribe<PopupWorld::GrantSignal>([&] {
        const Engine::Vec2 target = expected.at(burstAtTarget.size());
        bool found = false;
        // The type alone would match any merge effect in play, so the object's name narrows it to
        // the explode burst. Its pivot may be off by less than two units on each axis.
        for (auto* effect : w.scene->FindObjectsOfType<MergeTileEffect>(false))
            if (effect->IsPlaying() && effect->Owner()->Name() == "EffectExplode")
                if (auto at = ScreenPoints::PivotOf(*effect->Owner()))
                    found = found || (std::abs(at->x - target.x) < 2 && std::abs(at->y - target.y) < 2);
        burstAtTarget.push_back(found);
    });
    ASSERT_TRUE(w.RunUntilIdle());
    ASSERT_EQ(w.grantTimes.size(), 3u);
    // Flights leave half a second after the wait, 0.15 s apart, and take a second each.
    EXPECT_NEAR(w.grantTimes[0] - skipped, 1.5, 0.06);
    EXPECT_NEAR(w.grantTimes[1] - w.grantTimes[0], 0.15, 0.04);
    EXPECT_NEAR(w.grantTimes[2] - w.grantTimes[1], 0.15, 0.04);
    EXPECT_EQ(burstAtTarget, (std::vector<bool>{true, true, true})) << "gems, coins, then the wood at the inventory";
    EXPECT_EQ(pool->NumActive(), 0u) << "every burst went back to its pool";
}

TEST_F(Popup, WithoutSkipEachWaitEndsAfterFourSeconds) {
    w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(5)}));
    ASSERT_TRUE(UntilWaiting());
    const double waiting = w.Now();
    // Just short of the four seconds, so the wait has not run out yet.
    w.Seconds(3.9);
    EXPECT_TRUE(w.grants.empty());
    ASSERT_TRUE(w.RunUntilIdle());
    ASSERT_EQ(w.grantTimes.size(), 1u);
    // Four seconds of waiting, half a second before leaving and one second of flight: the landing
    // is due 5.5 s after the wait began.
    EXPECT_NEAR(w.grantTimes[0] - waiting, 4 + 0.5 + 1, 0.1);
}

TEST_F(Popup, ANewlyShownRowGrantsOnlyTheLandingsAfterThoseGrantedBefore) {
    const std::vector<Data::RewardData> set{RewardsWorld::Coins(1), RewardsWorld::Coins(2), RewardsWorld::Coins(3)};
    // A first showing that stopped after two landings (a restart): the row keeps its count.
    auto id = w.Ledger().OpenClaim(RewardsWorld::Set(set), {std::string("quest:9")});
    ASSERT_TRUE(id);
    // Landings 0 and 1 are claimed by hand, without the popup, so they use up their claims but
    // leave no grant in the world's record.
    ASSERT_TRUE(w.Ledger().TryClaimLanding(*id, 0));
    ASSERT_TRUE(w.Ledger().TryClaimLanding(*id, 1));
    w.Ledger().ReplayUndelivered();  // this run showed it already: nothing
    EXPECT_FALSE(w.Queue().IsShowingReward());
    // The row goes straight into the queue with its full set. The claims on landings 0 and 1 are
    // spent, so only landing 2, the three coins, is granted.
    w.Queue().Invoke(
        {.ViewType = RewardLedger::MultiRewardViewName, .Set = *w.Ledger().RowSet(*id), .LedgerRowId = *id});
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(Describe(w.GrantedRewards()), (std::vector<std::string>{"Currency:Coins:3"}));
}

TEST_F(Popup, ADeliveredRowShownAgainGrantsNothing) {
    w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(7)}));
    ASSERT_TRUE(w.RunUntilIdle());
    ASSERT_EQ(w.grants.size(), 1u);
    const std::string row = w.rewards.Rows().at(0).Id;
    // The queue is given the finished row directly. Its one landing was claimed in the first
    // showing, so the second adds neither a grant nor coins.
    w.Queue().Invoke(
        {.ViewType = RewardLedger::MultiRewardViewName, .Set = *w.Ledger().RowSet(row), .LedgerRowId = row});
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(w.grants.size(), 1u);
    EXPECT_EQ(w.Wallet().GetBalance(Data::CurrencyType::Coins), 7.0f);
}

TEST_F(Popup, APopupWithoutARowGrantsEveryItemAndADisplayOnlyOneGrantsNone) {
    // No LedgerRowId is given, so there is no row whose claim could refuse the landing.
    w.Queue().Invoke(
        {.ViewType = RewardLedger::MultiRewardViewName, .Set = RewardsWorld::Set({RewardsWorld::Coins(4)})});
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(w.grants.size(), 1u);

    auto pictures = std::make_shared<MultiRewardView::DisplayOnlyData>();
    pictures->Title = "Look";
    pictures->Items = {{"Atlas/Icons/Coins", "10"}, {"Atlas/Icons/Gems", "2"}, {"Atlas/Icons/Energy", "5"}};
    bool closed = false;
    pictures->OnClose = [&] { closed = true; };
    w.Queue().Invoke(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MultiRewardView>(), .Data = pictures});
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(TitleText(), "Look");
    ASSERT_NE(w.Popup(), nullptr);
    int laidOut = 0;
    // The views are counted directly instead of through Shown, which lists only items with a
    // Reward. Each active child with an item view adds one.
    for (const auto& child : w.Popup()->RewardMiddle->Children())
        laidOut += child->ActiveSelf() && child->GetComponent<MultiRewardItemView>();
    EXPECT_EQ(laidOut, 3);
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.grants.size(), 1u) << "nothing of a display-only showing is granted";
}

TEST_F(Popup, ADisplayOnlyCurrencyItemReleasesItsAmountOfTheHold) {
    std::vector<CurrencyDisplayHold::ReleaseSignal> releases;
    auto sub = w.global.Bus().Subscribe<CurrencyDisplayHold::ReleaseSignal>(
        [&](const CurrencyDisplayHold::ReleaseSignal& s) { releases.push_back(s); });
    Data::RewardData gems = Currency(Data::CurrencyType::Gems, 25);
    gems.DisplayOnly = true;
    // Maps are not a currency of the top bar, so this item gives no release of its own. That
    // leaves two signals: 25 gems, then the release of everything at the close.
    Data::RewardData maps = Currency(Data::CurrencyType::Maps, 3);
    maps.DisplayOnly = true;
    // A row of the purchase ledger: no reward-ledger row has it.
    w.Queue().Invoke({.ViewType = RewardLedger::MultiRewardViewName,
                      .Set = RewardsWorld::Set({gems, maps, RewardsWorld::Tile("Wood", 1)}),
                      .LedgerRowId = "purchase-1"});
    ASSERT_TRUE(w.RunUntilIdle());
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].Currency, Data::CurrencyType::Gems);
    EXPECT_EQ(releases[0].Amount, 25);
    EXPECT_FALSE(releases[0].All);
    EXPECT_TRUE(releases[1].All) << "the close releases the rest";
    // The wood is not display-only, and an id the reward ledger does not know does not stop its
    // grant.
    EXPECT_EQ(Describe(w.GrantedRewards()), (std::vector<std::string>{"Tile:Wood:1"}));
}

TEST_F(Popup, TwoGrantsInOneFrameShowOneAfterTheOtherClosed) {
    std::vector<std::string> order;
    w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(1)}), {}, [&] { order.push_back("first closed"); });
    w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(2)}), {}, [&] { order.push_back("second closed"); });
    // Subscribed after both grants, so the start of the first popup, which came during them, is
    // missing from the list; w.started below counts both. The second start must come after the
    // first close.
    auto sub = w.global.Bus().Subscribe<MultiRewardView::StartedSignal>([&] { order.push_back("started"); });
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(order, (std::vector<std::string>{"first closed", "started", "second closed"}));
    EXPECT_EQ(w.started, 2);
}

TEST_F(Popup, AContainerFallsInAsAChestBeforeThePageAndAnEmptySetEndsAtOnce) {
    auto chest = RewardsWorld::Set({RewardsWorld::Coins(3)});
    chest.ContainerTileType = Data::TileType::Chest;  // the ledger keeps the container as an item
    w.Ledger().Grant(chest);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_TRUE(Shown().empty()) << "the chest waits before the rewards come out";
    w.Skip();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Currency:Coins:3"}));
    // No second skip here: the page's wait runs out by itself.
    ASSERT_TRUE(w.RunUntilIdle());

    w.Ledger().Grant(RewardsWorld::Set({}));
    // The limit of two seconds is shorter than a page's four-second wait, so an empty set that
    // waited for the player would fail here. It still gets a ledger row and a start and finish of
    // its own.
    ASSERT_TRUE(w.RunUntilIdle(2));
    EXPECT_EQ(w.started, 2);
    EXPECT_EQ(w.finished, 2);
    EXPECT_FALSE(w.rewards.Rows().back().IsPending());
}

// ---- The parts ---------------------------------------------------------------------------------

TEST(RewardPopupParts, SpawnDirectionsStartAtHalfTheCountPlusPi) {
    const Engine::Vec2 d = BaseRewardView::GetSpawnDirection(4, 0);
    // For four items the first angle is 2 + pi/2, about 3.571 radians, which gives a direction of
    // about (-0.909, -0.416).
    const float a = (4 + 3.14159265f) / 2;
    EXPECT_NEAR(d.x, std::cos(a), 1e-5);
    EXPECT_NEAR(d.y, std::sin(a), 1e-5);
    // With four items the next one lies a quarter turn further on.
    const Engine::Vec2 e = BaseRewardView::GetSpawnDirection(4, 1);
    EXPECT_NEAR(e.x, std::cos(a + 3.14159265f / 2), 1e-5);
}

TEST(RewardPopupParts, ThePopupsDataOfARowIsItsSetWithTheRowAndItsPacks) {
    RewardSet set;
    set.Rewards = {RewardsWorld::Coins(3)};
    set.Reason = "OpenPack";
    set.ContainerTileType = Data::TileType::PackCrystalBall;
    set.ContainerTileLevel = 1;
    const std::vector<RewardSet::Pack> packs{{Data::TileType::PackCrystalBall, 1, 1}};
    // The last argument is the game data, left out here. Type, reason and packs must still come
    // through, because only the picture depends on it.
    const auto data = MultiRewardView::DisplayAndRewardData::OfRow(set, "row-1", packs, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LedgerRowId, "row-1");
    EXPECT_EQ(data->Packs, packs);
    EXPECT_EQ(data->Reason, "OpenPack");
    ASSERT_EQ(data->Rewards.size(), 1u);
    EXPECT_EQ(data->ContainerTileType, Data::TileType::PackCrystalBall);
    EXPECT_EQ(data->ContainerIcon, "") << "no game data: no picture to ask for";
    EXPECT_FALSE(data->OnClose) << "the queue gives it its close";
}

TEST(RewardPopupParts, TheContainersAnalyticsNameIsItsIconOrItsItem) {
    // One object is changed step by step, so each expectation also rests on the fields set before
    // it. Without an icon the name is built from the tile type; with neither it is empty.
    MultiRewardView::DisplayAndRewardData data;
    EXPECT_EQ(data.ContainerAnalyticsId("Loading"), "");
    data.ContainerTileType = Data::TileType::RandomRewardBox;
    EXPECT_EQ(data.ContainerAnalyticsId("Loading"), "RandomRewardBox_0");
    data.ContainerIcon = "Loading";
    data.ContainerTileType = Data::TileType::None;
    EXPECT_EQ(data.ContainerAnalyticsId("Loading"), "Loading");
    data.ContainerIcon = "Atlas/Ui/Chest";
    EXPECT_EQ(data.ContainerAnalyticsId("Loading"), "Atlas/Ui/Chest");
}

// The fields counted and amount are the expected out-parameters, also where counts is false. Three
// maps are refused yet leave Maps and 3 behind, so a caller must go by the return value and not by
// what was filled in.
struct TopBarCase {
    Data::RewardType type;
    Data::CurrencyType currency;
    std::string value;
    bool counts;
    Data::CurrencyType counted;
    int amount;
};

TEST(CurrencyDisplayHoldTable, OnlyWholeAmountsOfTheBarsCurrenciesCount) {
    const TopBarCase cases[] = {
        {Data::RewardType::Currency, Data::CurrencyType::Gems, "25", true, Data::CurrencyType::Gems, 25},
        {Data::RewardType::Currency, Data::CurrencyType::Gems, "0", false, Data::CurrencyType::None, 0},
        {Data::RewardType::Currency, Data::CurrencyType::Gems, "lots", false, Data::CurrencyType::None, 0},
        {Data::RewardType::Currency, Data::CurrencyType::Maps, "3", false, Data::CurrencyType::Maps, 3},
        {Data::RewardType::Gold, Data::CurrencyType::None, "40", true, Data::CurrencyType::Coins, 40},
        {Data::RewardType::Energy, Data::CurrencyType::None, "5", true, Data::CurrencyType::Energy, 5},
        {Data::RewardType::Xp, Data::CurrencyType::None, "5", false, Data::CurrencyType::None, 5},
    };
    for (const auto& c : cases) {
        Data::RewardData r;
        r.Type = c.type;
        r.Currency = c.currency;
        r.Value = c.value;
        Data::CurrencyType currency{};
        // No case expects -1, so an amount left unwritten would show up as a failure.
        int amount = -1;
        EXPECT_EQ(CurrencyDisplayHold::TryGetTopBarAmount(r, currency, amount), c.counts) << c.value;
        EXPECT_EQ(currency, c.counted) << c.value;
        EXPECT_EQ(amount, c.amount) << c.value;
    }
    Data::RewardData gold;
    gold.Type = Data::RewardType::Gold;
    gold.Value = "10";
    // Gold rewards and coins share one entry: 10 + 10 + 5 = 25 coins. The wood adds nothing, and a
    // set with nothing to count gives no hold at all, as the last check shows.
    auto hold = CurrencyDisplayHold::Hold("row", {gold, gold, RewardsWorld::Coins(5), RewardsWorld::Tile("Wood")});
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->Amounts, (std::map<Data::CurrencyType, int>{{Data::CurrencyType::Coins, 25}}));
    EXPECT_FALSE(CurrencyDisplayHold::Hold("row", {RewardsWorld::Tile("Wood")}));
}

}  // namespace
