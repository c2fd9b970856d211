// What the other features announce, as the achievements count it: one table row per fact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "achievements/AchievementStatFeeds.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "board/BoardSignals.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/DailySessionTracker.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "social/LikeSocialProfileCommand.h"
#include "social/ProfilePortraitLarge.h"
#include "social/SendFriendRequestCommand.h"
#include "social/SocialFeed.h"
#include "tasks/TaskMarker.h"
#include "world/decorations/DecorationModes.h"
#include "world/objects/ForagedMergeTileSpawner.h"

namespace {

using namespace Pebblefen;
using Achievements::AchievementStateUpdater;

// Turns each fact that another feature announces into the statistic increments it should cause.
// Every row gets a fresh signal bus with a listener for the increments and a new feeds object; the
// row's fact is then sent in, and the collected list must equal the row's. Facts arrive either as
// a signal on the bus or as a direct call on the collections interface that the feeds object
// implements. Counted is the id and amount of one increment, and its equality is what lets whole
// lists be compared.
struct Counted {
    std::string id;
    std::int64_t amount;
    bool operator==(const Counted&) const = default;
};

// A row fills either fire or tell. The empty default of tell lets signal rows leave it out, and
// the test body picks the path by whether tell is set.
struct FeedCase {
    const char* legend;
    std::function<void(Di::SignalBus&)> fire;
    std::vector<Counted> counted;
    // A collections fact, told through the port the collections count through (instead of fire).
    std::function<void(Rewards::ICollectionStats&)> tell = {};
};

// Just the social flag is set, as it alone decides which of the two order statistics is counted.
Orders::CompleteOrderSignal Order(bool social) {
    Orders::CompleteOrderSignal s;
    s.OrderData.Order.IsSocial = social;
    return s;
}

class StatFeeds : public ::testing::TestWithParam<FeedCase> {};

TEST_P(StatFeeds, EachFactCountsItsStatistic) {
    Di::SignalBus bus("Global");
    // The bus is made by hand for this test, so the signals are declared by hand too, ahead of the
    // feeds object that listens to them. A row that fires a new signal needs its declaration here.
    bus.DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>();
    bus.DeclareSignal<Board::TileMergedUpSignal>();
    bus.DeclareSignal<Orders::CompleteOrderSignal>();
    bus.DeclareSignal<Tasks::TaskMarker::TaskStateCompletedSignal>();
    bus.DeclareSignal<Rewards::CurrencyTracker::BalanceChangedSignal>();
    bus.DeclareSignal<Rewards::DailySessionTracker::NewDaySignal>();
    bus.DeclareSignal<World::ForagedMergeTileSpawner::ItemReleasedSignal>();
    bus.DeclareSignal<Rewards::IRewardedVideoPlayer::WatchedSignal>();
    bus.DeclareSignal<World::DecorationModeAdd::PlacedSignal>();
    bus.DeclareSignal<Social::SocialFeed::GiftClaimedSignal>();
    bus.DeclareSignal<Social::SendFriendRequestCommand::FriendRequestSentSignal>();
    bus.DeclareSignal<Social::LikeSocialProfileCommand::ProfileLikedSignal>();
    bus.DeclareSignal<Social::AvatarChangedSignal>();
    std::vector<Counted> counted;
    // The listener is in place before the feeds object exists, so an increment sent during its
    // construction would also land in the list and fail the row.
    auto heard = bus.Subscribe<AchievementStateUpdater::Signal::IncrementLongStat>(
        [&](const AchievementStateUpdater::Signal::IncrementLongStat& s) {
            counted.push_back({s.Id, s.Amount});
        });
    // The feeds object wants a shared pointer, but the bus lives on the stack, so the deleter does
    // nothing; the default one would delete a local variable. The bus is declared first and
    // therefore destroyed after the feeds object.
    Achievements::AchievementStatFeeds feeds(std::shared_ptr<Di::SignalBus>(&bus, [](Di::SignalBus*) {}));
    // Collections rows leave fire empty, and calling an empty std::function throws, so tell has to
    // be tested first.
    if (GetParam().tell)
        GetParam().tell(feeds);
    else
        GetParam().fire(bus);
    // Compares the complete list, including its order and length, so a fact that is counted twice
    // or under an extra id fails. There is no waiting step: the increments must have arrived by
    // the time the fact's call returns.
    EXPECT_EQ(counted, GetParam().counted) << GetParam().legend;
}

// A friend's order counts as SocialOrderComplete and not also as OrderComplete. Names carried by a
// fact, such as the task "T1" or the decoration "Deco-Fern", do not show up in the statistic ids;
// the currency name and the card pack number do.
INSTANTIATE_TEST_SUITE_P(
    Table, StatFeeds,
    ::testing::Values(
        FeedCase{"a merge up", [](Di::SignalBus& b) { b.Fire(Board::TileMergedUpSignal{}); }, {{"MergeTile", 1}}},
        FeedCase{"an order", [](Di::SignalBus& b) { b.Fire(Order(false)); }, {{"OrderComplete", 1}}},
        FeedCase{"a friend's order", [](Di::SignalBus& b) { b.Fire(Order(true)); }, {{"SocialOrderComplete", 1}}},
        FeedCase{"a saved task",
                 [](Di::SignalBus& b) { b.Fire(Tasks::TaskMarker::TaskStateCompletedSignal{"T1"}); },
                 {{"CompleteTask", 1}}},
        FeedCase{"coins spent",
                 [](Di::SignalBus& b) {
                     // The id is the currency name plus a suffix chosen by the flag, true for
                     // spent and false for earned, and the amount is the number of coins: 12 spent
                     // gives Coins_Spent 12.
                     b.Fire(Rewards::CurrencyTracker::BalanceChangedSignal{"Coins", true, 12});
                 },
                 {{"Coins_Spent", 12}}},
        FeedCase{"nothing earned still counts",
                 [](Di::SignalBus& b) {
                     // A change of 0 is passed on as an increment of 0 and not filtered out, so
                     // listeners must cope with an amount of zero.
                     b.Fire(Rewards::CurrencyTracker::BalanceChangedSignal{"Coins", false, 0});
                 },
                 {{"Coins_Earned", 0}}},
        FeedCase{"a new day",
                 [](Di::SignalBus& b) { b.Fire(Rewards::DailySessionTracker::NewDaySignal{}); },
                 {{"DailySession", 1}}},
        FeedCase{"a foraged item",
                 [](Di::SignalBus& b) {
                     // The item has level 1, yet the count goes up by 1 per item released; compare
                     // the butterfly, which has level 0 and also counts 1.
                     b.Fire(World::ForagedMergeTileSpawner::ItemReleasedSignal{Data::TileType::Coffee, 1});
                 },
                 {{"ForagedItems", 1}}},
        FeedCase{"a butterfly",
                 [](Di::SignalBus& b) {
                     // A butterfly is a foraged item too, so it counts twice under different ids,
                     // the general one first.
                     b.Fire(World::ForagedMergeTileSpawner::ItemReleasedSignal{Data::TileType::Butterfly, 0});
                 },
                 {{"ForagedItems", 1}, {"ButterfliesCaught", 1}}},
        FeedCase{"a friend's gift claimed",
                 [](Di::SignalBus& b) { b.Fire(Social::SocialFeed::GiftClaimedSignal{"f1"}); },
                 {{"SocialGiftClaimed", 1}}},
        FeedCase{"a friend request sent",
                 [](Di::SignalBus& b) { b.Fire(Social::SendFriendRequestCommand::FriendRequestSentSignal{}); },
                 {{"FriendRequestSent", 1}}},
        FeedCase{"a profile liked",
                 [](Di::SignalBus& b) { b.Fire(Social::LikeSocialProfileCommand::ProfileLikedSignal{}); },
                 {{"ProfileLiked", 1}}},
        FeedCase{"a changed avatar saved",
                 [](Di::SignalBus& b) { b.Fire(Social::AvatarChangedSignal{}); },
                 {{"AvatarChanged", 1}}},
        FeedCase{"a rewarded video watched",
                 [](Di::SignalBus& b) { b.Fire(Rewards::IRewardedVideoPlayer::WatchedSignal{"MoreEnergy"}); },
                 {{"RewardedAdWatch", 1}}},
        FeedCase{"a decoration placed",
                 [](Di::SignalBus& b) { b.Fire(World::DecorationModeAdd::PlacedSignal{"Deco-Fern"}); },
                 {{"PlaceDecoration", 1}}},
        FeedCase{"a card pack rolled",
                 {},
                 {{"CardPackOpened", 1}, {"CardPackOpened_3", 1}},
                 [](Rewards::ICollectionStats& s) { s.CardPackOpened(3); }},
        FeedCase{"the shards a pack opening added", {}, {{"ShardsCollected", 7}}, [](Rewards::ICollectionStats& s) {
                     // The number of shards is the amount here, whereas a card pack's number 3
                     // goes into the id of a second statistic and both of its amounts are 1.
                     s.ShardsCollected(7);
                 }}));

}  // namespace
