// The collection and daily-challenge popups in the reward popups' world, frame by frame: the
// card-pack popup reveals on the first tap and grants each fragment once on the second, open-all
// joins the waiting packs to its row and lays them out by pack; the set popup starts its dialog
// on an early tap, pays every reward (more than its slots) before it writes the set's mark and
// pays nothing when shown again; the daily challenge's popup opens, fans out, pays through its
// achievement's row and claims the achievement once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PopupWorld.h"
#include "ShippedCollection.h"
#include "data/DataFileSource.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerStats.h"
#include "data/records/RewardLedgerState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CollectionOpenCrystalBallView.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/DailyChallengeFinalRewardView.h"
#include "rewards/ICardPacks.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/IRunningEventInstances.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/RewardClaimKeys.h"
#include "support/FixedCollectionResolver.h"
#include "support/Lend.h"
#include "ui/IEventSchedule.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using RewardsTest::PopupWorld;

// The rarity travels in Level and the fragment's id in Value.
Data::RewardData Shard(const std::string& id, int rarity = 1) {
    Data::RewardData r;
    r.Type = Data::RewardType::CollectionShard;
    r.Value = id;
    r.Level = rarity;
    return r;
}

Data::RewardData Coins(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = Data::CurrencyType::Coins;
    r.Value = std::to_string(amount);
    return r;
}

// The first view of the type found in the scene, or null, so that a test can assert it before use.
template <class View>
View* Find(PopupWorld& w) {
    auto found = w.scene->FindObjectsOfType<View>(true);
    return found.empty() ? nullptr : found.front();
}

class CollectionFlows : public ::testing::Test {
protected:
    // The resolver is bound before the world starts. Its shared pointer has a deleter that does
    // nothing, because the shipped collection is only borrowed by reference and must not be freed
    // here.
    void SetUp() override {
        // The popups show the shipped collection's pieces.
        w.global.Bind<ICollectionResolver>().FromInstance(std::make_shared<TestSupport::FixedCollectionResolver>(
            std::shared_ptr<const Data::CollectionData>(&RewardsTest::ShippedCollection(), [](auto*) {})));
        w.Start();
        auto& bus = w.global.Bus();
        // The reply travels back inside the signal: the handler casts the const away and writes
        // the count into the very object being fired.
        subscriptions.push_back(bus.Subscribe<UnopenedPacksSignal>(
            [this](const UnopenedPacksSignal& s) { const_cast<UnopenedPacksSignal&>(s).Count = waitingPacks; }));
        subscriptions.push_back(bus.Subscribe<OpenAllPacksSignal>([this](const OpenAllPacksSignal& s) {
            auto& request = const_cast<OpenAllPacksSignal&>(s);
            // Counted before the early return, so a request that finds no pack waiting is counted
            // as well.
            ++openAlls;
            if (waitingPacks == 0) return;
            const std::vector<Data::RewardData> added{Shard("Harbour_0"), Shard("Harbour_1")};
            // The row is extended first, and the reply is filled in only if that worked. Otherwise
            // the popup would show fragments that its row does not hold and so could not pay.
            if (!w.Ledger().Extend(request.LedgerRowId, added, {1}, {std::string("queue:b")},
                                   {{Data::TileType::PackCrystalBall, 0, 2}}))
                return;
            request.AddedRewards = added;
            // Counts within the added fragments, not the whole row. Behind a first pack of three,
            // the 1 becomes 3 + 1 = 4 in the popup's list.
            request.AddedNewIndexes = {1};
            request.PacksOpened = 1;
            waitingPacks = 0;
        }));
    }

