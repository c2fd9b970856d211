#pragma once
// Props that pop into the island when their task completes: the cells of the GridVolume on the
// same object are taken off TargetTilemap when the island starts (the props hidden), Animate grows
// each prop from nothing with an elastic bounce, dropping from AnimateHeight, one after another,
// and puts the tile back when it lands; Restore puts them all back at once (a task completed
// before the load).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tilemap.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Tweener;
}

namespace Pebblefen::World {

class AnimateProps : public Engine::Component {
public:
    Engine::Ref<Engine::Tilemap> TargetTilemap;
    // The prop's flying copy: an object with a sprite renderer (its sorting is copied).
    Engine::Ref<Engine::GameObject> TileParticle;
    float AnimateHeight = 0.5f;
    float AnimateTime = 0.6f;
    float AnimateDelayBetween = 0.15f;

    struct SavedTile {
        std::string tile;
        Engine::TileTransform transform;
    };

    void Construct(std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Async::Scheduler> scheduler);
    void Start() override;

    Async::Task<void> Animate();
    void Restore();
    void Reset();

    const std::vector<std::pair<Engine::Cell, SavedTile>>& SavedTiles() const { return savedTiles_; }
    const std::vector<std::pair<Engine::Cell, std::string>>& SavedSprites() const { return savedSprites_; }

private:
    void PutBack(Engine::Cell cell, const SavedTile& saved);

    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::vector<std::pair<Engine::Cell, SavedTile>> savedTiles_;      // in the volume's order
    std::vector<std::pair<Engine::Cell, std::string>> savedSprites_;  // sprite addresses
    bool started_ = false;
    bool restoreAtStart_ = false;
};

}  // namespace Pebblefen::World
