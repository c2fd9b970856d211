/*
 * Decides where the fox stands when the world opens and keeps its saved position up to date.
 * Initialize hands the fox its walkable grid, restores the saved place or a travel destination,
 * then listens for touch releases, resets and move requests. Every placement goes through
 * ForcePosition, which snaps the point to the grid and moves the fox and both cameras together.
 */
#include "world/avatar/PlayerPositionTracker.h"

#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/WorldTransform.h"
#include "ui/SettingsView.h"
#include "world/avatar/FoxController.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/camera/PlayerCamera.h"
#include "world/objects/StartingPlayerPosition.h"
#include "world/travel/TravelDestination.h"

namespace Pebblefen::World {

PlayerPositionTracker::PlayerPositionTracker(
    std::shared_ptr<InputManager> input, std::shared_ptr<WorldRecord> worldState, Di::Optional<FoxController> player,
    Di::All<StartingPlayerPosition> startingPlayerPosition, Di::All<TravelDestination> destinations,
    Di::All<Engine::NavigationGrid> navigation, std::shared_ptr<Di::SignalBus> signalBus,
    Di::Optional<PlayerCamera> playerCamera, Di::Optional<CameraControl> cameraControl,
    std::shared_ptr<PlayerRecord> playerState)
    : input_(std::move(input)),
      worldState_(std::move(worldState)),
      player_(std::move(player)),
      starting_(std::move(startingPlayerPosition)),
      destinations_(std::move(destinations)),
      navigation_(std::move(navigation)),
      signals_(std::move(signalBus)),
      playerCamera_(std::move(playerCamera)),
      cameraControl_(std::move(cameraControl)),
      playerState_(std::move(playerState)) {}

Engine::Vec2 PlayerPositionTracker::Start() const {
    for (const auto& s : starting_)
        if (s && s->Owner()) return Engine::WorldPositionOf(*s->Owner());
    return {};
}

void PlayerPositionTracker::Initialize() {
    if (player_) player_->SetNavigation(navigation_.empty() ? nullptr : navigation_.front().get());
    const auto& saved = worldState_->Data().Position;
    // A saved point within 0.00001 of the origin counts as never saved: {0, 0, 0} sends the fox to
    // the start, while {0.01, 0, 0} gives 0.0001 and is restored.
    const bool never = saved.x * saved.x + saved.y * saved.y + saved.z * saved.z < 1e-10f;
    ForcePosition(never ? Start() : Engine::Vec2{saved.x, saved.y});
    auto& player = playerState_->Data();
    // A pending destination overrides the place just restored. The tag may be any part of an
    // object's name, and the first match wins. It is cleared and saved even when nothing matches,
    // so it acts on one start only.
    if (player.DestinationPositionTag && !player.DestinationPositionTag->empty()) {
        for (const auto& d : destinations_)
            if (d && d->Owner() && d->Owner()->Name().find(*player.DestinationPositionTag) != std::string::npos) {
                ForcePosition(Engine::WorldPositionOf(*d->Owner()));
                break;
            }
        player.DestinationPositionTag.reset();
        playerState_->ForceSave();
    }
    if (auto* controls = input_->GetControls())
        released_ = controls->Player().Touch().OnCanceled([this](const Engine::InputAction&) { UpdatePosition(); });
    reset_ = signals_->Subscribe<ResetSignal>([this] { ResetPosition(); });
    // The settings popup's reset-position button.
    settingsReset_ = signals_->Subscribe<Ui::SettingsView::ResetPositionSignal>([this] { ResetPosition(); });
    move_ = signals_->Subscribe<MoveSignal>([this](const MoveSignal& s) { MovePosition(s); });
}

void PlayerPositionTracker::Dispose() {
    released_.Reset();
    reset_.Reset();
    move_.Reset();
    if (player_) player_->SetNavigation(nullptr);
}

// Returns false, having moved nothing and left `placed` unwritten, when there is no grid or no
// walkable point within kSampleDistance.
bool PlayerPositionTracker::ForcePosition(Engine::Vec2 position, Engine::Vec2* placed) {
    Engine::Vec2 hit;
    if (navigation_.empty() || !navigation_.front()->SamplePosition(position, kSampleDistance, hit)) return false;
    if (player_) player_->ForceMove(hit);
    if (playerCamera_) playerCamera_->ForcePosition(hit);
    if (cameraControl_) cameraControl_->ForcePosition(hit);
    if (placed) *placed = hit;
    return true;
}

// Runs when a touch is released, so a walk that goes on afterwards is not in the record until the
// next release.
void PlayerPositionTracker::UpdatePosition() {
    if (!player_ || !player_->Owner()) return;
    const Engine::Vec2 at = Engine::WorldPositionOf(*player_->Owner());
    worldState_->Data().Position = {at.x, at.y, 0};
    worldState_->RequestSave();
}

void PlayerPositionTracker::ResetPosition() {
    Engine::Log::Info("[PlayerPositionTracker] Resetting the fox to the starting position");
    Engine::Vec2 placed;
    // The snapped point is saved rather than the fox's own position, because ForceMove may still
    // be fading out with the fox at the old place. If nothing could be placed, the fox's present
    // position is saved.
    if (!ForcePosition(Start(), &placed))
        placed = player_ && player_->Owner() ? Engine::WorldPositionOf(*player_->Owner()) : Engine::Vec2{};
    worldState_->Data().Position = {placed.x, placed.y, 0};
    worldState_->RequestSave();
}

void PlayerPositionTracker::MovePosition(const MoveSignal& signal) {
    // Reachability is measured from the starting position, not from where the fox stands, and a
    // target cut off from there is ignored.
    if (navigation_.empty() || !navigation_.front()->PathExists(Start(), signal.Position)) return;
    ForcePosition(signal.Position);
}

}  // namespace Pebblefen::World