    // A pack of three shards (the third a duplicate of the first) opened into a ledger row.
    CollectionOpenCrystalBallView* OpenPack() {
        RewardSet set;
        set.Rewards = {Shard("Sunrise_0"), Shard("Sunrise_1"), Shard("Sunrise_0")};
        // The third fragment, index 2, is left out because it repeats the first and so is not new.
        set.NewIndexes = {0, 1};
        set.HasNewIndexes = true;
        set.Reason = "OpenPack";
        set.TitleKey = "FRAGMENTS_FOUND_TITLE";
        set.ContainerTileType = Data::TileType::PackCrystalBall;
        set.ContainerTileLevel = 1;
        EXPECT_TRUE(w.Ledger().Grant(set, {std::string("queue:a")}, {}, RewardLedger::CrystalBallView));
        w.Frames(10);
        return Find<CollectionOpenCrystalBallView>(w);
    }

    // Looks at shards alone, so a grant of another type would not disturb the count.
    int ShardGrants() const {
        return static_cast<int>(std::count_if(w.grants.begin(), w.grants.end(), [](const auto& g) {
            return g.Reward.Type == Data::RewardType::CollectionShard;
        }));
    }

    PopupWorld w;
    int waitingPacks = 0;
    int openAlls = 0;
    // Declared after the world and so destroyed before it, which keeps the handlers, which capture
    // this fixture, from outliving the bus they listen on.
    std::vector<Di::Subscription> subscriptions;
};

TEST_F(CollectionFlows, TheFirstTapRevealsTheSecondGrantsEachFragmentOnce) {
    auto* view = OpenPack();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentStage(), CollectionOpenCrystalBallView::Stage::Intro);
    EXPECT_EQ(view->RevealedCount(), 3u);
    EXPECT_FALSE(view->OpenAllButton->Owner()->ActiveSelf()) << "no other pack waits";
    view->OnTap();
    view->OnTap();  // during the reveal: ignored
    // The stage changes on the tap itself while the animation still runs. Busy() is therefore what
    // tells whether a further tap will count, not the stage.
    EXPECT_EQ(view->CurrentStage(), CollectionOpenCrystalBallView::Stage::Revealed);
    EXPECT_TRUE(view->Busy());
    w.Seconds(1);
    EXPECT_FALSE(view->Busy());
    // The reveal alone pays nothing; payment waits for the next tap.
    EXPECT_EQ(ShardGrants(), 0);
    view->OnTap();
    view->OnTap();  // while granting: ignored
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(ShardGrants(), 3);
    for (const auto& g : w.grants) EXPECT_EQ(g.Reason, "OpenPack");
    // Two because the pack held this fragment twice: each reward of the row lands under its own
    // index, so the duplicate is not taken for a repeat.
    EXPECT_EQ(w.rewards.collection->Data().CollectedShards.at("Sunrise_0"), 2) << "the duplicate counts";

    // The same row shown again pays nothing.
    const auto rowId = w.Ledger().FindClaimRow("queue:a");
    ASSERT_TRUE(rowId);
    // Shown by hand with the same row id, as a replay would do it. The set and packs come from the
    // ledger, with an empty pack list if the row has none.
    w.Queue().Invoke({.ViewType = RewardLedger::CrystalBallView,
                      .Set = *w.Ledger().RowSet(*rowId),
                      .LedgerRowId = *rowId,
                      .Packs = w.Ledger().Packs(*rowId).value_or(std::vector<RewardSet::Pack>{}),
                      .Priority = 100});
    w.Frames(5);
    view->OnTap();
    w.Seconds(1);
    view->OnTap();
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(ShardGrants(), 3);
}

