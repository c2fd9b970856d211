#pragma once
// A plain strip over the screen until the HUD is built: the coin, gem and energy balances,
// refreshed on every currency signal, and a button that opens the board (or, while it is open,
// closes it). It belongs to the user-interface scene.
#include <memory>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Board {

class BoardHud : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CoinsLabel, GemsLabel, EnergyLabel, BoardButtonLabel;
    Engine::Ref<Engine::Button> BoardButton;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet);
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    bool BoardOpen() const { return boardOpen_; }

private:
    void ShowBoardButton();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t clickListener_ = 0;
    bool boardOpen_ = false;
};

}  // namespace Pebblefen::Board
