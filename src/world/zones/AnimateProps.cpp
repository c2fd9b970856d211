/*
 * Hides props on a tilemap and later brings them back, all at once or one by one behind a growing
 * sprite copy. Reset lifts the tiles into two parallel lists, one of tiles and one of sprite
 * addresses; Restore and Animate read them without emptying them. Start fills the lists, so it has
 * to run before Animate; a Restore that comes earlier is only remembered and carried out there.
 */
#include "world/zones/AnimateProps.h"

#include <algorithm>
#include <functional>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"
#include "world/zones/GridVolume.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(AnimateProps, "AnimateProps",
                        .Field("TargetTilemap", &AnimateProps::TargetTilemap)
                            .Field("TileParticle", &AnimateProps::TileParticle)
                            .Field("AnimateHeight", &AnimateProps::AnimateHeight)
                            .Field("AnimateTime", &AnimateProps::AnimateTime)
                            .Field("AnimateDelayBetween", &AnimateProps::AnimateDelayBetween));

void AnimateProps::Construct(std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Async::Scheduler> scheduler) {
    tweener_ = std::move(tweener);
    scheduler_ = std::move(scheduler);
}

void AnimateProps::Start() {
    started_ = true;
    Reset();
    // A task completed before the load restored its props before they were first hidden.
    if (restoreAtStart_) Restore();
}

// Call this only while the props stand on the map. A second run over hidden cells would replace
// the saved tiles with empty ones, which Restore and Animate skip.
void AnimateProps::Reset() {
    savedTiles_.clear();
    savedSprites_.clear();
    auto* map = TargetTilemap.Get();
    auto* volume = Owner() ? Owner()->GetComponent<GridVolume>() : nullptr;
    if (!map || !volume) return;
    volume->Seed();
    const Engine::TileGrid* grid = map->Grid();
    for (const auto& p : volume->Positions) {
        const Vec3 w = volume->WorldPoint(p);
        // Without a grid, cells are one unit wide. The floor matters below zero: -0.5 belongs to
        // cell -1, while a plain cast would give 0.
        const Engine::Cell cell =
            grid ? grid->WorldToCell({w.x, w.y})
                 : Engine::Cell{static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y))};
        // Several volume points can fall into one cell. The first has already emptied it, so a
        // second entry would hold no prop.
        if (std::any_of(savedTiles_.begin(), savedTiles_.end(), [cell](const auto& s) { return s.first == cell; }))
            continue;
        // Tile, transform and sprite are read before SetTile clears the cell. Both lists grow
        // together, so an index means the same cell in each.
        savedTiles_.push_back({cell, {map->GetTile(cell), map->GetTransformMatrix(cell)}});
        savedSprites_.push_back({cell, map->GetSpriteAddress(cell)});
        map->SetTile(cell, "");
    }
}

void AnimateProps::PutBack(Engine::Cell cell, const SavedTile& saved) {
    auto* map = TargetTilemap.Get();
    if (!map) return;
    map->SetTile(cell, saved.tile);
    map->SetTransformMatrix(cell, saved.transform);
}

void AnimateProps::Restore() {
    if (!started_) {
        restoreAtStart_ = true;
        return;
    }
    for (const auto& [cell, saved] : savedTiles_)
        if (!saved.tile.empty()) PutBack(cell, saved);
}

// The task ends one delay after the last copy starts, not when the last tile lands. With the
// default times, three props start at 0, 0.15 and 0.30 s; the task ends at about 0.45 s and the
// last tile returns at about 0.90 s.
Async::Task<void> AnimateProps::Animate() {
    Engine::Tilemap* map = TargetTilemap.Get();
    if (!map || !tweener_ || !scheduler_) {
        Restore();
        co_return;
    }
    Engine::Ref<AnimateProps> self = SelfRef<AnimateProps>();
    // The loop walks its own copies because a Reset during a wait would clear the members.
    const auto saved = savedTiles_;
    const auto sprites = savedSprites_;
    auto scheduler = scheduler_;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        // The props or their tilemap may have gone with the island during the last wait.
        map = TargetTilemap.Get();
        if (!self || !map) co_return;
        const Engine::Cell cell = saved[i].first;
        const SavedTile tile = saved[i].second;
        // An empty cell is passed over without a delay, so gaps in the volume do not hold up the
        // next prop.
        if (tile.tile.empty()) continue;
        const Engine::TileGrid* grid = map->Grid();
        const Engine::Vec2 cellSize = grid ? grid->cellSize : Engine::Vec2{1, 1};
        const Engine::Vec2 centre =
            grid ? grid->GetCellCenterWorld(cell)
                 : Engine::Vec2{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
        // The copy grows in above the cell, then the tile takes its place.
        auto particle = Engine::GameObject::Create("TileParticle");
        particle->SetParent(Owner());
        auto& renderer = particle->AddComponent<Engine::SpriteRenderer>();
        if (auto* t = TileParticle.Get())
            if (auto* r = t->GetComponent<Engine::SpriteRenderer>()) {
                renderer.sortingLayerName = r->sortingLayerName;
                renderer.sortingOrder = r->sortingOrder;
            }
        renderer.sprite = sprites[i].second;
        renderer.size = cellSize;
        // With no grid, no tile offset and the default height, cell (2, 3) has its centre at (2.5,
        // 3.5) and its copy at (2.5, 4). The copy stays there, as only its scale is tweened.
        const Engine::Vec2 at = centre + Engine::Vec2{0, AnimateHeight} + tile.transform.offset * cellSize;
        Engine::SetWorldPosition(*particle, at);
        particle->GetTransform().localScale = {0, 0};
        std::weak_ptr<Engine::GameObject> weak = particle;
        // Growing to the tile's own scale makes the copy end at the size the tile has when it
        // returns.
        tweener_->ScaleLocal(*particle, tile.transform.scale, AnimateTime)
            .SetEase(Engine::Ease::OutElastic)
            .OnComplete([self, weak, cell, tile] {
                auto* props = self.Get();
                if (!props) return;  // the copy went with its parent
                if (auto p = weak.lock()) props->GetRuntime().Destroy(*p);
                props->PutBack(cell, tile);
            });
        co_await scheduler->Delay(AnimateDelayBetween);
    }
}

}  // namespace Pebblefen::World