TEST_F(CollectionFlows, OpenAllJoinsTheWaitingPackToTheRowAndLaysOutByPack) {
    // Set before the pack opens, because the popup asks for the count when it appears and shows
    // its open-all button accordingly.
    waitingPacks = 1;
    auto* view = OpenPack();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OpenAllButton->Owner()->ActiveSelf());
    view->OnOpenAll();
    view->OnOpenAll();  // busy: one request only
    EXPECT_EQ(openAlls, 1);
    // Three fragments of the first pack plus the two that joined.
    ASSERT_EQ(view->ViewData()->Rewards.size(), 5u);
    EXPECT_EQ(view->ViewData()->NewIndexes, (std::vector<int>{0, 1, 4}));
    ASSERT_EQ(view->ViewData()->Packs.size(), 2u);
    EXPECT_EQ(view->LastLayout().Icons.size(), 2u) << "grouped by pack";
    EXPECT_EQ(view->LastLayout().Cells.size(), 5u);
    EXPECT_TRUE(view->PackCountPip->ActiveSelf());
    // Counts the pack being opened together with the one that joined.
    EXPECT_EQ(view->PackCountText->text, "2");
    w.Seconds(1.5);
    EXPECT_EQ(view->CurrentStage(), CollectionOpenCrystalBallView::Stage::Revealed);
    EXPECT_FALSE(view->OpenAllButton->Owner()->ActiveSelf()) << "offered only before the reveal";
    view->OnOpenAll();
    // Still 1: after the reveal the call sends no request, and the handler would have counted one
    // even with no pack waiting.
    EXPECT_EQ(openAlls, 1);
    view->OnTap();
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(ShardGrants(), 5);
    // The joined pack's key now belongs to this row, so that pack cannot be paid again by itself.
    EXPECT_TRUE(w.Ledger().HasClaim("queue:b"));
}

TEST_F(CollectionFlows, MoreFragmentsThanSlotsGetExtraSlotsInAGridAndAllFly) {
    RewardSet set;
    // Eight known fragments and one unknown make nine rewards. Six fit the authored slots and
    // three need extra ones; eight are revealed, yet all nine are granted.
    for (int k = 0; k < 8; ++k) set.Rewards.push_back(Shard("Lantern_" + std::to_string(k)));
    set.Rewards.push_back(Shard("NoSuchShard_0"));  // no fragment shows it: it still flies
    set.Reason = "OpenPack";
    ASSERT_TRUE(w.Ledger().Grant(set, {std::string("queue:big")}, {}, RewardLedger::CrystalBallView));
    w.Frames(10);
    auto* view = Find<CollectionOpenCrystalBallView>(w);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ExtraSlotCount(), 3u) << "six authored slots for nine rewards";
    EXPECT_EQ(view->RevealedCount(), 8u);
    EXPECT_EQ(view->LastLayout().Columns, 3);
    // This set names no packs, so there is nothing to group by and the plain grid is used.
    EXPECT_EQ(view->PackIconCount(), 0u);
    view->OnTap();
    w.Seconds(1);
    view->OnTap();
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(ShardGrants(), 9);
}

// A dialog here keeps playing until the test clears `playing`, so the test decides when the popup
// may go on. The ids are kept in order, which shows both which dialog played and how often.
class FakeDialogs final : public IStoryDialogs {
public:
    void PlayDialog(const std::string& id, bool forceSkip) override {
        played.push_back(id);
        skippable = forceSkip;
        playing = true;
    }
    bool IsPlaying() const override { return playing; }
    std::vector<std::string> played;
    bool playing = false, skippable = false;
};

// The set must not be null, as its name is read here, and it is kept as a plain pointer, so it has
// to outlive the popup. The popup gets the world's own collection record, which is how the test
// sees the mark it writes.
std::shared_ptr<CollectionRewardView::CollectionRewardsData> SetData(PopupWorld& w, const Data::CollectionSetData* set,
                                                                     std::shared_ptr<IStoryDialogs> dialogs) {
    auto data = std::make_shared<CollectionRewardView::CollectionRewardsData>();
    data->Title = "Memory Restored!";
    // Four rewards for three slots.
    data->Rewards = {Coins(1), Coins(2), Coins(4), Coins(8)};
    data->CompletedSetId = set->Name();
    data->CompletedSet = set;
    data->CollectionId = "Memories01";
    data->DialogPlayer = std::move(dialogs);
    data->CollectionState = w.rewards.collection;
    data->EventInstanceId = "Memories01__1";
    data->EventId = "Memories01";
    return data;
}

