#pragma once
// Opens the right explanation for an item tapped anywhere (reward rows, offers, a box's
// contents), the first matching rule winning:
//   a card pack                   what the pack can hold (box contents, card odds)
//   a magic crate                 what this seeded crate holds now (box contents)
//   a random reward box           its outcomes with their ranges (random-rewards window)
//   another producer or crate     what it yields (box contents); a choice crate never
//   everything else               its merge chain at the tapped level
#include <memory>

#include "data/TileConfigData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "rewards/ITileClickHandler.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IShards;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Producers {

class IMergeResources;
class RandomRewardBoxHandler;

class TileClickHandler final : public Rewards::ITileClickHandler {
public:
    using Interfaces = Di::Interfaces<Rewards::ITileClickHandler>;
    using Deps = Di::Deps<Data::IDataLoader, Di::Optional<Core::ILocalizedTextProvider>, Di::SignalBus,
                          RandomRewardBoxHandler, Di::Optional<Rewards::IShards>, IMergeResources>;
    TileClickHandler(std::shared_ptr<Data::IDataLoader> dataLoader, Di::Optional<Core::ILocalizedTextProvider> texts,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<RandomRewardBoxHandler> boxHandler,
                     Di::Optional<Rewards::IShards> shards, std::shared_ptr<IMergeResources> mergeResources);

    void Click(Data::TileType type, int level, int seed) override;
    void CardPackHandler(Data::TileType type, int level, const Data::CardPackData& pack);
    void MagicCrateHandler(Data::TileType type, int level, int seed);
    void ShowBoxContents(Data::TileType type, int level);

private:
    std::string Text(const std::string& key) const;
    void ShowMergeChain(Data::TileType type, int level);

    std::shared_ptr<Data::IDataLoader> dataLoader_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<RandomRewardBoxHandler> boxHandler_;
    Di::Optional<Rewards::IShards> shards_;
    std::shared_ptr<IMergeResources> mergeResources_;
};

}  // namespace Pebblefen::Producers
