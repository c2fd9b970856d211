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
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class DataLoader;
class GameData;
struct ProducerData;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class IForageSpawner;
class IProducerFocusWorld;

class FocusProducerCommand {
public:
    static constexpr const char* NotFoundTitle = "Not Found!";
    static constexpr const char* NotFoundMessage =
        "This producer is not available on this island please look in your backpack or go to another island";
    struct FocusProducerSignal {
        Data::TileType type = Data::TileType::None;
    };

    using Deps = Di::Deps<Di::SignalBus, Data::GameData, Data::DataLoader,
                          Framework::Data::ISaveManager<Data::PlayerState>, Di::Optional<IProducerFocusWorld>>;
    FocusProducerCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                         std::shared_ptr<Data::DataLoader> data,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                         Di::Optional<IProducerFocusWorld> world = {});

    void FindAndFocus(Data::TileType type);
    // The world's spawners with supply that make the type, nearest the avatar first.
    std::vector<IForageSpawner*> SpawnersMaking(Data::TileType type) const;
    // Whether the definition makes the type, or makes a kit whose producer makes it.
    bool Makes(const Data::ProducerData& producer, Data::TileType type) const;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<IProducerFocusWorld> world_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Producers
