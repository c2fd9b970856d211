// The shop's offer refreshes reach the features beside it until they stop listening.
#include <gtest/gtest.h>

#include <memory>

#include "platform/di/SignalBus.h"
#include "shop/OfferRefreshes.h"
#include "shop/PackSignals.h"

namespace Pebblefen {
namespace {

// Fires the shop's refresh signal through a real bus and counts callbacks: both listeners hear the
// first fire, one is removed by its id, and the second fire reaches only the other, which leaves
// the counts at 2 and 1.
TEST(OfferRefreshes, EachRefreshReachesTheListenersStillThere) {
    auto bus = std::make_shared<Di::SignalBus>("Offers");
    bus->DeclareSignal<Shop::RefreshOffersSignal>().OptionalSubscriber();
    Shop::OfferRefreshes refreshes(bus);
    int first = 0, second = 0;
    refreshes.AddOnRefresh([&first] { ++first; });
    const auto id = refreshes.AddOnRefresh([&second] { ++second; });
    bus->Fire(Shop::RefreshOffersSignal{});
    refreshes.RemoveOnRefresh(id);
    bus->Fire(Shop::RefreshOffersSignal{});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST(OfferRefreshes, WithoutTheShopsSignalNothingRefreshes) {
    auto bus = std::make_shared<Di::SignalBus>("Offers");
    // This bus was never given the signal's declaration, so constructing and registering must both
    // work without it.
    Shop::OfferRefreshes refreshes(bus);
    int count = 0;
    refreshes.AddOnRefresh([&count] { ++count; });
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace Pebblefen
