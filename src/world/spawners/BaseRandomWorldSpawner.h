#pragma once
// The island's random spawner of small living things (the butterflies, the seed pods): the cells
// of its tilemap whose tile name contains TileMapPropName are the spots. Once a main camera
// exists it finds the spots, then every five seconds of game time it looks which spots lie off
// camera and, when SpawnIntervalSeconds have passed since the last spawn and fewer than
// MaxSpawns items live, places one item per interval passed (at most up to MaxSpawns) on spots
// seen off camera. A spot counts as off camera only when it is outside the view on both axes.
//
//   - {type: ButterflySpawner, TileMap: ButterflySpots, TileMapPropName: ButterflySpot,
//      MaxSpawns: 2, SpawnIntervalSeconds: 60}
//
// Living items claim their cells (a list that may hold one cell twice) and release them as they
// go; a pick takes index floor(random × (count − 1)), so the last spot of a list is picked only on
// a random value of exactly 1 (one spot is always picked).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ITimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TileGrid.h"

namespace Engine {
class Camera;
class IRandomSource;
class Tilemap;
}  // namespace Engine

namespace Pebblefen::World {

class BaseSpawnedItem;

class BaseRandomWorldSpawner : public Engine::Component {
public:
    static constexpr double CheckSeconds = 5;

    // ---- Scene values ----
    Engine::Ref<Engine::Tilemap> TileMap;
    int MaxSpawns = 1;
    std::string TileMapPropName;
    int SpawnIntervalSeconds = 300;

    void Start() override;
    void Update() override;

    // The pick of a list of `count` entries for a random value in [0, 1].
    static int PickIndex(float random, int count);
    // A viewport point is off camera only when it is outside [0, 1] on both axes.
    static bool OutsideViewport(Engine::Vec2 viewport);

    // The spots (tile names containing TileMapPropName), z, y, then x ascending.
    void FindSpawnPositions();
    // The five-second check; the camera is the one found at start (or handed in by tests).
    void CheckRespawn();
    void SpawnOffscreen();
    void Despawn(BaseSpawnedItem& item);
    void ClaimPoint(Engine::Cell cell) { reserved_.push_back(cell); }
    void ReleasePoint(Engine::Cell cell);
    Engine::Vec2 GridToWorld(Engine::Cell cell) const;
    Engine::Cell WorldToGrid(Engine::Vec2 world) const;

    const std::vector<Engine::Cell>& SpawnPositions() const { return spawnPositions_; }
    const std::vector<Engine::Cell>& Reserved() const { return reserved_; }
    const std::vector<Engine::Cell>& PositionsAvailable() const { return positionsAvailable_; }
    bool HasSpawned() const { return lastSpawn_.has_value(); }
    // Tests and the start: the camera the checks look through.
    void SetCamera(Engine::Camera* camera);

protected:
    void ConstructSpawner(std::shared_ptr<Framework::Core::ITimeProvider> time,
                          std::shared_ptr<Engine::IRandomSource> random);
    // The subclass's factory: a new item at that cell and world point.
    virtual std::shared_ptr<BaseSpawnedItem> SpawnedItemFactory(Engine::Cell cell, Engine::Vec2 world) = 0;
    float RandomValue() const;

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::vector<Engine::Cell> spawnPositions_;
    std::vector<Engine::Cell> reserved_;
    std::vector<Engine::Cell> positionsAvailable_;

private:
    // The spots' world centres, worked out once with the spots (the map does not move).
    std::vector<Engine::Vec2> spawnWorld_;

    std::optional<Engine::UtcTime> lastSpawn_;  // none: the smallest time, so the first check fills up
    Engine::Ref<Engine::Camera> camera_;
    bool started_ = false, running_ = false;
    double sinceCheck_ = 0;
};

}  // namespace Pebblefen::World
