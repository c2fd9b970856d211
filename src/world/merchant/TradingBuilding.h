#pragma once
// The trading building of an island: where the merchant's order sets meet the scene. Its
// button (optional: an inert counter has none) opens the merchant's window; when the building
// goes with its island while the game runs, the merchant's orders leave the strip (not when the
// application quits: they stay saved as they are).
//
//   - {type: TradingBuilding, Button: Buildings/TradingCounter/Orders/Pin}
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
}

namespace Pebblefen::World {

class OrderSystemCommands;

class TradingBuilding final : public Engine::Component {
public:
    // ---- Scene values ----
    Engine::Ref<Engine::Button> Button;

    // The island's merchant takes the building when it starts (the building needs it only to
    // pass taps and its removal on).
    void Attach(std::weak_ptr<OrderSystemCommands> commands) { orderSystemCommands_ = std::move(commands); }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { SetQuit(); }

    void Register();
    void ShowOrders();
    void SetQuit() { isQuitting_ = true; }
    bool IsQuitting() const { return isQuitting_; }

private:
    std::weak_ptr<OrderSystemCommands> orderSystemCommands_;
    bool isQuitting_ = false;
};

}  // namespace Pebblefen::World
