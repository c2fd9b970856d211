#pragma once
// Announces which stored items active tasks need (the storage button's check mark and the
// "needed" badges of the storage window): every stored item an active task card asks for, in
// storage order, duplicates kept; an empty list once none is needed any more. Recounted when a
// tile goes into or out of storage and when the tasks' needs change; not when the game starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/MergeGridData.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "producers/storage/IStorageTaskNeeds.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class MergeStorageRequirementMonitor final : public Di::IInitializable, public Di::IDisposable {
public:
    // Copies of the stored entries that are needed, as they stood when announced.
    struct ItemsNeededSignal {
        std::vector<Data::MergeTileData> NeededItems;
    };

    using Deps =
        Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::MergeGridState>, Di::Optional<IStorageTaskNeeds>>;

    MergeStorageRequirementMonitor(std::shared_ptr<Di::SignalBus> signalBus,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                                   Di::Optional<IStorageTaskNeeds> taskNeeds = {});
    ~MergeStorageRequirementMonitor() override;

    void Initialize() override;
    void Dispose() override;

    std::vector<Data::MergeTileData> NeededItems() const;

private:
    void Announce();

    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState_;
    std::shared_ptr<IStorageTaskNeeds> taskNeeds_;
    Di::Subscription onAdd_, onRemove_;
    IStorageTaskNeeds::ListenerId needsListener_ = 0;
};

}  // namespace Pebblefen::Producers