TEST_F(CollectionFlows, ASetPaysEveryRewardBeforeItsMarkNothingWhenShownAgainAndOnceMoreAfterAPrestigeReset) {
    const Data::CollectionSetData* sunrise = RewardsTest::ShippedCollection().FindSet("Sunrise");
    auto dialogs = std::make_shared<FakeDialogs>();
    // Queues the popup, gives it three frames to appear and looks it up afresh, so each showing
    // yields its own pointer.
    auto show = [&] {
        w.Queue().Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<CollectionRewardView>(),
                                                        .Data = SetData(w, sunrise, dialogs),
                                                        .Priority = 100});
        w.Frames(3);
        return Find<CollectionRewardView>(w);
    };
    auto* view = show();
    ASSERT_NE(view, nullptr);
    // A tap during the assembly starts the dialog at once.
    w.Seconds(0.5);
    view->OnTapToContinue();
    EXPECT_EQ(dialogs->played, std::vector<std::string>{"SetSunriseComplete"});
    EXPECT_TRUE(dialogs->skippable);
    // Longer than the assembly's 5.55 s, so from here on the dialog still playing is the one thing
    // that holds the rewards back.
    w.Seconds(6);
    EXPECT_FALSE(view->DialogDone()) << "waits for the dialog";
    EXPECT_FALSE(view->Revealed());
    dialogs->playing = false;
    w.Frames(3);
    EXPECT_TRUE(view->Revealed()) << "revealed without another tap";
    EXPECT_EQ(dialogs->played.size(), 1u) << "the dialog plays once";
    // Whether the mark was already written when each reward was granted.
    std::vector<bool> markedAtGrant;
    auto marked = w.global.Bus().Subscribe<PopupWorld::GrantSignal>([&](const PopupWorld::GrantSignal&) {
        const auto& marks = w.rewards.collection->Data().CollectedSetRewards;
        // Read inside the grant signal, which is the only moment that shows the order. Once the
        // claim is over, the mark is there whichever came first.
        markedAtGrant.push_back(marks && marks->contains("Sunrise"));
    });
    view->ClaimReward();
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(markedAtGrant, std::vector<bool>(4, false)) << "every reward is paid before the mark";
    // Three slots and four rewards: the fourth has no slot to fly from but is still owed.
    ASSERT_EQ(w.grants.size(), 4u) << "the reward beyond the slots is paid too";
    int coins = 0;
    for (const auto& g : w.grants) {
        coins += std::stoi(g.Reward.Value);
        EXPECT_EQ(g.Reason, "SetCompleted");
        EXPECT_EQ(g.EventInstanceId, "Memories01__1");
    }
    // 1 + 2 + 4 + 8, so a lost or repeated reward would change the sum.
    EXPECT_EQ(coins, 15);
    const auto& marks = w.rewards.collection->Data().CollectedSetRewards;
    ASSERT_TRUE(marks);
    EXPECT_TRUE(marks->contains("Sunrise"));
    // One finished set must not mark the whole collection as rewarded.
    EXPECT_FALSE(w.rewards.collection->Data().CollectedCollectionRewards);
    const auto key = RewardClaimKeys::CollectionSet("Memories01", "Sunrise");
    ASSERT_TRUE(w.Ledger().FindClaimRow(*key));
    // The row stays as the claim's record but is no longer pending, so a restart does not replay
    // it.
    EXPECT_FALSE(w.Ledger().IsPending(*w.Ledger().FindClaimRow(*key)));

    // The set shown again with its mark gone, its dialog played through and its reward claimed.
    auto showAndClaimAgain = [&] {
        // Clearing the mark leaves the ledger row as the only thing that can stop a second
        // payment.
        w.rewards.collection->Data().CollectedSetRewards->clear();
        view = show();
        // The early tap starts the dialog and also lets the rewards appear by themselves
        // afterwards, so ClaimReward works without another tap.
        view->OnTapToContinue();
        w.Seconds(6);
        dialogs->playing = false;
        w.Frames(3);
        view->ClaimReward();
        return w.RunUntilIdle();
    };

    // Shown again (the mark lost in a stop): the row is found and nothing is paid twice.
    ASSERT_TRUE(showAndClaimAgain());
    EXPECT_EQ(w.grants.size(), 4u);
    EXPECT_TRUE(w.rewards.collection->Data().CollectedSetRewards->contains("Sunrise"));

    // After a prestige reset (the collection's level 0) the set is collected again and pays again,
    // once, under the round's own key; round one's row stays.
    w.rewards.collection->Data().PrestigeLevels["Memories01"] = 0;
    // The first claim opens a row under the new round's key and pays four rewards, 4 + 4 = 8. The
    // second finds that row and pays nothing, so the count stays at 8.
    for (int claim = 0; claim < 2; ++claim) {
        ASSERT_TRUE(showAndClaimAgain());
        EXPECT_EQ(w.grants.size(), 8u);
    }
    // The round is part of the key: level 0 gives a key of its own, so the first round's row
    // neither blocks this payment nor is replaced by it.
    EXPECT_TRUE(w.Ledger().FindClaimRow(*RewardClaimKeys::CollectionSet("Memories01", "Sunrise", 0)));
    EXPECT_TRUE(w.Ledger().FindClaimRow(*key));
}

