#pragma once
// What the targeting asks of the home-screen slots when an offer may show at once (the player
// turned down buying energy while nearly out of it): forget the slots' cooldown, then refresh
// them. Heard by the slots once they come; silent until then.
namespace Pebblefen::Shop {

struct OfferSlotSignals {
    struct ResetCooldownSignal {};
    struct RefreshSignal {};
};

}  // namespace Pebblefen::Shop
