/*
 * Implements the three modes of the decoration editor: View looks round the island, Edit picks a
 * standing decoration up, and Add carries one until it is built or cancelled. Each Update returns
 * the mode it wants next, and a pick-up in Edit passes the decoration and its cell on to Add in
 * that record. The carried decoration is a real tile in the decorations map at CurrentGridSpace,
 * so moving it means clearing one cell and writing another. Button actions arrive by signal, wait
 * in currentAction and are cleared when Add or Edit acts on them.
 */
#include "world/decorations/DecorationModes.h"

#include <cmath>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DecorationCatalog.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/camera/PlayerCamera.h"
#include "world/decorations/DecorationPlacer.h"

namespace Pebblefen::World {

PF_PLUGIN(DecorationMode, DecorationModeAdd);
PF_PLUGIN(DecorationMode, DecorationModeEdit);
PF_PLUGIN(DecorationMode, DecorationModeView);

namespace {

Controls* ControlsOf(const std::shared_ptr<InputManager>& input) { return input ? input->GetControls() : nullptr; }

void SendAction(const std::shared_ptr<Core::ISendAnalyticsCommand>& analytics, const char* type, const char* reason,
                const Data::DecorationData* decoration) {
    if (!analytics) return;
    analytics->Invoke(Core::PebblefenEvents::DecorationAction,
                      {{"Type", type}, {"Reason", reason}, {"DecorationId", decoration ? decoration->Name : ""}});
}

void MoveTo(Engine::GameObject* object, Engine::Vec2 world) {
    if (object) Engine::SetWorldPosition(*object, world);
}

}  // namespace

// ---- Add ----

DecorationModeAdd::DecorationModeAdd(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                                     Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                                     Di::Optional<PlayerCamera> playerCamera, Di::Optional<DecorationEditorPanel> panel,
                                     Di::Optional<Core::ISendAnalyticsCommand> analytics,
                                     Di::Optional<Engine::UiSystem> ui)
    : DecorationMode({std::move(signals), fox, input, cameraControl, playerCamera}),
      analytics_(analytics),
      ui_(ui),
      panel_(panel) {}

// Packs two flags into one step: odd steps are mirrored, and steps 2 and 3 show the back tile.
// Flip set with FrontBack unset gives 3, which SetTileRotation turns into BackTile with scale -1.
// A decoration without a saved entry starts at 0.
int DecorationModeAdd::RotationOf(const Data::TilemapState::TileState* tileState) {
    if (!tileState) return 0;
    if (tileState->Flip()) return tileState->FrontBack() ? 1 : 3;
    return tileState->FrontBack() ? 0 : 2;
}

void DecorationModeAdd::Enabled(PlacementMode previousMode) {
    DecorationMode::Enabled(previousMode);
    SetPlayerInput(false);
    // Place reads this before the rotation is worked out below; without the reset, a mirrored
    // decoration carried earlier would mirror this one too.
    currentScaleX_ = 1;
    if (Context.TileHighlight) Context.TileHighlight->SetActive(true);
    if (!CurrentDecoration || !Context.Tilemap) return;
    currentTile = CurrentDecoration->FrontTile;
    Place();
    if (panel_ && panel_->Owner()) panel_->Owner()->SetActive(true);
    currentTileRotation_ = RotationOf(TileState);
    // A decoration without a back tile has steps 0 and 1 only. Taking 2 off keeps its mirroring: 3
    // becomes 1 and 2 becomes 0.
    if (!CurrentDecoration->HasBackTile() && currentTileRotation_ > 1) currentTileRotation_ -= 2;
    SetTileRotation();
    // Forced, because the cell is the placer's choice and no finger need be down. It rewrites the
    // same cell with the rotation just chosen and brings the panel to it.
    SetTilePosition(CurrentGridSpace, true);
}

void DecorationModeAdd::Disabled(PlacementMode nextMode) {
    if (panel_ && panel_->Owner()) panel_->Owner()->SetActive(false);
    if (Context.TileHighlight) Context.TileHighlight->SetActive(false);
    // The Player map comes on at every exit, so on a change of mode the next mode's Enabled must
    // run after this to switch it off again.
    SetPlayerInput(true);
    DecorationMode::Disabled(nextMode);
}

// Chooses the tile and the mirroring only; nothing changes on the map until Place runs. Callers
// keep the step at 0 or 1 when there is no back tile.
void DecorationModeAdd::SetTileRotation() {
    if (!CurrentDecoration) return;
    switch (currentTileRotation_) {
        case 0: currentTile = CurrentDecoration->FrontTile, currentScaleX_ = 1; break;
        case 1: currentTile = CurrentDecoration->FrontTile, currentScaleX_ = -1; break;
        case 2: currentTile = CurrentDecoration->BackTile, currentScaleX_ = 1; break;
        case 3: currentTile = CurrentDecoration->BackTile, currentScaleX_ = -1; break;
        default: break;
    }
}

void DecorationModeAdd::Place() {
    Context.Tilemap->SetTile(CurrentGridSpace, currentTile);
    Context.Tilemap->SetTransformMatrix(CurrentGridSpace, Mirrored(currentScaleX_ < 0));
    MoveTo(Context.TileHighlight, CellCenterWorld(*Context.Tilemap, CurrentGridSpace));
}

void DecorationModeAdd::SetTilePosition(Engine::Cell cell, bool force) {
    if (!Context.Tilemap) return;
    // A drag moves the decoration only while a finger is down, and only to another, empty cell of
    // the zone. Without a zone map or controls it stays where it is.
    if (!force) {
        Controls* controls = ControlsOf(base_.input);
        const bool fingerDown = controls && controls->Decorate().Touch().IsPressed();
        if (!Context.DecorationZone || !Context.DecorationZone->HasTile(cell) || cell == CurrentGridSpace ||
            !fingerDown || Context.Tilemap->HasTile(cell))
            return;
    }
    // The old cell must be cleared before CurrentGridSpace changes, or the drag would leave a copy
    // of the tile in each cell it passed. The matrix is reset too, so no mirroring stays behind in
    // the empty cell.
    Context.Tilemap->SetTile(CurrentGridSpace, "");
    Context.Tilemap->SetTransformMatrix(CurrentGridSpace, {});
    CurrentGridSpace = cell;
    Place();
    MovePanel();
}

void DecorationModeAdd::MovePanel() {
    if (!panel_ || !panel_->Owner() || !Context.Tilemap || !Context.Tilemap->GetScene()) return;
    const Engine::Camera* camera = Engine::Camera::Main(Context.Tilemap->GetRuntime().Scenes());
    if (!camera) return;
    const Engine::Vec2 screen = camera->WorldToScreen(CellCenterWorld(*Context.Tilemap, CurrentGridSpace));
    // The scale is read from a canvas on the panel's direct parent; if there is none there, 1 is
    // used.
    Engine::GameObject* canvasObject = panel_->Owner()->Parent();
    const Engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<Engine::Canvas>() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    auto& rect = panel_->Owner()->GetTransform();
    // The screen's y runs down; the canvas's up from its lower edge.
    const float height = camera->PixelSize().y;
    // Half a cell and a margin under the decoration, so the bar never covers it.
    const float below = camera->WorldToScreen({0, 0}).y - camera->WorldToScreen({0, 0.6f}).y;
    // Dividing by the scale turns pixels into canvas units. With a screen point of (600, 800), a
    // height of 1920, a gap of 60 and scale 2, the panel goes to (300, 530).
    rect.anchoredPosition = {screen.x / scale, (height - screen.y - below) / scale};
}

void DecorationModeAdd::Send(const char* reason) const { SendAction(analytics_, "AddMode", reason, CurrentDecoration); }

DecorationEditorState DecorationModeAdd::Update() {
    // With no map or nothing in hand there is nothing to carry, so the editor goes back to View.
    if (!Context.Tilemap || !CurrentDecoration) return {PlacementMode::View};
    Controls* controls = ControlsOf(base_.input);
    const Engine::Vec2 touch = controls ? controls->Decorate().TouchPos().ReadVector2() : Engine::Vec2{};
    const Engine::Cell cell = CellUnder(touch, *Context.Tilemap);
    switch (currentAction) {
        case DecorationAction::Rotate:
            // Steps run 0, 1, 2, 3, 0 with a back tile and 0, 1, 0 without one. This case ends in
            // break, so a drag in the same frame is still handled below.
            currentTileRotation_ = currentTileRotation_ >= 3 ? 0 : currentTileRotation_ + 1;
            if (!CurrentDecoration->HasBackTile() && currentTileRotation_ > 1) currentTileRotation_ = 0;
            SetTileRotation();
            Place();
            currentAction = DecorationAction::None;
            break;
        case DecorationAction::Cancel:
            // Cleared before returning, so the same click cannot act again when Add is next
            // enabled. Only the map's cell is emptied here; the saved record is not touched.
            currentAction = DecorationAction::None;
            Context.Tilemap->SetTile(CurrentGridSpace, "");
            Context.Tilemap->SetTransformMatrix(CurrentGridSpace, {});
            Send("Delete");
            return {PlacementMode::View};
        case DecorationAction::Build:
            Place();
            currentAction = DecorationAction::None;
            // Announces newly added decorations only: one picked up from the island has IsEdit set
            // and is just being moved. Without the editor state nothing is announced.
            if (Context.EditorState && !Context.EditorState->IsEdit && base_.signals)
                base_.signals->Fire(PlacedSignal{CurrentDecoration->Name});
            Send("Place");
            return {PlacementMode::View};
        case DecorationAction::None: break;
    }
    // A still finger on the editor's own buttons does not drag; a moving one drags even over them.
    const Engine::Vec2 delta = controls ? controls->Decorate().TouchDelta().ReadVector2() : Engine::Vec2{};
    // The length of the movement decides: (0.3, 0.3) is about 0.42 and counts as still, (0.4, 0.4)
    // is about 0.57 and counts as moving.
    const bool still = std::sqrt(delta.x * delta.x + delta.y * delta.y) < 0.5f;
    if (!(still && ui_ && ui_->IsPointerOverUi(touch))) SetTilePosition(cell, false);
    return {PlacementMode::Add};
}

// ---- Edit ----

DecorationModeEdit::DecorationModeEdit(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                                       Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                                       Di::Optional<PlayerCamera> playerCamera,
                                       std::shared_ptr<Data::DecorationCatalog> catalog,
                                       Di::Optional<Core::ISendAnalyticsCommand> analytics)
    : DecorationMode({std::move(signals), fox, input, cameraControl, playerCamera}),
      catalog_(std::move(catalog)),
      analytics_(analytics) {}

void DecorationModeEdit::Enabled(PlacementMode previousMode) {
    // The decorations are drawn half transparent while Edit is active; Disabled restores full
    // alpha.
    if (Context.Tilemap) Context.Tilemap->color.a = 0.5f;
    SetPlayerInput(false);
    DecorationMode::Enabled(previousMode);
    if (!Context.Tilemap) return;
    // Markers share the highlight's parent, or hang under the map's own object when there is no
    // highlight. With neither, no markers are made.
    Engine::GameObject* parent = Context.TileHighlight ? Context.TileHighlight->Parent() : Context.Tilemap->Owner();
    const auto* highlight =
        Context.TileHighlight ? Context.TileHighlight->GetComponent<Engine::SpriteRenderer>() : nullptr;
    const auto [min, max] = Context.Tilemap->CellBounds();
    // Both ends of the bounds are included: from (-1, 0) to (1, 1) six cells are visited, and
    // those without a tile are skipped.
    for (int y = min.y; y <= max.y; ++y)
        for (int x = min.x; x <= max.x; ++x) {
            const Engine::Cell cell{x, y};
            if (!Context.Tilemap->HasTile(cell) || !parent) continue;
            auto marker = Engine::GameObject::Create("DecorationMarker");
            auto& sprite = marker->AddComponent<Engine::SpriteRenderer>();
            if (highlight) {
                sprite.sprite = highlight->sprite;
                sprite.sortingLayerName = highlight->sortingLayerName;
                sprite.sortingOrder = highlight->sortingOrder;
                sprite.size = highlight->size;
            }
            sprite.color = kHighlight;
            marker->SetParent(parent);
            // Set after the parent, so the parent's own position cannot shift the marker off its
            // cell.
            MoveTo(marker.get(), CellCenterWorld(*Context.Tilemap, cell));
            marker->SetActive(true);
            // Kept so that Disabled can destroy the markers; one left out of this list would stay
            // on the island after Edit ends.
            highlights_.push_back(marker);
        }
}

void DecorationModeEdit::Disabled(PlacementMode nextMode) {
    if (Context.Tilemap) Context.Tilemap->color.a = 1;
    // A marker that is in no scene has no runtime to destroy it through, so only its reference is
    // dropped by the clear below.
    for (auto& marker : highlights_)
        if (marker && marker->GetScene()) marker->GetScene()->GetRuntime().Destroy(*marker);
    highlights_.clear();
    SetPlayerInput(true);
    DecorationMode::Disabled(nextMode);
}

// Finds the saved entry of a cell, then its definition in the catalogue, and lifts the tile off
// the map for Add to carry. The caller must have checked that Context.Tilemap is set.
DecorationEditorState DecorationModeEdit::PickUp(Engine::Cell cell) {
    const Data::TilemapState::TileState* saved = nullptr;
    if (Context.Record) {
        // Saved entries are keyed by three coordinates, and decorations are looked up with the
        // third at 0.
        auto it = Context.Record->DecorationsData.find({cell.x, cell.y, 0});
        if (it != Context.Record->DecorationsData.end()) saved = &it->second;
    }
    const Data::DecorationData* decoration = saved && catalog_ ? catalog_->Find(saved->Id()) : nullptr;
    if (!decoration) {
        // Nothing to hand to Add: the tile stays where it is and Edit goes on.
        Engine::Log::Error("No decoration definition found for id " + (saved ? saved->Id() : std::string("(none)")));
        return {PlacementMode::Edit};
    }
    // Cleared only once the definition is known, so a failed lookup loses nothing. Add draws the
    // tile again at the returned cell when it is enabled.
    Context.Tilemap->SetTile(cell, "");
    Context.Tilemap->SetTransformMatrix(cell, {});
    SendAction(analytics_, "EditMode", "Select", decoration);
    // The final true marks the decoration as picked up, the flag that Add checks in the editor
    // state when it builds.
    return {PlacementMode::Add, decoration, cell, true};
}

DecorationEditorState DecorationModeEdit::Update() {
    // Both buttons simply end Edit, since nothing is in hand here; Rotate has no effect in this
    // mode.
    if (currentAction == DecorationAction::Build || currentAction == DecorationAction::Cancel) {
        currentAction = DecorationAction::None;
        return {PlacementMode::View};
    }
    Controls* controls = ControlsOf(base_.input);
    // Reacts to the frame of the press alone, so a finger already held down when Edit starts, or
    // one sliding across the island, picks nothing up.
    if (Context.Tilemap && controls && controls->Decorate().Touch().WasPressedThisFrame()) {
        const Engine::Cell cell = CellUnder(controls->Decorate().TouchPos().ReadVector2(), *Context.Tilemap);
        if (Context.Tilemap->HasTile(cell)) return PickUp(cell);
    }
    return {PlacementMode::Edit};
}

// ---- View ----

DecorationModeView::DecorationModeView(std::shared_ptr<Di::SignalBus> signals, Di::Optional<FoxController> fox,
                                       Di::Optional<InputManager> input, Di::Optional<CameraControl> cameraControl,
                                       Di::Optional<PlayerCamera> playerCamera)
    : DecorationMode({std::move(signals), fox, input, cameraControl, playerCamera}) {}

void DecorationModeView::Enabled(PlacementMode previousMode) {
    SetPlayerInput(false);
    // Only opening the editor saves the cameras. On a return from Add or Edit the player camera is
    // already off, and saving again would lose the state to give back.
    if (previousMode == PlacementMode::None) {
        // The editor opens: remember the cameras to give them back as they were.
        if (Context.Cameras) {
            Context.Cameras->saved = true;
            // Must be read before the player camera goes off and the rig comes on below. A missing
            // rig is saved as off, a missing player camera as on.
            Context.Cameras->freeCameraActive =
                base_.cameraControl && base_.cameraControl->Owner() && base_.cameraControl->Owner()->ActiveSelf();
            Context.Cameras->playerCameraActive =
                !base_.playerCamera || !base_.playerCamera->Owner() || base_.playerCamera->Owner()->ActiveSelf();
        }
        if (base_.playerCamera && base_.playerCamera->Owner()) base_.playerCamera->Owner()->SetActive(false);
        const Engine::Camera* camera = base_.cameraControl && base_.cameraControl->GetScene()
                                           ? Engine::Camera::Main(base_.cameraControl->GetRuntime().Scenes())
                                           : nullptr;
        if (base_.cameraControl && camera && camera->Owner()) {
            // The rig takes over the main camera's place and size before it is switched on, so the
            // view does not jump when the editor opens.
            base_.cameraControl->SetPosition(Engine::WorldPositionOf(*camera->Owner()));
            base_.cameraControl->SetZoom(camera->orthographicSize);
        }
    }
    if (base_.cameraControl) {
        if (base_.cameraControl->Owner()) base_.cameraControl->Owner()->SetActive(true);
        // Needed on a return from Add or Edit as well, because leaving View disabled the
        // component.
        base_.cameraControl->SetEnabled(true);
    }
    // The fox stays hidden through Add and Edit too; only the base Disabled, on closing, shows it
    // again.
    if (base_.foxController && base_.foxController->Owner()) base_.foxController->Owner()->SetActive(false);
    DecorationMode::Enabled(previousMode);
}

// View asks for no other mode and leaves button actions unhandled, so the way out of it comes from
// outside.
DecorationEditorState DecorationModeView::Update() { return {PlacementMode::View}; }

void DecorationModeView::Disabled(PlacementMode nextMode) {
    // The free rig stops panning while a decoration is carried or picked; the editor's close
    // gives it back.
    if (base_.cameraControl) base_.cameraControl->SetEnabled(false);
    // Puts the player camera back at its parent's origin at every exit from View, even while its
    // object is switched off.
    if (base_.playerCamera && base_.playerCamera->Owner())
        base_.playerCamera->Owner()->GetTransform().localPosition = {0, 0};
    // Must come last: on closing, the base enables the rig's component again, and the reverse
    // order would leave it disabled.
    DecorationMode::Disabled(nextMode);
}

}  // namespace Pebblefen::World