TEST_F(CollectionFlows, WithoutATapTheRewardsWaitForTheFirstTapAfterTheDialog) {
    auto dialogs = std::make_shared<FakeDialogs>();
    w.Queue().Invoke(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<CollectionRewardView>(),
                                       .Data = SetData(w, RewardsTest::ShippedCollection().FindSet("Harbour"), dialogs),
                                       .Priority = 100});
    w.Frames(3);
    auto* view = Find<CollectionRewardView>(w);
    ASSERT_NE(view, nullptr);
    // The assembly takes 5.55 s: nine pieces, the shake, the gathering and the showcase.
    w.Seconds(3);
    // Three seconds in, the assembly still runs, and without a tap nothing starts the dialog
    // early. Five more seconds take it past 5.55 s.
    EXPECT_TRUE(dialogs->played.empty());
    w.Seconds(5);
    EXPECT_EQ(dialogs->played, std::vector<std::string>{"SetHarbourComplete"}) << "after the assembly";
    dialogs->playing = false;
    // Far longer than the three frames that sufficed after an early tap, so the rewards are
    // waiting for a tap here and not for time.
    w.Seconds(2);
    EXPECT_TRUE(view->DialogDone());
    EXPECT_FALSE(view->Revealed());
    // Called directly to show that the popup itself refuses a claim before the reveal, even if the
    // button could somehow be pressed.
    view->ClaimReward();  // the claim button is not there yet
    w.Frames(2);
    EXPECT_TRUE(w.grants.empty());
    view->OnTapToContinue();
    EXPECT_TRUE(view->Revealed());
}

