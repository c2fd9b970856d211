#pragma once
// The shop's refresh of its offers (every minute, on a level change, when the collection event
// changes): features beside the shop whose display an offer refresh may change (the tip jar's
// next reward, shown as energy while no collection event runs) show themselves again on it. The
// shop answers (Shop::OfferRefreshes); where nothing binds it, nothing refreshes.
#include <cstdint>
#include <functional>

namespace Pebblefen::Rewards {

class IOfferRefreshes {
public:
    virtual ~IOfferRefreshes() = default;
    // `onRefresh` runs on every refresh until removed by the id returned.
    virtual std::uint64_t AddOnRefresh(std::function<void()> onRefresh) = 0;
    virtual void RemoveOnRefresh(std::uint64_t id) = 0;
};

}  // namespace Pebblefen::Rewards
