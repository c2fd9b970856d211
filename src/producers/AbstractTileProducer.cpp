/*
 * Supply is worked out by comparing the saved start of the recharge period with the clock, so
 * nothing has to run while the game is closed. Init first settles the periods already over; then a
 * one-second timer calls Tick, which completes unlocks and refills through RechargeSupply. A
 * production checks lock and supply, takes its item, counts supply down and may begin a period.
 * Each refill sets the pending recharge items anew, and no further refill happens until they are
 * gone. The definition pointer and the selector are set only by Init.
 */
#include "producers/AbstractTileProducer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/records/ProducerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"
#include "producers/ITileSelector.h"
#include "producers/ITileSelectorFactory.h"
#include "producers/ProducerRules.h"

namespace Pebblefen::Producers {

using Framework::Core::CheckedConvert;
using std::chrono::milliseconds;

namespace {
// A value below this is zero or negative, so the power tests mean no power at all or, for 1 -
// PowerLevel, a level of at least 1.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
constexpr double kMillisecondsPerMinute = 60'000.0;

// Saved times may be "never" (the earliest time there is) or anything a file held: differences
// of times saturate instead of overflowing.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    // Subtraction overflows only when the signs differ, so the sign of b gives the direction: a
    // present-day time minus the earliest time yields the maximum, which counts as a period long
    // over.
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}
// Milliseconds from `since` to `now`.
std::int64_t Elapsed(Framework::Data::SaveTime since, Framework::Data::SaveTime now) {
    return SaturatingSub(now.time_since_epoch().count(), since.time_since_epoch().count());
}
std::int64_t PeriodMs(const Data::ProducerData& data) {
    return milliseconds(ProducerRules::RechargePeriod(data)).count();
}
}  // namespace

// Init is left to the concrete constructor because it calls GetProducerData, which is pure virtual
// here.
AbstractTileProducer::AbstractTileProducer(std::shared_ptr<Data::ProducerState> state,
                                           std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                                           std::shared_ptr<ITileSelectorFactory> tileSelectorFactory,
                                           std::shared_ptr<Engine::Timers> timers)
    : state_(std::move(state)),
      timeProvider_(std::move(timeProvider)),
      tileSelectorFactory_(std::move(tileSelectorFactory)),
      timers_(std::move(timers)) {
    if (!state_) throw std::invalid_argument("A producer runtime needs the producer's saved state");
}

// A virtual call in a destructor reaches this class's version only; an override of Dispose has to
// be run before destruction gets here.
AbstractTileProducer::~AbstractTileProducer() { Dispose(); }

void AbstractTileProducer::Init() {
    data_ = &GetProducerData();
    tileSelector_ = tileSelectorFactory_->Create(data_->ProducerType, *data_, state_);
    // Has to come before the first tick: a tick adds one amount and restarts the period at the
    // present time, so further elapsed periods would be lost.
    CatchUp();
    timer_ = timers_->Register(
        1.0, [this] { Tick(); }, {}, /*looped*/ true, /*realTime*/ false, Async::Lifetime(alive_));
}

void AbstractTileProducer::RebuildSelector() {
    data_ = &GetProducerData();
    tileSelector_ = tileSelectorFactory_->Create(data_->ProducerType, *data_, state_);
}

void AbstractTileProducer::Dispose() {
    if (timer_) timer_->Cancel();
    // Dropping the timer lets the destructor follow an explicit Dispose without cancelling twice.
    timer_.reset();
}

Framework::Data::SaveTime AbstractTileProducer::Now() const {
    return std::chrono::floor<milliseconds>(timeProvider_->Now());
}

bool AbstractTileProducer::HasSupply() const { return state_->Supply > 0; }
bool AbstractTileProducer::IsFull() const { return state_->Supply >= data_->Capacity; }
std::vector<AbstractTileProducer::Item> AbstractTileProducer::RemainingItems() const {
    return tileSelector_->RemainingItems();
}

// Strictly longer: at exactly one period neither this nor IsRecharging holds, and the time
// remaining is 0.
bool AbstractTileProducer::PeriodOver(SaveTime now) const {
    return Elapsed(state_->LastRechargeStartTime, now) > PeriodMs(*data_);
}

bool AbstractTileProducer::IsRecharging() const {
    return Elapsed(state_->LastRechargeStartTime, Now()) < PeriodMs(*data_);
}

