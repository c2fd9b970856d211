/*
 * Passes every RefreshOffersSignal heard on the bus to the handlers added through AddOnRefresh.
 */
#include "shop/OfferRefreshes.h"

#include "platform/di/SignalBus.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Shop {

OfferRefreshes::OfferRefreshes(std::shared_ptr<Di::SignalBus> signals) {
    // With no bus, or one that has not declared the signal, nothing is subscribed and added
    // handlers are not called.
    if (signals && signals->IsDeclared<RefreshOffersSignal>())
        subscription_ = signals->Subscribe<RefreshOffersSignal>([this] { handlers_.Raise("RefreshOffersSignal"); });
}

std::uint64_t OfferRefreshes::AddOnRefresh(std::function<void()> onRefresh) {
    return handlers_.Add(std::move(onRefresh));
}

void OfferRefreshes::RemoveOnRefresh(std::uint64_t id) { handlers_.Remove(id); }

}  // namespace Pebblefen::Shop
