#pragma once
// A way off the island (a door, a boat): firing it remembers where the fox stands on this
// island for the trip back, names the landing spot on the destination (the first
// TravelDestination whose object name contains DestinationTag) and asks for the visit.
//   - {type: TravelBehaviour, Destination: GameHub, DestinationTag: CafeDock, Button: Door/Tap/Pin}
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}
namespace Pebblefen::Data {
struct AdventureConfig;
class PlayerState;
class WorldState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxController;

class TravelBehaviour : public Engine::Component {
public:
    // The asset name of the island to travel to.
    std::string Destination;
    std::string DestinationTag = "StartingPlayerPosition";
    // Optional: the tap that fires it.
    Engine::Ref<Engine::Button> Button;

    void Construct(std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                   std::shared_ptr<FoxController> fox, std::shared_ptr<Data::AdventureConfig> config);
    void Start() override;

    // False (with an error logged, nothing written) when Destination is not one of the islands.
    bool Fire();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> world_;
    std::shared_ptr<FoxController> fox_;
    std::shared_ptr<Data::AdventureConfig> config_;
};

}  // namespace Pebblefen::World
