#pragma once
// Where the fox stands on the island: when the island's container starts, at its saved place on
// this island, at the starting position the first time (or after a reset), or at the travel
// destination the trip named (the tag is then cleared and saved). Each lift of the finger saves
// where the fox is; a position reset takes it back to the starting position. Placing the fox
// puts both cameras there too. Without walkable cells near a place, the fox stays.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputActions.h"

namespace Engine {
class NavigationGrid;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class PlayerState;
class WorldState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class CameraControl;
class FoxController;
class InputManager;
class PlayerCamera;
class StartingPlayerPosition;
class TravelDestination;

class PlayerPositionTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr float kSampleDistance = 500;
    struct ResetSignal {};
    struct MoveSignal {
        Engine::Vec2 Position;
    };

    using WorldRecord = Framework::Data::ISaveManager<Data::WorldState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<InputManager, WorldRecord, Di::Optional<FoxController>, Di::All<StartingPlayerPosition>,
                          Di::All<TravelDestination>, Di::All<Engine::NavigationGrid>, Di::SignalBus,
                          Di::Optional<PlayerCamera>, Di::Optional<CameraControl>, PlayerRecord>;
    PlayerPositionTracker(std::shared_ptr<InputManager> input, std::shared_ptr<WorldRecord> worldState,
                          Di::Optional<FoxController> player, Di::All<StartingPlayerPosition> startingPlayerPosition,
                          Di::All<TravelDestination> destinations, Di::All<Engine::NavigationGrid> navigation,
                          std::shared_ptr<Di::SignalBus> signalBus, Di::Optional<PlayerCamera> playerCamera,
                          Di::Optional<CameraControl> cameraControl, std::shared_ptr<PlayerRecord> playerState);

    void Initialize() override;
    void Dispose() override;

    // Returns where the fox is being moved: the nearest walkable point, or none.
    bool ForcePosition(Engine::Vec2 position, Engine::Vec2* placed = nullptr);
    void ResetPosition();
    void UpdatePosition();
    void MovePosition(const MoveSignal& signal);

private:
    Engine::Vec2 Start() const;

    std::shared_ptr<InputManager> input_;
    std::shared_ptr<WorldRecord> worldState_;
    std::shared_ptr<FoxController> player_;
    Di::All<StartingPlayerPosition> starting_;
    Di::All<TravelDestination> destinations_;
    Di::All<Engine::NavigationGrid> navigation_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerCamera> playerCamera_;
    std::shared_ptr<CameraControl> cameraControl_;
    std::shared_ptr<PlayerRecord> playerState_;
    Engine::InputAction::Listener released_;
    Di::Subscription reset_, move_, settingsReset_;
};

}  // namespace Pebblefen::World
