#pragma once
// Reports every manual change of item storage to analytics ("StorageMove"): additions (not the
// automatic ones) as "Add" or, for a retired producer, "AddProducerSlot"; removals as "Remove"
// or "RemoveProducerSlot"; with the storage's count and free slots as they are when it happens.
#include <memory>
#include <vector>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class StorageEventSender final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps =
        Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::MergeGridState>, Core::ISendAnalyticsCommand>;
    StorageEventSender(std::shared_ptr<Di::SignalBus> signals,
                       std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                       std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    void Initialize() override;
    void Dispose() override;

private:
    void Report(Data::TileType type, int level, const char* reason);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Board
