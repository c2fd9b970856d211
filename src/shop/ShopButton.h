#pragma once
// The general shop building's button on the island. When it starts the general shop becomes
// available (the bottom bar shows its shop button, the shop is stocked for the first time) and
// the badge is checked; a tap opens the shop. The button shows only while the shop can open.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Pebblefen::Rewards {
class IShops;
}

namespace Pebblefen::Shop {

class ShopButton final : public Engine::Component {
public:
    static constexpr const char* Reason = "ShopButton";

    // Scene values: the button the player taps, and the object shown with it (the button's pin).
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::GameObject> Group;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Rewards::IShops> shops);

    void Start() override;
    // The button's two actions: open the general shop, raise its level.
    void OpenShop();
    void UpgradeShop();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::IShops> shops_;
};

}  // namespace Pebblefen::Shop
