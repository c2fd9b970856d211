/*
 * Fans one bus subscription out to a list of handlers, so a listener needs no bus of its own; the
 * id AddOnRefresh returns is what RemoveOnRefresh takes.
 */
#pragma once
// The shop's offer refreshes (RefreshOffersSignal) told to the features beside it through
// Rewards::IOfferRefreshes.
#include <memory>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "rewards/IOfferRefreshes.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Shop {

class OfferRefreshes final : public Rewards::IOfferRefreshes {
public:
    using Interfaces = Di::Interfaces<Rewards::IOfferRefreshes>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit OfferRefreshes(std::shared_ptr<Di::SignalBus> signals);

    std::uint64_t AddOnRefresh(std::function<void()> onRefresh) override;
    void RemoveOnRefresh(std::uint64_t id) override;

private:
    Framework::Core::EventHandlers<> handlers_;
    // Declared after handlers_, so it is destroyed first: its callback captures this and raises
    // that list.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Shop
