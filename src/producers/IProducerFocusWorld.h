#pragma once
// What the producer finder needs of the island world: whether a crafting building stands on this
// island, the world's forage spawners with their supply and place, the avatar's place, and the
// ways to point the player somewhere (the camera on a spawner, the travel point, a building's
// crafting window). The island world implements it; without one the finder can only say that
// nothing was found.
#include <vector>

#include "data/BuildingId.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Data {
struct ProducerData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

// One forage spawner of the loaded world (active, under an active interaction point).
class IForageSpawner {
public:
    virtual ~IForageSpawner() = default;
    virtual const Data::ProducerData& Definition() const = 0;
    virtual int Supply() const = 0;
    virtual Engine::Vec2 Position() const = 0;
};

class IProducerFocusWorld {
public:
    virtual ~IProducerFocusWorld() = default;
    virtual bool IsBuildingOnIsland(Data::BuildingId building) const = 0;
    virtual std::vector<IForageSpawner*> Spawners() = 0;
    virtual Engine::Vec2 AvatarPosition() const = 0;
    // Task focus on the spawner's interaction point.
    virtual void Focus(IForageSpawner& spawner) = 0;
    // Task focus on the object tagged "TravelPoint"; false when it or its interaction point is
    // missing.
    virtual bool FocusTravelPoint() = 0;
    virtual void ShowCraftingView(Data::BuildingId building) = 0;
    virtual void CloseAllViews() = 0;
};

}  // namespace Pebblefen::Producers
