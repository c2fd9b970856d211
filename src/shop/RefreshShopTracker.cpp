/*
 * Keeps a daily count of watched ads in the player record and answers whether another may be
 * offered. Initialize() checks for a new day at once and then on each minute tick, when timers are
 * present. AdWatched() raises the count without testing the limit, so callers ask
 * IsAdWatchAvailable() first.
 */
#include "shop/RefreshShopTracker.h"

#include "board/RewardedAdsAvailable.h"
#include "core/IServerSettings.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "shop/ShopClock.h"

namespace Pebblefen::Shop {

RefreshShopTracker::RefreshShopTracker(std::shared_ptr<Framework::Core::ITimeProvider> time,
                                       std::shared_ptr<PlayerRecord> player,
                                       std::shared_ptr<Core::IServerSettings> settings,
                                       Di::Optional<Board::RewardedAdsAvailable> ads,
                                       Di::Optional<Framework::Core::IntervalTimers> timers)
    : time_(std::move(time)), player_(std::move(player)), settings_(std::move(settings)), ads_(ads), timers_(timers) {}

void RefreshShopTracker::Initialize() {
    ResetIfNecessary();
    if (timers_) tick_ = timers_->AddOnOneMinute([this] { ResetIfNecessary(); });
}

// Clearing the handle makes a second call harmless.
void RefreshShopTracker::Dispose() {
    if (timers_ && tick_) timers_->RemoveOnOneMinute(tick_);
    tick_ = 0;
}

void RefreshShopTracker::ResetIfNecessary() {
    const auto now = time_->Now();
    auto& p = player_->Data();
    // A reset stamped 07:50 is older than today's 08:00 boundary, so at 08:01 the count clears;
    // the new 08:01 stamp then stops further resets until the next boundary.
    if (p.LastAdWatchRefreshShopReset >= ToSaveTime(LastDailyRefresh(now))) return;
    p.AdWatchRefreshShopDailyCount = 0;
    p.LastAdWatchRefreshShopReset = ToSaveTime(now);
    player_->ForceSave();
}

bool RefreshShopTracker::IsAdWatchAvailable() const {
    // Without the ads service, or with a daily maximum below 1, no ad is offered.
    if (!ads_ || !ads_->Get(AdPlacement)) return false;
    const int max = settings_->GetCachedValue<int>(DailyMaxKey);
    return max >= 1 && player_->Data().AdWatchRefreshShopDailyCount < max;
}

void RefreshShopTracker::AdWatched() {
    ++player_->Data().AdWatchRefreshShopDailyCount;
    player_->ForceSave();
}

}  // namespace Pebblefen::Shop