// Every period that ended while the game was closed, as the saved state's last period start
// says: each adds one step (up to the capacity) and moves the start on by one period, until the
// producer is full or waits for recharge items (which a refill asks for again, so a producer
// with recharge items catches up one period at most). The periods are counted, not walked, so
// a start far in the past costs no more than one a minute ago; a partly elapsed period keeps
// running from where it stood.
void AbstractTileProducer::CatchUp() {
    const Data::ProducerData& data = *data_;
    Data::ProducerState& state = *state_;
    if (!data.IsRechargable || data.IsPowered) return;
    if (state.Supply >= data.Capacity || !state.RequiredRechargeItems.empty()) return;

    // The count below divides elapsed - 1 to agree with PeriodOver: for a period of 3,600,000 ms,
    // exactly 3,600,000 elapsed gives 0 steps and 3,600,001 gives 1.
    const std::int64_t period = PeriodMs(data);
    // Exact even from the earliest time there is: 128 bits hold any difference of two times.
    const __int128 elapsed = static_cast<__int128>(Now().time_since_epoch().count()) -
                             state.LastRechargeStartTime.time_since_epoch().count();
    // Periods k = 1, 2, ... whose end (start + k periods) lies before now.
    std::int64_t steps = elapsed > 0 ? static_cast<std::int64_t>((elapsed - 1) / period) : 0;
    const std::int64_t step = ProducerRules::RechargeStep(data);
    // No more steps than fill the producer, rounded up: supply 5 of 10 with step 2 gives (10 - 5 +
    // 1) / 2 = 3, and the resulting 11 is cut to 10 below. The bound also keeps steps * step from
    // overflowing.
    if (step > 0) steps = std::min<std::int64_t>(steps, (data.Capacity - state.Supply + step - 1) / step);
    if (!data.RequiredRechargeItems.empty()) steps = std::min<std::int64_t>(steps, 1);
    if (steps < 1) return;

    state.Supply =
        Framework::Core::CheckedConvert<int>(std::min<std::int64_t>(state.Supply + steps * step, data.Capacity));
    // The periods counted from the earliest time may span more than 64 bits; their end does not.
    const __int128 start = static_cast<__int128>(state.LastRechargeStartTime.time_since_epoch().count()) +
                           static_cast<__int128>(steps) * period;
    state.LastRechargeStartTime = SaveTime(milliseconds(static_cast<std::int64_t>(start)));
    state.RequiredRechargeItems = data.RequiredRechargeItems;
    RechargeSupplyInternal();
}

// Begins a period only when the last one is over, so taking more items during a running period
// does not push its end back. While recharge items are pending it does nothing;
// TryRemoveRequiredItem calls it again after each removal.
void AbstractTileProducer::StartRechargeIfNecessary() {
    const Data::ProducerData& data = *data_;
    Data::ProducerState& state = *state_;
    if (!data.IsRechargable || data.IsPowered) return;
    const SaveTime now = Now();
    if (state.Supply < data.Capacity && PeriodOver(now) && state.RequiredRechargeItems.empty() &&
        state.PowerLevel < kSmallestFloat) {
        Engine::Log::Info("Recharge started");
        state.LastRechargeStartTime = now;
    }
}

void AbstractTileProducer::CheckCanProduce() {
    // With an UnlockCost below 1 the saved unlock status does not matter.
    if (data_->UnlockCost >= 1 && state_->UnlockStatus != Data::ProducerState::UnlockStatusType::Unlocked)
        throw ProducerError("Producer must be unlocked first");
    if (state_->Supply <= 0) {
        state_->Supply = 0;
        throw ProducerError("Attempting to produce tile with no supply");
    }
}

std::optional<AbstractTileProducer::Item> AbstractTileProducer::ProduceTile() {
    CheckCanProduce();
    std::optional<Item> result;
    const auto& opening = data_->OpeningItems;
    // ForageCount indexes the opening list: with three opening items, counts 0 to 2 take them in
    // order and 3 goes to the selector.
    if (opening && state_->ForageCount >= 0 && state_->ForageCount < static_cast<std::int64_t>(opening->size())) {
        result = (*opening)[static_cast<std::size_t>(state_->ForageCount)];
        isOpeningItem_ = true;
    } else {
        result = tileSelector_->Select();
        isOpeningItem_ = false;
    }
    // Counted after the selection, so a selector that throws leaves the state unchanged. Supply
    // has to drop before the recharge check, which ignores a full producer: 10 of 10 becomes 9 and
    // a period can start.
    state_->ForageCount += 1;
    state_->Supply -= 1;
    StartRechargeIfNecessary();
    ProduceTileInternal();
    return result;
}

