/*
 * Holds what the editor's modes share: conversion between points and cells, the subscription to
 * the editor's buttons, and the return of cameras, fox and input on closing. The modes override
 * Enabled and Disabled and call these versions from within. The camera states that View saves on
 * opening are used up here when the next mode is None.
 */
#include "world/decorations/DecorationMode.h"

#include <cmath>

#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/camera/PlayerCamera.h"

namespace Pebblefen::World {

Engine::Cell WorldToCell(const Engine::Tilemap& map, Engine::Vec2 world) {
    if (const auto* grid = map.Grid()) return grid->WorldToCell(world);
    const Engine::Vec2 local = map.Owner() ? world - Engine::WorldPositionOf(*map.Owner()) : world;
    // Rounds down instead of towards zero, so a local x of -0.25 falls in cell -1 and not in cell
    // 0.
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))};
}

Engine::Vec2 CellCenterWorld(const Engine::Tilemap& map, Engine::Cell cell) {
    if (const auto* grid = map.Grid()) return grid->GetCellCenterWorld(cell);
    const Engine::Vec2 origin = map.Owner() ? Engine::WorldPositionOf(*map.Owner()) : Engine::Vec2{};
    // The half unit leads to the centre: cell 2 on an origin of 10 gives 12.5, which WorldToCell
    // turns back into 2.
    return {origin.x + static_cast<float>(cell.x) + 0.5f, origin.y + static_cast<float>(cell.y) + 0.5f};
}

void DecorationMode::Enabled(PlacementMode) {
    if (!base_.signals) return;
    actionSubscription_ =
        base_.signals->Subscribe<DecorationSignal>([this](const DecorationSignal& signal) { PerformAction(signal); });
}

void DecorationMode::Disabled(PlacementMode nextMode) {
    if (nextMode == PlacementMode::None) {
        // The editor closes: the cameras as they were when it opened, the fox and the walking back.
        const DecorationCameraStates* cameras = Context.Cameras;
        // If no states were saved, closing falls back to ordinary walking: free rig off, player
        // camera on.
        const bool freeActive = cameras && cameras->saved ? cameras->freeCameraActive : false;
        const bool playerActive = cameras && cameras->saved ? cameras->playerCameraActive : true;
        if (base_.cameraControl) {
            // View disables this component whenever it is left, so it is enabled again here;
            // whether the rig runs then rests on its object's active state.
            base_.cameraControl->SetEnabled(true);
            if (base_.cameraControl->Owner()) base_.cameraControl->Owner()->SetActive(freeActive);
        }
        if (base_.playerCamera && base_.playerCamera->Owner()) base_.playerCamera->Owner()->SetActive(playerActive);
        if (base_.foxController && base_.foxController->Owner()) base_.foxController->Owner()->SetActive(true);
        SetPlayerInput(true);
        // The saved states serve one closing only; the next opening saves its own.
        if (Context.Cameras) Context.Cameras->saved = false;
    }
    // Dropped on a change between modes too, so an inactive mode does not collect button actions
    // meant for another.
    actionSubscription_ = {};
}

void DecorationMode::SetPlayerInput(bool enabled) const {
    Controls* controls = base_.input ? base_.input->GetControls() : nullptr;
    if (!controls) return;
    if (enabled)
        controls->Player().Enable();
    else
        controls->Player().Disable();
}

Engine::Cell DecorationMode::CellUnder(Engine::Vec2 screen, const Engine::Tilemap& map) const {
    const Engine::Camera* camera = map.GetScene() ? Engine::Camera::Main(map.GetRuntime().Scenes()) : nullptr;
    // With no main camera the screen position is used as a world point unchanged.
    if (!camera) return WorldToCell(map, screen);
    return WorldToCell(map, camera->ScreenToWorld(screen));
}

}  // namespace Pebblefen::World
