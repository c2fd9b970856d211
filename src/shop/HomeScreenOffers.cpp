/*
 * Ties the slot controllers to the events that drive them. Initialize subscribes to two signals,
 * creates and starts one controller per slot and registers a one-minute callback, and Dispose
 * takes all of this down again. A refresh goes out over the signal bus instead of through the
 * controllers held here, while a cooldown reset writes straight into each of them.
 */
#include "shop/HomeScreenOffers.h"

#include "framework/core/IntervalTimers.h"
#include "platform/di/SignalBus.h"
#include "rewards/PlayerXpView.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Shop {

HomeScreenOffers::HomeScreenOffers(std::shared_ptr<Framework::Core::IntervalTimers> timers,
                                   std::shared_ptr<DynamicPackController::Factory> factory,
                                   std::shared_ptr<Di::SignalBus> signals)
    : timers_(std::move(timers)), factory_(std::move(factory)), signals_(std::move(signals)) {}

// The callbacks capture this, so they must be gone before the members are. After an explicit
// Dispose this call finds empty lists and a zero listener id.
HomeScreenOffers::~HomeScreenOffers() { Dispose(); }

void HomeScreenOffers::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<ResetCooldownSignal>([this] { ResetCooldown(); }));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::PlayerXpView::LevelUpSeenSignal>([this] { RefreshOffers(); }));
    for (int slot = 0; slot < numSlots; ++slot) {
        auto controller = factory_->Create(slot);
        controllers_.push_back(controller);
        controller->Initialize();
    }
    minuteListener_ = timers_->AddOnOneMinute([this] { RefreshOffers(); });
}

void HomeScreenOffers::Dispose() {
    subscriptions_.clear();
    if (minuteListener_) timers_->RemoveOnOneMinute(std::exchange(minuteListener_, 0));
    for (auto& c : controllers_) c->Dispose();
    controllers_.clear();
}

void HomeScreenOffers::RefreshOffers() { signals_->Fire(RefreshOffersSignal{}); }

void HomeScreenOffers::ResetCooldown() {
    // Only the timestamp moves; nothing is fired here, so the effect comes with the next
    // RefreshOffersSignal.
    for (auto& c : controllers_) c->LastRefresh = Engine::UtcTime::min();
}

}  // namespace Pebblefen::Shop
