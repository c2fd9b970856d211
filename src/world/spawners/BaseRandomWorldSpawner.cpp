/*
 * Finds the marked cells of a tilemap and fills them with items placed out of the camera's sight.
 * Update waits for a camera, reads the spots once and then runs CheckRespawn on a game-time beat.
 * CheckRespawn lists the spots out of view and calls SpawnOffscreen, which asks the subclass for
 * an item and claims its cell. The claim list doubles as the count of living items, so claims and
 * releases decide how many more may come.
 */
#include "world/spawners/BaseRandomWorldSpawner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/WorldTransform.h"
#include "world/spawners/BaseSpawnedItem.h"

namespace Pebblefen::World {

void BaseRandomWorldSpawner::ConstructSpawner(std::shared_ptr<Framework::Core::ITimeProvider> time,
                                              std::shared_ptr<Engine::IRandomSource> random) {
    time_ = std::move(time);
    random_ = std::move(random);
}

int BaseRandomWorldSpawner::PickIndex(float random, int count) {
    // An empty list also gives 0, so callers must rule it out before indexing. With 4 entries,
    // 0.99 gives 2.97 and so index 2.
    if (count <= 1) return 0;
    const int index = static_cast<int>(std::clamp(random, 0.0f, 1.0f) * static_cast<float>(count - 1));
    return std::clamp(index, 0, count - 1);
}

bool BaseRandomWorldSpawner::OutsideViewport(Engine::Vec2 v) { return (v.x < 0 || v.x > 1) && (v.y < 0 || v.y > 1); }

// Without a random source the value is 0, which makes PickIndex take the first entry.
float BaseRandomWorldSpawner::RandomValue() const { return random_ ? random_->RangeInclusive(0, 1) : 0.0f; }

void BaseRandomWorldSpawner::SetCamera(Engine::Camera* camera) {
    camera_ = camera ? camera->SelfRef<Engine::Camera>() : Engine::Ref<Engine::Camera>();
}

void BaseRandomWorldSpawner::Start() { started_ = true; }

void BaseRandomWorldSpawner::Update() {
    if (!started_) return;
    if (!running_) {
        // The camera may come a few frames after the island: wait for it, then read the spots.
        if (!camera_)
            if (auto* camera = Engine::Camera::Main(GetRuntime().Scenes())) SetCamera(camera);
        if (!camera_) return;
        // From here on the camera is not looked up again: if it goes away, CheckRespawn finds no
        // spot out of view and places nothing.
        running_ = true;
        if (!TileMap) {
            started_ = false;  // no spots: nothing ever lives here
            return;
        }
        FindSpawnPositions();
        sinceCheck_ = 0;
        return;
    }
    sinceCheck_ += GetRuntime().GetTime().deltaTime;
    // A long frame catches up: 12 s gathered run two checks and leave 2 s for the next.
    while (sinceCheck_ >= CheckSeconds) {
        sinceCheck_ -= CheckSeconds;
        CheckRespawn();
    }
}

void BaseRandomWorldSpawner::FindSpawnPositions() {
    spawnPositions_.clear();
    spawnWorld_.clear();
    auto* map = TileMap.Get();
    if (!map) return;
    const auto [lo, hi] = map->CellBounds();
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::string tile = map->GetTile({x, y});
            if (!tile.empty() && tile.find(TileMapPropName) != std::string::npos) {
                // Both lists grow together, since CheckRespawn reads a spot's cell and its world
                // centre by the same index.
                spawnPositions_.push_back({x, y});
                spawnWorld_.push_back(GridToWorld({x, y}));
            }
        }
}

