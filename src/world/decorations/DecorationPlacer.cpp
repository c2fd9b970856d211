/*
 * Keeps three things in step: the tiles on the decoration tilemap, the saved DecorationsData
 * record and the editor's current mode. Start paints the record onto the map; from then on the map
 * leads, and SaveTiles rebuilds the record from it whenever a mode's step asks for another mode.
 * Requests from signals and from steps meet in SetModeInternal, which settles the cell and its
 * saved entry, and pass to the private SetMode, which disables the old handler, then fills and
 * enables the new one. Construct has to supply the modes and records before any of this can work.
 */
#include "world/decorations/DecorationPlacer.h"

#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(DecorationPlacer, "DecorationPlacer",
                        .Field("TileHighlight", &DecorationPlacer::TileHighlight)
                            .Field("DecorationZone", &DecorationPlacer::DecorationZone)
                            .Field("DefaultTile", &DecorationPlacer::DefaultTile));

namespace {

// Record keys have a third coordinate. It is fixed at 0 here so that saving and looking up a cell
// build the same key.
Data::GridPos ToGridPos(Engine::Cell cell) { return {cell.x, cell.y, 0}; }

// Compared with a squared difference, so it lets values differ by just under 0.00001: a scale of
// -0.999999 still counts as -1, while -0.9999 does not.
constexpr float kMatrixEpsilon = 9.9999994e-11f;

}  // namespace

// Recognises only the transform Mirrored(true) builds, offset (0, 0) and scale (-1, 1). Any other
// one, such as a shifted or resized tile, is saved as not mirrored.
bool IsMirrored(const Engine::TileTransform& transform) {
    const auto near = [](float a, float b) { return (a - b) * (a - b) < kMatrixEpsilon; };
    return near(transform.scale.x, -1) && near(transform.scale.y, 1) && near(transform.offset.x, 0) &&
           near(transform.offset.y, 0);
}

// Must stay the counterpart of IsMirrored: SaveTiles reads back through that test what is set
// here, so a change to one needs the same change in the other.
Engine::TileTransform Mirrored(bool flip) { return {{0, 0}, {flip ? -1.0f : 1.0f, 1}}; }

void DecorationPlacer::Construct(Di::All<DecorationMode> allModes, std::shared_ptr<TilemapRecord> tilemapState,
                                 std::shared_ptr<PlayerRecord> playerState,
                                 std::shared_ptr<Data::DecorationCatalog> decorationCatalog,
                                 std::shared_ptr<Di::SignalBus> signalBus) {
    allModes_ = std::move(allModes);
    tilemapState_ = std::move(tilemapState);
    playerState_ = std::move(playerState);
    catalog_ = std::move(decorationCatalog);
    signals_ = std::move(signalBus);
    // Tied to this component: a destroyed placer is never asked.
    setModeSubscription_ =
        signals_->Subscribe<SetModeSignal>([this](const SetModeSignal& signal) { SetMode(signal); }, *this);
}

void DecorationPlacer::Awake() { tilemap_ = Owner() ? Owner()->GetComponent<Engine::Tilemap>() : nullptr; }

// The subscription goes first, so no mode request can come in during teardown. The handler then
// gets its Disabled call while the tilemap and states its Context points to still exist.
void DecorationPlacer::OnDestroy() {
    setModeSubscription_ = {};
    if (modeHandler_ && currentMode_ != PlacementMode::None) modeHandler_->Disabled(PlacementMode::None);
    currentMode_ = PlacementMode::None;
    modeHandler_ = nullptr;
}

void DecorationPlacer::Start() { PlaceSaved(); }

void DecorationPlacer::PlaceSaved() {
    // Fetches the tilemap again in case Awake did not find it.
    if (!tilemap_) tilemap_ = Owner() ? Owner()->GetComponent<Engine::Tilemap>() : nullptr;
    if (!tilemap_ || !tilemapState_) return;
    for (const auto& [pos, tile] : tilemapState_->Data().DecorationsData) {
        if (tile.Id().empty()) {
            Engine::Log::Error("Attempting to place decoration of unknown type");
            continue;
        }
        // An id the catalog does not know leaves its cell unpainted. The entry stays in the record
        // only until the next SaveTiles, which keeps just what stands on the map.
        const Data::DecorationData* decoration = catalog_ ? catalog_->Find(tile.Id()) : nullptr;
        if (!decoration) continue;
        const Engine::Cell cell{pos.x, pos.y};
        // A true FrontBack means the front tile. An entry saved as back still gets the front tile
        // when its decoration has no back tile.
        tilemap_->SetTile(
            cell, tile.FrontBack() || !decoration->HasBackTile() ? decoration->FrontTile : decoration->BackTile);
        tilemap_->SetTransformMatrix(cell, Mirrored(tile.Flip()));
    }
    tilemap_->Rebuild();
    FireEditButton();
}

