#pragma once
// The adventure the player is on, as island travel sees it: the travel list offers the islands
// of its island steps. The adventure tracker serves it.
namespace Pebblefen::Data {
struct AdventureData;
}

namespace Pebblefen::World {

class IActiveAdventure {
public:
    virtual ~IActiveAdventure() = default;
    // The running adventure, or null when there is none.
    virtual const Data::AdventureData* ActiveAdventure() const = 0;
};

}  // namespace Pebblefen::World
