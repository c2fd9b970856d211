#pragma once
// The fox's way to a destination drawn as a trail of pooled footprints, one per grid cell, with a
// colour pulse running along it. DrawPathTo starts the trail and Clear ends it; while it is set,
// every frame rebuilds the route from where the fox stands now and lays the footprints afresh
// (each starts white again), so footprints behind it vanish.
// The fox's own cell gets none. The colours, the repeat of the pulse and the footprints' turn
// come from the game data (PathColor, PathPulseColors, RepeatPathPulse, PathPulseRepeatInterval,
// PathAdjustment). A scene component of the game scene; nothing in the game asks for a trail yet.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/path/FootprintEffect.h"

namespace Engine {
class TileGrid;
}
namespace Pebblefen::Data {
class GameData;
}

namespace Pebblefen::World {

class FoxController;

class PathRenderer : public Engine::Component {
public:
    static constexpr float SnapDistance = 20;  // how far from the walkable cells a destination may lie
    Engine::Vec2 scaleUp{1.2f, 1.2f};          // the footprint under the pulse

    // Without the fox or the footprints (a scene shown in part) it stays idle.
    void Construct(Di::Optional<Data::GameData> gameData, Di::Optional<FoxController> foxController,
                   Di::Optional<FootprintEffect::Pool> footprintPool);

    void DrawPathTo(Engine::Vec2 destination);
    void Clear();
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsSet() const { return isSet_; }
    Engine::Vec2 Destination() const { return destination_; }
    const std::vector<Engine::Vec2>& GridPath() const { return gridPath_; }
    const std::vector<std::shared_ptr<FootprintEffect>>& Footprints() const { return footprints_; }

private:
    Engine::TileGrid* MainGrid();
    void BuildRoute();
    void ReturnFootprints();
    void LayFootprints();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<FoxController> fox_;
    std::shared_ptr<FootprintEffect::Pool> pool_;
    Engine::Ref<Engine::TileGrid> mainGrid_;
    Engine::Vec2 destination_;
    bool isSet_ = false;
    bool hasDestination_ = false;
    std::vector<Engine::Vec2> corners_, gridPath_;
    std::vector<std::shared_ptr<FootprintEffect>> footprints_;
    std::vector<Engine::Color> pulseColors_;
};

}  // namespace Pebblefen::World
