#pragma once
// Free energy: the first time the player stands at exactly 0 energy without having taken a free
// refill, point at the energy bar, then at the buy button of the buy-energy view until a free
// refill is taken. Opening the view another way goes straight to the buy button.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Rewards {
class ICurrencyTracker;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class Triggers;

class FreeEnergyTutorial final : public TutorialDefinition {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<Triggers, Find, Actions, PlayerRecord, Framework::Rewards::ICurrencyTracker>;
    FreeEnergyTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
                       std::shared_ptr<PlayerRecord> playerState,
                       std::shared_ptr<Framework::Rewards::ICurrencyTracker> currencyTracker);

    // No free refill taken yet and not one unit of energy left.
    bool IsOutOfEnergy() const;
    bool HasUsedFreeEnergy() const;

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Framework::Rewards::ICurrencyTracker> currencyTracker_;
};

}  // namespace Pebblefen::Tutorial
