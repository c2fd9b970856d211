#pragma once
// The common part of the decoration editor's modes (Add, Edit, View). The placer writes the
// context before it enables a mode, calls Update every frame from half a second after the
// switch, and compares the Mode of the returned record with the active one: a mode never
// switches by itself. Enabled subscribes the mode to the editor's buttons (DecorationSignal);
// Disabled unsubscribes it and, when the editor closes, gives the player camera, the fox and
// the Player input map back.
#include <memory>
#include <string>

#include "data/records/TilemapState.h"
#include "platform/di/Subscription.h"
#include "platform/ui/TileGrid.h"
#include "world/decorations/DecorationEditorState.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Tilemap;
}  // namespace Engine

namespace Pebblefen::World {

class CameraControl;
class FoxController;
class InputManager;
class PlayerCamera;

// The island's cameras as the editor found them when it opened, given back when it closes.
struct DecorationCameraStates {
    bool saved = false;
    bool freeCameraActive = true;
    bool playerCameraActive = true;
};

// What a mode reaches of the island, given by the placer (none of it owned).
struct DecorationModeContext {
    DecorationCameraStates* Cameras = nullptr;
    Engine::Tilemap* Tilemap = nullptr;         // the decorations
    Engine::Tilemap* DecorationZone = nullptr;  // the cells a decoration may stand on
    Engine::GameObject* TileHighlight = nullptr;
    DecorationEditorState* EditorState = nullptr;
    Data::TilemapState* Record = nullptr;  // the island's saved decorations
};

class DecorationMode {
public:
    // What every mode may reach; each is optional (a missing one is left alone).
    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<FoxController> foxController;
        std::shared_ptr<InputManager> input;
        std::shared_ptr<CameraControl> cameraControl;
        std::shared_ptr<PlayerCamera> playerCamera;
    };

    explicit DecorationMode(Services services) : base_(std::move(services)) {}
    virtual ~DecorationMode() = default;
    DecorationMode(const DecorationMode&) = delete;
    DecorationMode& operator=(const DecorationMode&) = delete;

    virtual PlacementMode HandlesMode() const = 0;
    virtual DecorationEditorState Update() = 0;
    virtual void Enabled(PlacementMode previousMode);
    virtual void Disabled(PlacementMode nextMode);

    void PerformAction(const DecorationSignal& signal) { currentAction = signal.Action; }

    // ---- Context, written by the placer before Enabled ----
    Engine::Cell CurrentGridSpace{0, 0};
    const Data::DecorationData* CurrentDecoration = nullptr;
    DecorationModeContext Context;
    const Data::TilemapState::TileState* TileState = nullptr;  // the saved entry of CurrentGridSpace

    DecorationAction CurrentAction() const { return currentAction; }

protected:
    void SetPlayerInput(bool enabled) const;
    // The main camera's world point under a screen position, as a cell of `map`'s grid.
    Engine::Cell CellUnder(Engine::Vec2 screen, const Engine::Tilemap& map) const;

    Services base_;
    DecorationAction currentAction = DecorationAction::None;
    std::string currentTile;

private:
    Di::Subscription actionSubscription_;
};

// Cells of a tilemap's grid and their world centres (one unit a cell at the map's object
// without a grid).
Engine::Cell WorldToCell(const Engine::Tilemap& map, Engine::Vec2 world);
Engine::Vec2 CellCenterWorld(const Engine::Tilemap& map, Engine::Cell cell);

}  // namespace Pebblefen::World
