/*
 * Keeps the refill price and the day's ad count in the player record and saves that record at once
 * after each change. ResetIfNecessary opens a new day, PurchaseMade moves the price on, and
 * GetCost and IsAdWatchAvailable only read what those left behind.
 */
#include "rewards/BuyEnergyCostTracker.h"

#include <algorithm>
#include <chrono>

#include "data/records/PlayerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/tween/Timers.h"
#include "rewards/IEnergySettings.h"

namespace Pebblefen::Rewards {

BuyEnergyCostTracker::BuyEnergyCostTracker(std::shared_ptr<PlayerRecord> player,
                                           std::shared_ptr<IEnergySettings> settings,
                                           std::shared_ptr<Engine::IClock> clock,
                                           std::shared_ptr<Engine::Timers> timers,
                                           Di::Optional<Framework::Core::ITimeProvider> time)
    : player_(std::move(player)),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      timers_(std::move(timers)),
      time_(std::move(time)) {}

// The timer's callback holds a bare pointer to this object, so it must be cancelled before the
// object goes. Dispose clears the handle, so running it twice does no harm.
BuyEnergyCostTracker::~BuyEnergyCostTracker() { Dispose(); }

void BuyEnergyCostTracker::Initialize() {
    ResetIfNecessary();
    timer_ = timers_->Register(
        60.0, [this] { ResetIfNecessary(); }, {}, /*looped*/ true);
}

void BuyEnergyCostTracker::Dispose() {
    if (timer_) timers_->Cancel(timer_);
    timer_.reset();
}

void BuyEnergyCostTracker::ResetIfNecessary() {
    using namespace std::chrono;
    const auto now = time_ ? time_->Now() : clock_->UtcNow();
    // Finds the latest 08:00 already passed. At 07:30 today's 08:00 is still ahead, so yesterday's
    // counts; at 08:00 exactly, today's does. A reset stored at or after that moment means the day
    // is already open.
    auto boundary = floor<days>(now) + hours(8);
    if (now < boundary) boundary -= days(1);
    auto& player = player_->Data();
    if (player.LastEnergyCostReset >= boundary) return;
    player.CurrentEnergyCost =
        player.FreeEnergyRefreshesUsed < settings_->FreeEnergyRefreshes() ? 0 : settings_->EnergyCostInitial();
    player.AdWatchEnergyRefillDailyCount = 0;
    player.LastEnergyCostReset = floor<milliseconds>(now);
    player_->ForceSave();
}

int BuyEnergyCostTracker::GetCost() const { return player_->Data().CurrentEnergyCost; }

// A refill amount below 1 turns the ad offer off. With a maximum of 3, a count of 2 still allows
// an ad and 3 does not.
bool BuyEnergyCostTracker::IsAdWatchAvailable() const {
    return settings_->AdWatchEnergyRefillAmount() >= 1 &&
           player_->Data().AdWatchEnergyRefillDailyCount < settings_->AdWatchEnergyRefillDailyMax();
}

void BuyEnergyCostTracker::PurchaseMade() {
    auto& player = player_->Data();
    const int initial = settings_->EnergyCostInitial(), free = settings_->FreeEnergyRefreshes();
    // A price of 0 uses up a free refill only if the initial cost is above 0; with an initial cost
    // of 0 the free count stands still.
    if (player.CurrentEnergyCost == 0 && initial > 0 && player.FreeEnergyRefreshesUsed < free)
        ++player.FreeEnergyRefreshesUsed;
    // With one free refill, an initial cost of 10, a multiplier of 2 and a maximum of 80, the
    // first purchase finds 0, uses up the free one and sets 10. Later ones give 20, 40 and 80,
    // then 160 is cut back to 80. The cut is made before the conversion to int, so growth cannot
    // overflow it.
    if (player.FreeEnergyRefreshesUsed < free)
        player.CurrentEnergyCost = 0;
    else if (player.CurrentEnergyCost != 0)
        player.CurrentEnergyCost = Framework::Core::CheckedConvert<int>(
            std::min(settings_->EnergyCostMultiplier() * static_cast<float>(player.CurrentEnergyCost),
                     static_cast<float>(settings_->EnergyCostMax())));
    else
        player.CurrentEnergyCost = initial;
    player_->ForceSave();
}

void BuyEnergyCostTracker::AdWatched() {
    ++player_->Data().AdWatchEnergyRefillDailyCount;
    player_->ForceSave();
}

}  // namespace Pebblefen::Rewards
