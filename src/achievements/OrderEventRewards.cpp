/*
 * Turns an order's gold or pass points into event rewards, asking the clock, the event set and the
 * tracker anew on each call, so no result is kept between orders. The two gold-based rewards share
 * one path: RunningWithGoalsLeft picks the event, then Scaled sizes the amount from a server
 * setting. The season pass goes through RunningPass instead, which does not look at claims. An
 * empty optional means there is nothing to add, so a caller is not handed a tile or points reward
 * of zero size.
 */
#include "achievements/OrderEventRewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/EventData.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/CheckedRound.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "framework/core/ITimeProvider.h"

namespace Pebblefen::Achievements {

OrderEventRewards::OrderEventRewards(std::shared_ptr<IAchievementEventEnabled> eventEnabled,
                                     std::shared_ptr<AchievementSetCache> achievementSet,
                                     std::shared_ptr<AchievementTracker> achievementTracker,
                                     std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                                     std::shared_ptr<Core::IServerSettings> serverSettings,
                                     std::shared_ptr<Data::IDataLoader> dataLoader)
    : eventEnabled_(std::move(eventEnabled)),
      achievementSet_(std::move(achievementSet)),
      achievementTracker_(std::move(achievementTracker)),
      timeProvider_(std::move(timeProvider)),
      serverSettings_(std::move(serverSettings)),
      dataLoader_(std::move(dataLoader)) {}

// The ceiling makes a positive fraction worth a whole unit: 21 gold x 0.05 is about 1.05 and gives
// 2. A zero factor gives 0, as does a product the rounding refuses, and both callers turn 0 into
// no reward with their "< 1" checks.
int OrderEventRewards::Scaled(float multiplier, int goldReward) {
    // In single precision, as the setting is written: 0.05 x 20 is 1, not a hair above it.
    const float product = multiplier * static_cast<float>(goldReward);
    return Board::RoundHalfEven(std::ceil(product)).value_or(0);
}

// The out pointer is tested as well as the return value, so callers may dereference a non-null
// result. The false asks about the free track, so unclaimed premium goals alone do not keep the
// event paying.
const Data::EventDataBase* OrderEventRewards::RunningWithGoalsLeft(Data::AchievementEventType kind) {
    if (!eventEnabled_->Get(kind)) return nullptr;
    const Data::EventDataBase* active = nullptr;
    if (!achievementSet_->TryGetActiveEvent(timeProvider_->Now(), kind, active) || !active) return nullptr;
    if (achievementTracker_->IsEventAchievementsAllClaimed(active->CachedName, false)) return nullptr;
    return active;
}

std::optional<Data::RewardData> OrderEventRewards::RewardTrackTileReward(int goldReward) {
    const auto* active = RunningWithGoalsLeft(Data::AchievementEventType::RewardTrackTile);
    if (!active) return std::nullopt;
    const Data::TileType tile = EventData::TileTypeOf(*active);
    if (!Data::TileTypeExtensions::IsRewardTrackTileEventType(tile)) return std::nullopt;
    // A kind without a chain would pay an item that nothing describes.
    const auto* chain = dataLoader_->TileConfig().FindChain(tile);
    if (!chain || chain->empty()) return std::nullopt;
    Data::RewardData reward;
    reward.Type = Data::RewardType::Tile;
    reward.Value = Data::ToString(tile);
    reward.Level = 0;
    // The count travels in Quantity because Value already names the tile kind; the currency
    // rewards below carry their amount in Value, as text.
    reward.Quantity = Scaled(serverSettings_->GetCachedValue<float>(TileMultiplierKey), goldReward);
    if (reward.Quantity < 1) return std::nullopt;
    return reward;
}

std::optional<Data::RewardData> OrderEventRewards::RewardTrackPointsReward(int goldReward) {
    if (!RunningWithGoalsLeft(Data::AchievementEventType::RewardTrack)) return std::nullopt;
    const int points = Scaled(serverSettings_->GetCachedValue<float>(PointMultiplierKey), goldReward);
    if (points < 1) return std::nullopt;
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::OrderPoints;
    reward.Value = std::to_string(points);
    reward.Name = std::to_string(points) + " OrderPoints";
    return reward;
}

// Asks neither eventEnabled_ nor the tracker. The pointer starts null and is returned as the
// lookup left it, so callers must test it.
const Data::EventDataBase* OrderEventRewards::RunningPass() {
    const Data::EventDataBase* active = nullptr;
    if (!achievementSet_->TryGetActiveEvent(timeProvider_->Now(), Data::AchievementEventType::Milestone, active))
        return nullptr;
    return active;
}

// Deluxe is held as an entry of its own, so the key has to come from DeluxeKey, which the purchase
// and delivery code also use.
bool OrderEventRewards::OwnsDeluxe(const Data::EventDataBase& pass) {
    return achievementTracker_->HasPremiumEventTrack(PurchasePremiumTrackCommand::DeluxeKey(pass.CachedName));
}

// An empty result means no pass or no deluxe, which differs from a deluxe owner whose pass sets a
// bonus of 0.
std::optional<int> OrderEventRewards::DeluxeBonusOrderCurrency() {
    const auto* pass = RunningPass();
    if (!pass || !OwnsDeluxe(*pass)) return std::nullopt;
    return EventData::From(*pass).DeluxeBonusOrderCurrency;
}

std::optional<Data::RewardData> OrderEventRewards::SeasonPassPointsReward(int passPoints) {
    if (!eventEnabled_->Get(Data::AchievementEventType::Milestone)) return std::nullopt;
    const auto* active = RunningPass();
    if (!active) return std::nullopt;
    // The sum is 64-bit because two large ints could overflow one. An order with 0 pass points and
    // a deluxe bonus of 5 gives 1 + 5 = 6; a negative bonus counts as 0, so deluxe cannot lower
    // the points.
    long long points = std::max(1, passPoints);
    if (OwnsDeluxe(*active)) points += std::max(0, EventData::From(*active).DeluxeBonusOrderCurrency);
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::PassPoints;
    reward.Value = std::to_string(points);
    reward.Name = std::to_string(points) + " Points";
    return reward;
}

}  // namespace Pebblefen::Achievements