// Leaves ForageCount and the opening flag alone and does not run ProduceTileInternal.
std::optional<AbstractTileProducer::Item> AbstractTileProducer::ProduceTile(Data::TileType type, int level) {
    CheckCanProduce();
    std::optional<Item> result = tileSelector_->Select(type, level);
    if (result) {
        state_->Supply -= 1;
        StartRechargeIfNecessary();
    }
    return result;
}

void AbstractTileProducer::RechargeSupply() {
    data_ = &GetProducerData();
    Data::ProducerState& state = *state_;
    state.Supply = Framework::Core::CheckedConvert<int>(std::min<std::int64_t>(
        static_cast<std::int64_t>(state.Supply) + ProducerRules::RechargeStep(*data_), data_->Capacity));
    // Set before StartRechargeIfNecessary, which has to see them: if the definition asks for
    // items, the next period waits for their delivery.
    state.RequiredRechargeItems = data_->RequiredRechargeItems;
    RechargeSupplyInternal();
    StartRechargeIfNecessary();
    OnRechargeSupply.Raise("Producer OnRechargeSupply");
}

void AbstractTileProducer::Tick() {
    Data::ProducerState& state = *state_;
    if (state.UnlockStatus == Data::ProducerState::UnlockStatusType::Unlocking &&
        Elapsed(state.UnlockStartTime, Now()) >
            static_cast<std::int64_t>(data_->UnlockTimeInMinutes) * static_cast<std::int64_t>(kMillisecondsPerMinute))
        state.UnlockStatus = Data::ProducerState::UnlockStatusType::Unlocked;
    if (IsFull()) return;
    if (!data_->IsRechargable) return;
    if (!state.RequiredRechargeItems.empty()) return;
    // A powered producer ignores the clock, and any other ignores the power level.
    const bool timed = !data_->IsPowered && PeriodOver(Now());
    const bool charged = data_->IsPowered && 1.0f - state.PowerLevel < kSmallestFloat;
    if (timed || charged) RechargeSupply();
}

std::chrono::milliseconds AbstractTileProducer::CalculateTimeRemaining() const {
    return milliseconds(SaturatingSub(PeriodMs(*data_), Elapsed(state_->LastRechargeStartTime, Now())));
}

int AbstractTileProducer::CalculateRushCost() const {
    if (data_->RushCost < 1) return 0;
    const double remainingMinutes = static_cast<double>(CalculateTimeRemaining().count()) / kMillisecondsPerMinute;
    const double periodMinutes = static_cast<double>(ProducerRules::RechargePeriod(*data_).count());
    // For a 60-minute period and a RushCost of 10, 30 minutes left cost 5; 2 minutes left give
    // 0.33, truncated to 0 and raised to 1.
    const double share = remainingMinutes / periodMinutes * data_->RushCost;
    return std::max(1, Framework::Core::CheckedConvert<int>(share));
}

void AbstractTileProducer::RushRecharge() {
    if (!data_->IsRechargable || data_->IsPowered) return;
    // Moves the start back one whole period instead of refilling here, so the refill takes the
    // usual path through Tick with its hooks and event.
    state_->LastRechargeStartTime =
        SaveTime(milliseconds(SaturatingSub(Now().time_since_epoch().count(), PeriodMs(*data_))));
}

float AbstractTileProducer::GetRechargeProgress() const {
    const double elapsedSeconds = static_cast<double>(Elapsed(state_->LastRechargeStartTime, Now())) / 1000.0;
    const double periodSeconds = static_cast<double>(ProducerRules::RechargePeriod(*data_).count()) * 60.0;
    return Framework::Core::CheckedConvert<float>(elapsedSeconds / periodSeconds);
}

int AbstractTileProducer::TryRemoveRequiredItem(Data::TileType type, int level) {
    auto& pending = state_->RequiredRechargeItems;
    const auto before = pending.size();
    std::erase_if(pending, [&](const auto& item) { return item.Type == type && item.Level == level; });
    const int removed = static_cast<int>(before - pending.size());
    StartRechargeIfNecessary();
    return removed;
}

void AbstractTileProducer::IncrementPower(float amount, float completionThreshold) {
    if (!data_->IsPowered) return;
    Data::ProducerState& state = *state_;
    state.PowerLevel = std::min(state.PowerLevel + amount, 1.0f);
    if (1.0f - state.PowerLevel < completionThreshold) {
        // Tick accepts only a level of 1, hence the rounding up: with a threshold of 0.05, a level
        // of 0.96 becomes 1. Calling Tick here saves waiting for the timer.
        state.PowerLevel = 1.0f;
        Tick();
    }
}

}  // namespace Pebblefen::Producers