void BaseRandomWorldSpawner::CheckRespawn() {
    positionsAvailable_.clear();
    // The view once for all spots: a spot's viewport point is its offset from the camera's centre
    // over the world size the camera shows, from the lower-left corner.
    if (auto* camera = camera_.Get(); camera && camera->PixelSize().x > 0 && camera->PixelSize().y > 0) {
        const Engine::Vec2 centre = camera->Position();
        const float k = camera->PixelsPerUnit();
        const Engine::Vec2 size = camera->PixelSize();
        for (std::size_t i = 0; i < spawnPositions_.size(); ++i) {
            const Engine::Vec2 at = spawnWorld_[i];
            // At 100 pixels per unit on a 1000 pixel wide view, a spot 6 units right of the centre
            // gets x = 1.1; it is listed if its y is out of range too.
            const Engine::Vec2 viewport{(at.x - centre.x) * k / size.x + 0.5f, (at.y - centre.y) * k / size.y + 0.5f};
            if (OutsideViewport(viewport)) positionsAvailable_.push_back(spawnPositions_[i]);
        }
    }
    const int alive = static_cast<int>(reserved_.size());
    if (alive >= MaxSpawns || positionsAvailable_.empty() || !time_) return;
    // At least 1, because the elapsed time is divided by it below.
    const int interval = std::max(1, SpawnIntervalSeconds);
    int due = MaxSpawns - alive;
    if (lastSpawn_) {
        // The interval is measured on the time provider's clock, not on the game time that paces
        // the checks.
        const double elapsed = std::chrono::duration<double>(time_->Now() - *lastSpawn_).count();
        if (elapsed <= interval) return;
        // With 130 s elapsed, an interval of 60 and room for 4, two items are due. The minimum is
        // taken before the cast, so a very long absence cannot overflow the int.
        due = static_cast<int>(std::min<double>(std::floor(elapsed / interval), due));
    }
    for (int i = 0; i < due; ++i) SpawnOffscreen();
}

void BaseRandomWorldSpawner::SpawnOffscreen() {
    if (positionsAvailable_.empty()) return;
    const Engine::Cell cell =
        positionsAvailable_[PickIndex(RandomValue(), static_cast<int>(positionsAvailable_.size()))];
    SpawnedItemFactory(cell, GridToWorld(cell));
    ClaimPoint(cell);
    if (time_) lastSpawn_ = time_->Now();
}

void BaseRandomWorldSpawner::Despawn(BaseSpawnedItem& item) {
    ReleasePoint(item.DestinationGrid());
    if (auto* owner = item.Owner(); owner && !owner->IsDestroyed()) GetRuntime().Destroy(*owner);
}

void BaseRandomWorldSpawner::ReleasePoint(Engine::Cell cell) {
    // Erases one entry at most, so a second claim on the same cell stays; a cell without a claim
    // is ignored.
    auto it = std::find(reserved_.begin(), reserved_.end(), cell);
    if (it != reserved_.end()) reserved_.erase(it);
}

Engine::Vec2 BaseRandomWorldSpawner::GridToWorld(Engine::Cell cell) const {
    auto* map = TileMap.Get();
    if (map && map->Grid()) return map->Grid()->GetCellCenterWorld(cell);
    // Without a grid, cells count as one unit wide from the map's own position: cell (2, 3) of a
    // map at (10, 0) has its centre at (12.5, 3.5).
    const Engine::Vec2 at = map && map->Owner() ? Engine::WorldPositionOf(*map->Owner()) : Engine::Vec2{};
    return {at.x + static_cast<float>(cell.x) + 0.5f, at.y + static_cast<float>(cell.y) + 0.5f};
}

Engine::Cell BaseRandomWorldSpawner::WorldToGrid(Engine::Vec2 world) const {
    auto* map = TileMap.Get();
    if (map && map->Grid()) return map->Grid()->WorldToCell(world);
    const Engine::Vec2 at = map && map->Owner() ? Engine::WorldPositionOf(*map->Owner()) : Engine::Vec2{};
    // Floor rather than a plain cast, which would put -0.3 into cell 0 instead of cell -1.
    return {static_cast<int>(std::floor(world.x - at.x)), static_cast<int>(std::floor(world.y - at.y))};
}

}  // namespace Pebblefen::World