class DailyFlows : public ::testing::Test {
protected:
    // The popup over the challenge's port: `instance` runs (none: no challenge runs).
    void Show(std::optional<std::string> instance) {
        // The challenge is set up and bound before the world starts. The test keeps its own
        // pointer to the same object, so it can read the claims reported to it later.
        challenge = std::make_shared<Challenge>();
        challenge->instance = std::move(instance);
        w.userInterface.Bind<IDailyChallenge>().FromInstance(std::shared_ptr<IDailyChallenge>(challenge));
        w.Start();
        // Here `final` is an ordinary variable name; C++ gives the word a special meaning only in
        // class and virtual function declarations.
        PebblefenAchievementLong final{
            "DailyChallengeFinal", "DailyChallengePoints_Earned", 30, {Coins(5), Coins(7), Coins(11)}};
        w.global.Bus().Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Of<DailyChallengeFinalRewardView>(),
            .Data = DailyChallengeFinalRewardView::DailyChallengeFinalRewardViewData{final},
            .Priority = 100});
        w.Frames(3);
        view = Find<DailyChallengeFinalRewardView>(w);
        ASSERT_NE(view, nullptr);
    }
    // Checks each delay from both sides. The open button is absent at 1.9 s and there at 2.1 s,
    // around a 2 s wait; the continue button is absent at 2.4 s and there at 2.6 s, around 2.5 s.
    void PlayThrough() {
        w.Seconds(1.9);
        EXPECT_FALSE(view->openButton->Owner()->ActiveSelf());
        w.Seconds(0.2);
        ASSERT_TRUE(view->openButton->Owner()->ActiveSelf()) << "2 s after the data";
        view->openButton->onClick.Invoke();
        w.Seconds(2.4);
        EXPECT_FALSE(view->continueButton->Owner()->ActiveSelf());
        w.Seconds(0.2);
        ASSERT_TRUE(view->continueButton->Owner()->ActiveSelf()) << "2.5 s after the open tap";
        view->continueButton->onClick.Invoke();
        w.Seconds(1.4);
        // Continue starts the flights but pays nothing yet: 1.4 s later no reward has landed, and
        // a further second covers all of them.
        EXPECT_TRUE(w.grants.empty()) << "granted as they land";
        w.Seconds(1.0);
    }
    // The daily challenge as the popup sees it, on call.
    class Challenge final : public IDailyChallenge {
    public:
        std::optional<std::string> ActiveInstanceId() const override { return instance; }
        void FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                     const std::string& instanceId) override {
            // Joined into one string, so a single comparison checks the three ids and, through the
            // list's length, that the claim was reported once.
            claims.push_back(achievementId + "|" + eventId + "|" + instanceId);
        }
        std::optional<std::string> instance;
        std::vector<std::string> claims;
    };

    PopupWorld w;
    std::shared_ptr<Challenge> challenge;
    // Not owned: the view belongs to the scene, and the pointer stays null until Show has found
    // it.
    DailyChallengeFinalRewardView* view = nullptr;
};

TEST_F(DailyFlows, ContinuePaysEachRewardThroughTheRunningInstancesRowAndReportsTheClaimOnce) {
    Show("DailyChallengeEvent__d7");
    PlayThrough();
    ASSERT_EQ(w.grants.size(), 3u);
    for (const auto& g : w.grants) {
        EXPECT_EQ(g.Reason, "DailyChallengeReward");
        EXPECT_EQ(g.EventInstanceId, "DailyChallengeEvent__d7");
        // The event id is the part of the instance id before the double underscore:
        // "DailyChallengeEvent__d7" belongs to "DailyChallengeEvent".
        EXPECT_EQ(g.EventId, "DailyChallengeEvent");
    }
    EXPECT_EQ(challenge->claims,
              std::vector<std::string>{"DailyChallengeFinal|DailyChallengeEvent|DailyChallengeEvent__d7"});
    // The key is made of the running instance and the achievement, so the next instance of the
    // challenge can pay the same achievement again.
    const auto row = w.Ledger().FindClaimRow("DailyChallengeEvent__d7:achievement:DailyChallengeFinal");
    ASSERT_TRUE(row);
    EXPECT_FALSE(w.Ledger().IsPending(*row));
}

TEST_F(DailyFlows, WithNoChallengeRunningNothingIsPaidForLackOfAKey) {
    // Without a running instance the claim would have no key, so it could be paid again: the
    // popup closes without paying.
    Show(std::nullopt);
    // The same waits as in PlayThrough, each just past its delay, but without its checks, because
    // no grant is expected at the end.
    w.Seconds(2.1);
    view->openButton->onClick.Invoke();
    w.Seconds(2.6);
    view->continueButton->onClick.Invoke();
    w.Seconds(2.5);
    EXPECT_TRUE(w.grants.empty());
    EXPECT_TRUE(challenge->claims.empty());
    // No row was opened under a key without an instance either. Such a key would be the same for
    // each challenge and would block later ones.
    EXPECT_FALSE(w.Ledger().HasClaim("dailychallenge:achievement:DailyChallengeFinal"));
}

}  // namespace
