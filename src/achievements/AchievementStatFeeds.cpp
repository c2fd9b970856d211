/*
 * Translates other features' signals into achievement statistics. The constructor subscribes to
 * each signal on the bus, and the handlers, like the two collection calls, end in Increment, which
 * fires one IncrementLongStat on the same bus. That signal is not among those subscribed to here,
 * so the feeds never trigger themselves. No counts are kept here; the statistic's id and amount
 * are all that is passed on.
 */
#include "achievements/AchievementStatFeeds.h"

#include <stdexcept>
#include <string>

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

namespace Pebblefen::Achievements {

// The handlers capture this, so the subscriptions are kept as members beside the state they use.
// The bus is checked first because the subscriptions that follow need it.
AchievementStatFeeds::AchievementStatFeeds(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {
    if (!signals_) throw std::invalid_argument("AchievementStatFeeds needs the signal bus");
    merges_ = signals_->Subscribe<Board::TileMergedUpSignal>([this] { Increment(MergeTile, 1); });
    orders_ = signals_->Subscribe<Orders::CompleteOrderSignal>([this](const Orders::CompleteOrderSignal& s) {
        // A social order counts only as "SocialOrderComplete", not as "OrderComplete" too.
        Increment(s.OrderData.Order.IsSocial ? std::string(SocialPrefix) + OrderComplete : OrderComplete, 1);
    });
    tasks_ = signals_->Subscribe<Tasks::TaskMarker::TaskStateCompletedSignal>([this] { Increment(CompleteTask, 1); });
    wallet_ = signals_->Subscribe<Rewards::CurrencyTracker::BalanceChangedSignal>(
        [this](const Rewards::CurrencyTracker::BalanceChangedSignal& s) {
            // The direction is told by the suffix, so the amount is made positive: a spent change
            // of -30 adds 30 to the currency's "_Spent" statistic.
            Increment(s.Currency + (s.Spent ? "_Spent" : "_Earned"), s.Amount < 0 ? -s.Amount : s.Amount);
        });
    days_ = signals_->Subscribe<Rewards::DailySessionTracker::NewDaySignal>([this] { Increment(DailySession, 1); });
    forage_ = signals_->Subscribe<World::ForagedMergeTileSpawner::ItemReleasedSignal>(
        [this](const World::ForagedMergeTileSpawner::ItemReleasedSignal& s) {
            Increment(ForagedItems, 1);
            // A butterfly counts twice, once as a foraged item and once as a butterfly.
            if (s.Type == Data::TileType::Butterfly) Increment(ButterfliesCaught, 1);
        });
    rewardedAds_ =
        signals_->Subscribe<Rewards::IRewardedVideoPlayer::WatchedSignal>([this] { Increment("RewardedAdWatch", 1); });
    decorations_ =
        signals_->Subscribe<World::DecorationModeAdd::PlacedSignal>([this] { Increment(PlaceDecoration, 1); });
    social_ = signals_->Subscribe<Social::SocialFeed::GiftClaimedSignal>([this] { Increment("SocialGiftClaimed", 1); });
    requests_ = signals_->Subscribe<Social::SendFriendRequestCommand::FriendRequestSentSignal>(
        [this] { Increment("FriendRequestSent", 1); });
    likes_ = signals_->Subscribe<Social::LikeSocialProfileCommand::ProfileLikedSignal>(
        [this] { Increment("ProfileLiked", 1); });
    avatars_ = signals_->Subscribe<Social::AvatarChangedSignal>([this] { Increment("AvatarChanged", 1); });
}

// Fires a total and a count by rarity: a guaranteed rarity of 3 adds 1 to "CardPackOpened" and 1
// to "CardPackOpened_3".
void AchievementStatFeeds::CardPackOpened(int guaranteedRarity) {
    Increment(CardPackOpenedStat, 1);
    Increment(std::string(CardPackOpenedStat) + "_" + std::to_string(guaranteedRarity), 1);
}

void AchievementStatFeeds::ShardsCollected(int amount) { Increment(ShardsCollectedStat, amount); }

// The id must match the name the achievements count under, letter for letter. The amount is passed
// on unchecked, so a zero is fired as well.
void AchievementStatFeeds::Increment(std::string id, std::int64_t amount) {
    AchievementStateUpdater::Signal::IncrementLongStat signal;
    signal.Id = std::move(id);
    signal.Amount = amount;
    signals_->Fire(signal);
}

}  // namespace Pebblefen::Achievements
