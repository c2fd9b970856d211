#pragma once
// Points the player to where an item can be made: the first crafting building with a recipe for
// it (its crafting window on this island, the travel point on another), else the nearest world
// spawner with supply that makes it or makes a kit that makes it, else the "Not Found!" message.
// Nothing fires FocusProducerSignal yet; any feature that wants to send the player to a producer
// can.
#include <memory>
#include <vector>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen {
class DataLoader;
class GameData;
struct ProducerData;
}  // namespace Pebblefen
namespace Pebblefen::Data {
class PlayerState;
}

namespace Pebblefen::Producers {

class IForageSpawner;
class IProducerFocusWorld;

class FocusProducerCommand {
public:
    static constexpr const char* NotFoundTitle = "Not Found!";
    static constexpr const char* NotFoundMessage =
        "This producer is not available on this island please look in your backpack or go to another island";
    struct FocusProducerSignal {
        TileType type = TileType::None;
    };

    using Deps = Di::Deps<Di::SignalBus, GameData, DataLoader, Tesk::Core::Save::ISaveManager<Data::PlayerState>,
                          Di::Optional<IProducerFocusWorld>>;
    FocusProducerCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<GameData> gameData,
                         std::shared_ptr<DataLoader> data,
                         std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player,
                         Di::Optional<IProducerFocusWorld> world = {});

    void FindAndFocus(TileType type);
    // The world's spawners with supply that make the type, nearest the avatar first.
    std::vector<IForageSpawner*> SpawnersMaking(TileType type) const;
    // Whether the definition makes the type, or makes a kit whose producer makes it.
    bool Makes(const ProducerData& producer, TileType type) const;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<GameData> gameData_;
    std::shared_ptr<DataLoader> data_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<IProducerFocusWorld> world_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Producers
