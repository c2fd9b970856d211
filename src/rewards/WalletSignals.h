#pragma once
// What the energy offer tells the rest of the game: the player closed the buy-energy view
// without buying (Declined true), or energy is available again (false). The offers' targeting
// hears it (as RequirementProvider::DeclinedEnergySignal).
namespace Pebblefen::Rewards {

struct DeclinedEnergySignal {
    bool Declined = false;
};

}  // namespace Pebblefen::Rewards
