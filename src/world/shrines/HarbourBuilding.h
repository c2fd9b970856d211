#pragma once
// An island's harbour: its button (optional; a scene event may call Travel instead) sails the
// player home to the hub island. The spot tagged "DeparturePos" is saved as the island's avatar
// position first, so the fox stands on the dock when the player comes back; without one the
// saved position stays as it is and the boat still leaves.
//
//   - {type: HarbourBuilding, Button: Buildings/Dock/Harbour/Pin}
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}
namespace Pebblefen::Data {
class WorldState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class HarbourBuilding final : public Engine::Component {
public:
    static constexpr const char* DepartureTag = "DeparturePos";
    static constexpr int HomeLand = 0;
    using WorldRecord = Framework::Data::ISaveManager<Data::WorldState>;

    // ---- Scene values ----
    Engine::Ref<Engine::Button> Button;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<WorldRecord> worldState);

    void Start() override;
    void Travel();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<WorldRecord> worldState_;
};

}  // namespace Pebblefen::World
