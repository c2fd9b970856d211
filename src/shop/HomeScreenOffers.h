#pragma once
// The home-screen offer slots, as far as they are written: the request to forget the slots'
// cooldown, which the targeting sends when an offer may show at once (the player turned down
// buying energy while nearly out of it). The slots themselves come with their screen.
namespace Pebblefen::Shop {

class HomeScreenOffers {
public:
    struct ResetCooldownSignal {};
};

}  // namespace Pebblefen::Shop
