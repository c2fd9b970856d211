#pragma once
// What the player can obtain now, the board's counts and storage together. Consumable chains
// never count as resources; a producer type's best level is the higher of the board's and the
// storage's (the board's on a tie).
#include <memory>
#include <set>

#include "platform/di/Deps.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class IMergeGridCounts;
class MergeStorage;

class MergeResources final : public IMergeResources {
public:
    using Interfaces = Di::Interfaces<IMergeResources>;
    using Deps = Di::Deps<IMergeGridCounts, MergeStorage, Data::IDataLoader>;

    MergeResources(std::shared_ptr<IMergeGridCounts> mergeGridCountCache, std::shared_ptr<MergeStorage> mergeStorage,
                   std::shared_ptr<Data::IDataLoader> dataLoader);

    std::set<Data::TileType> GetAvailableResources() override;
    ProducerMap GetAvailableProducers() override;
    ProducerMap GetNonStorageLockedProducers();

private:
    std::shared_ptr<IMergeGridCounts> mergeGridCountCache_;
    std::shared_ptr<MergeStorage> mergeStorage_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
};

}  // namespace Pebblefen::Producers