// Judges by the saved record, not the map, so after a change to the tiles it is right only once
// SaveTiles has rewritten the record.
void DecorationPlacer::FireEditButton() {
    if (!signals_ || !tilemapState_) return;
    signals_->Fire(EditButtonSignal{!tilemapState_->Data().DecorationsData.empty()});
}

double DecorationPlacer::Now() const { return GetScene() ? GetRuntime().GetTime().fixedTime : 0.0; }

void DecorationPlacer::SetMode(const SetModeSignal& signal) {
    if (!DecorationZone.Get()) return;  // this island has no decorations
    // The Edit button toggles.
    if (currentMode_ == PlacementMode::Edit && signal.Mode == PlacementMode::Edit) {
        // The private SetMode ignores a request for the mode already running, so without this
        // branch a second press of Edit would do nothing.
        SetModeInternal(PlacementMode::View, nullptr, false);
        return;
    }
    SetModeInternal(signal.Mode, signal.Decoration, signal.IsEdit);
}

// On a 1920 by 1080 screen the point is pixel (1200, 540), turned into a cell of the zone's grid.
// Without a zone or main camera the search starts from cell (0, 0).
Engine::Cell DecorationPlacer::ReferenceCell() const {
    Engine::Tilemap* zone = DecorationZone.Get();
    const Engine::Camera* camera = GetScene() ? Engine::Camera::Main(GetRuntime().Scenes()) : nullptr;
    if (!zone || !camera) return {0, 0};
    const Engine::Vec2 size = camera->PixelSize();
    return WorldToCell(*zone, camera->ScreenToWorld({size.x * kReferenceX, size.y * kReferenceY}));
}

void DecorationPlacer::SetModeInternal(PlacementMode newMode, const Data::DecorationData* decoration, bool isEdit) {
    // A decoration picked up in Edit keeps its own cell; every other one starts on the free zone
    // cell nearest the reference point.
    const bool pickedUp = currentMode_ == PlacementMode::Edit && newMode == PlacementMode::Add && isEdit;
    // For a picked-up decoration this is the cell the Edit step reported; ApplyStep stores that
    // state before calling here.
    Engine::Cell cell = editorState_.CurrentGridSpace;
    if (!pickedUp) {
        const std::optional<Engine::Cell> slot = GetNearestDecorationSlot(ReferenceCell());
        // Only Add needs a free cell. Edit and View go on without one and keep the cell from the
        // editor state.
        if (newMode == PlacementMode::Add && !slot) {
            Engine::Log::Warning("[DecorationPlacer] Every decoration cell of this island is taken");
            if (currentMode_ != PlacementMode::View) SetMode(PlacementMode::View, nullptr, cell, false, nullptr);
            return;
        }
        if (slot) cell = *slot;
    }
    // A picked-up decoration still finds its entry here, because ApplyStep rewrites the record
    // only after the switch. A cell without an entry gives null.
    const Data::TilemapState::TileState* tileState = nullptr;
    if (tilemapState_) {
        const auto& saved = tilemapState_->Data().DecorationsData;
        if (auto it = saved.find(ToGridPos(cell)); it != saved.end()) tileState = &it->second;
    }
    SetMode(newMode, decoration, cell, isEdit, tileState);
}

void DecorationPlacer::SetMode(PlacementMode mode, const Data::DecorationData* decoration, Engine::Cell cell,
                               bool isEdit, const Data::TilemapState::TileState* tileState) {
    if (mode == currentMode_) return;
    const PlacementMode previous = currentMode_;
    // Set before Disabled runs, so code called from there already sees the new mode, and a nested
    // request for that same mode returns at once.
    currentMode_ = mode;
    if (modeHandler_) modeHandler_->Disabled(mode);
    if (mode == PlacementMode::None) return;
    modeHandler_ = nullptr;
    for (const auto& candidate : allModes_)
        if (candidate && candidate->HandlesMode() == mode) {
            modeHandler_ = candidate.get();
            break;
        }
    if (!modeHandler_) {
        Engine::Log::Error("[DecorationPlacer] No decoration mode handles mode " +
                           std::to_string(static_cast<int>(mode)));
        // The old handler is already disabled at this point. Falling back to None stops Update and
        // lets a later request for the same mode be tried again instead of being taken as current.
        currentMode_ = PlacementMode::None;
        return;
    }
    // Everything the handler works with is filled in before Enabled. Handlers are reused, so each
    // switch overwrites what the previous use left behind.
    modeHandler_->CurrentDecoration = decoration;
    modeHandler_->CurrentGridSpace = cell;
    modeHandler_->TileState = tileState;
    // The modes receive pointers to the placer's own camera states and editor state, so they all
    // share one set, which lives only as long as the placer.
    modeHandler_->Context = {&cameras_,           tilemap_,      DecorationZone.Get(),
                             TileHighlight.Get(), &editorState_, tilemapState_ ? &tilemapState_->Data() : nullptr};
    editorState_.IsEdit = isEdit;
    modeHandler_->Enabled(previous);
    switchTime_ = Now();
    FireEditButton();
}

