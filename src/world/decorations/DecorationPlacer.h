#pragma once
// The island's decorations: a scene component on the object with the decoration tilemap. At
// start it lays out the island's saved decorations (turned and mirrored as saved); it switches
// the editor between its modes (SetModeSignal from the views; a mode's own step asking for
// another mode, after which the island is saved); it finds the free zone cell nearest a point
// (scanned z, then y, then x ascending; on a tie the first found wins) and writes what stands
// on the island into its TilemapState record.
//
// Scene fields: TileHighlight (an object with a SpriteRenderer: the cell marker), DecorationZone
// (a tilemap whose painted cells may hold a decoration; an island without one ignores every
// mode request), DefaultTile (unused).
//
// A decoration chosen from the list starts on the free zone cell nearest the point at 62.5 %
// of the screen's width and half its height; with no free zone cell the choice is refused and
// the editor stays in View. Only a decoration picked up in Edit keeps its own cell.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/TilemapState.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/Tilemap.h"
#include "world/decorations/DecorationEditorState.h"
#include "world/decorations/DecorationMode.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class PlayerState;
}

namespace Pebblefen::Data {
class DecorationCatalog;
struct DecorationData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

class DecorationPlacer : public Engine::Component {
public:
    using PlacementMode = World::PlacementMode;
    struct SetModeSignal {
        PlacementMode Mode = PlacementMode::None;
        const Data::DecorationData* Decoration = nullptr;
        Engine::Cell CurrentGridSpace{0, 0};  // filled by senders, never read
        bool IsEdit = false;
    };

    static constexpr double kSwitchDelaySeconds = 0.5;
    static constexpr float kReferenceX = 0.625f, kReferenceY = 0.5f;

    Engine::Ref<Engine::GameObject> TileHighlight;
    Engine::Ref<Engine::Tilemap> DecorationZone;
    std::string DefaultTile;

    using TilemapRecord = Framework::Data::ISaveManager<Data::TilemapState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    void Construct(Di::All<DecorationMode> allModes, std::shared_ptr<TilemapRecord> tilemapState,
                   std::shared_ptr<PlayerRecord> playerState,
                   std::shared_ptr<Data::DecorationCatalog> decorationCatalog,
                   std::shared_ptr<Di::SignalBus> signalBus);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetMode(const SetModeSignal& signal);
    // What a mode's step returned: a different mode switches to it, then the island is saved.
    void ApplyStep(const DecorationEditorState& state);
    void SaveTiles();
    // The free zone cell nearest `origin`; none when every zone cell holds a decoration.
    std::optional<Engine::Cell> GetNearestDecorationSlot(Engine::Cell origin) const;

    PlacementMode CurrentMode() const { return currentMode_; }
    DecorationMode* ActiveMode() const { return modeHandler_; }
    const DecorationEditorState& EditorState() const { return editorState_; }
    Engine::Tilemap* Map() const { return tilemap_; }

private:
    void SetModeInternal(PlacementMode newMode, const Data::DecorationData* decoration, bool isEdit);
    void SetMode(PlacementMode mode, const Data::DecorationData* decoration, Engine::Cell cell, bool isEdit,
                 const Data::TilemapState::TileState* tileState);
    void PlaceSaved();
    Engine::Cell ReferenceCell() const;
    void FireEditButton();
    double Now() const;

    std::vector<std::shared_ptr<DecorationMode>> allModes_;
    std::shared_ptr<TilemapRecord> tilemapState_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Data::DecorationCatalog> catalog_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription setModeSubscription_;
    PlacementMode currentMode_ = PlacementMode::None;
    DecorationMode* modeHandler_ = nullptr;
    double switchTime_ = 0;
    Engine::Tilemap* tilemap_ = nullptr;
    DecorationEditorState editorState_;
    DecorationCameraStates cameras_;
};

// A decoration's placement in its cell: mirrored left to right, or as drawn.
bool IsMirrored(const Engine::TileTransform& transform);
Engine::TileTransform Mirrored(bool flip);

}  // namespace Pebblefen::World
