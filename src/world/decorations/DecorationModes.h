#pragma once
// The decoration editor's three modes.
//
// Add carries one decoration over the island's free zone cells under the finger, turns and
// mirrors it (Rotate cycles the orientations below; a decoration without a back tile alternates
// between 0 and 1) and ends on Build (it stays) or Cancel (it goes, also when it was picked up
// from the island). Orientation: 0 front, 1 front mirrored, 2 back, 3 back mirrored.
//
// Edit marks every placed decoration (the map half transparent, a yellow marker on each) and
// picks up the one touched, which the placer hands to Add on its own cell and orientation. A
// touched tile whose saved entry is missing, or names no decoration, is put back and Edit stays.
//
// View frees the camera (the free rig where the main camera was) and hides the fox.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "world/decorations/DecorationEditorPanel.h"
#include "world/decorations/DecorationMode.h"

namespace Engine {
class UiSystem;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}

namespace Pebblefen::Data {
class DecorationCatalog;
struct DecorationData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

class DecorationModeAdd final : public DecorationMode {
public:
    // A decoration chosen from the list was built on the island (the achievements count it).
    struct PlacedSignal {
        std::string DecorationId;
    };

    using Deps = Di::Deps<Di::SignalBus, Di::Optional<FoxController>, Di::Optional<InputManager>,
                          Di::Optional<CameraControl>, Di::Optional<PlayerCamera>, Di::Optional<DecorationEditorPanel>,
                          Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<Engine::UiSystem>>;
    DecorationModeAdd(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                      Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                      Di::Optional<PlayerCamera> playerCamera, Di::Optional<DecorationEditorPanel> panel,
                      Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Engine::UiSystem> ui);

    PlacementMode HandlesMode() const override { return PlacementMode::Add; }
    DecorationEditorState Update() override;
    void Enabled(PlacementMode previousMode) override;
    void Disabled(PlacementMode nextMode) override;

    void SetTileRotation();
    // Moves the decoration onto `cell`; unless forced only onto a free zone cell other than its
    // own, while a finger is down.
    void SetTilePosition(Engine::Cell cell, bool force);
    int CurrentTileRotation() const { return currentTileRotation_; }
    float CurrentScaleX() const { return currentScaleX_; }
    const std::string& CurrentTile() const { return currentTile; }
    DecorationEditorPanel* Panel() const { return panel_.get(); }
    // The orientation a saved entry stands for (none: 0).
    static int RotationOf(const Data::TilemapState::TileState* tileState);

private:
    void Place();
    void MovePanel();
    void Send(const char* reason) const;

    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<DecorationEditorPanel> panel_;
    float currentScaleX_ = 1;
    int currentTileRotation_ = 0;
};

class DecorationModeEdit final : public DecorationMode {
public:
    static constexpr Engine::Color kHighlight{1, 0.92156863f, 0.015686275f, 1};

    using Deps =
        Di::Deps<Di::SignalBus, Di::Optional<FoxController>, Di::Optional<InputManager>, Di::Optional<CameraControl>,
                 Di::Optional<PlayerCamera>, Data::DecorationCatalog, Di::Optional<Core::ISendAnalyticsCommand>>;
    DecorationModeEdit(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                       Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                       Di::Optional<PlayerCamera> playerCamera, std::shared_ptr<Data::DecorationCatalog> catalog,
                       Di::Optional<Core::ISendAnalyticsCommand> analytics);

    PlacementMode HandlesMode() const override { return PlacementMode::Edit; }
    DecorationEditorState Update() override;
    void Enabled(PlacementMode previousMode) override;
    void Disabled(PlacementMode nextMode) override;

    // Picks up the decoration on `cell`, as a touch there does.
    DecorationEditorState PickUp(Engine::Cell cell);
    std::size_t HighlightCount() const { return highlights_.size(); }

private:
    std::shared_ptr<Data::DecorationCatalog> catalog_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::vector<std::shared_ptr<Engine::GameObject>> highlights_;
};

class DecorationModeView final : public DecorationMode {
public:
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<FoxController>, Di::Optional<InputManager>,
                          Di::Optional<CameraControl>, Di::Optional<PlayerCamera>>;
    DecorationModeView(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                       Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                       Di::Optional<PlayerCamera> playerCamera);

    PlacementMode HandlesMode() const override { return PlacementMode::View; }
    DecorationEditorState Update() override;
    void Enabled(PlacementMode previousMode) override;
    void Disabled(PlacementMode nextMode) override;
};

}  // namespace Pebblefen::World