void DecorationPlacer::Update() {
    if (!modeHandler_ || currentMode_ == PlacementMode::None) return;
    // A switch at 10.0 seconds of fixed time lets the new mode's step run from 10.5 on; until then
    // it is not called.
    if (Now() - switchTime_ < kSwitchDelaySeconds) return;
    ApplyStep(modeHandler_->Update());
}

// A step that returns the current mode changes and saves nothing. Otherwise the state is stored
// first, since SetModeInternal reads its cell, and saving comes last, when the old mode's Disabled
// and the new mode's Enabled have finished with the map. A mode change by signal does not pass
// through here and does not save.
void DecorationPlacer::ApplyStep(const DecorationEditorState& state) {
    if (state.Mode == currentMode_) return;
    editorState_ = state;
    SetModeInternal(state.Mode, state.CurrentDecoration, state.IsEdit);
    SaveTiles();
}

std::optional<Engine::Cell> DecorationPlacer::GetNearestDecorationSlot(Engine::Cell origin) const {
    const Engine::Tilemap* zone = DecorationZone.Get();
    if (!zone) return std::nullopt;
    const auto [min, max] = zone->CellBounds();
    std::optional<Engine::Cell> best;
    long long bestDistance = 0;
    // z holds only the plane 0 on these maps: y, then x ascending. A cell no nearer than the best
    // so far is passed over before its tiles are looked up (the comparison of squared distances
    // orders them as the distances do).
    for (int y = min.y; y <= max.y; ++y)
        for (int x = min.x; x <= max.x; ++x) {
            const long long dx = x - origin.x, dy = y - origin.y;
            const long long distance = dx * dx + dy * dy;
            // Equal distances are passed over too, which makes the first cell found win: around
            // origin (0, 0), with all four neighbours free and the origin taken, the result is (0,
            // -1), the lowest y.
            if (best && distance >= bestDistance) continue;
            const Engine::Cell cell{x, y};
            // Free means painted in the zone and empty on the decoration map.
            if (!zone->HasTile(cell) || (tilemap_ && tilemap_->HasTile(cell))) continue;
            bestDistance = distance;
            best = cell;
        }
    return best;
}

void DecorationPlacer::SaveTiles() {
    if (!tilemapState_) return;
    auto& saved = tilemapState_->Data().DecorationsData;
    saved.clear();
    if (tilemap_) {
        const auto [min, max] = tilemap_->CellBounds();
        for (int y = min.y; y <= max.y; ++y)
            for (int x = min.x; x <= max.x; ++x) {
                const Engine::Cell cell{x, y};
                const std::string tile = tilemap_->GetTile(cell);
                if (tile.empty()) continue;
                const Data::DecorationData* decoration = catalog_ ? catalog_->FindByTile(tile) : nullptr;
                if (!decoration) {
                    Engine::Log::Error("Could not find recipe data for tile at position " + ToGridPos(cell).ToString());
                    continue;
                }
                // Stores the catalog name, which PlaceSaved looks up again, then front or back,
                // then mirrored. A mirrored front tile becomes (name, true, true), a plain back
                // tile (name, false, false).
                saved[ToGridPos(cell)] = Data::TilemapState::TileState(decoration->Name, tile == decoration->FrontTile,
                                                                       IsMirrored(tilemap_->GetTransformMatrix(cell)));
            }
    }
    tilemapState_->ForceSave();
    // Set once, at the first save that holds a decoration, and not taken back here when the island
    // is emptied later. The player record is written only on that occasion.
    if (playerState_ && !playerState_->Data().HasPlacedDecoration && !saved.empty()) {
        playerState_->Data().HasPlacedDecoration = true;
        playerState_->ForceSave();
    }
    FireEditButton();
}

}  // namespace Pebblefen::World
