#pragma once
// A small living thing an island spawner puts on a cell (a butterfly, a seed pod, an item
// cache). Its factory makes it from its template with the cell and the cell's world centre; it
// keeps both as its destination and stands there.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

class BaseSpawnedItem : public Engine::Component {
public:
    Engine::Vec2 DestinationWorld() const { return destinationWorld_; }
    Engine::Cell DestinationGrid() const { return destinationGrid_; }

    // The factory's arguments, before any hook of the copy runs.
    void OnSpawned(Engine::Cell cell, Engine::Vec2 world) {
        destinationGrid_ = cell;
        destinationWorld_ = world;
        if (auto* owner = Owner()) Engine::SetWorldPosition(*owner, world);
    }

protected:
    Engine::Vec2 destinationWorld_;
    Engine::Cell destinationGrid_;
};

}  // namespace Pebblefen::World
