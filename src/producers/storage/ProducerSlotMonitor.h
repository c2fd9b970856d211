#pragma once
// Counts the free producer slots of storage and announces the count (the storage button's and
// the producer tab's notification dot): slots open for the player's level minus the producer
// types already retired into storage. The count may be negative after the definitions changed;
// the dot shows only above 0. Recounted when the game starts, when the player's level changes,
// when a tile goes into or out of storage and when the storage window asks.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class ProducerSlotMonitor final : public Di::IInitializable, public Di::IDisposable {
public:
    struct AvailableProducerSlots {
        int Count = 0;
    };

    using Deps = Di::Deps<Di::SignalBus, Data::IDataLoader, Framework::Data::ISaveManager<Data::PlayerState>,
                          Framework::Data::ISaveManager<Data::MergeGridState>>;

    ProducerSlotMonitor(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Data::IDataLoader> dataLoader,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState);

    void Initialize() override;
    void Dispose() override;

    // Open producer slots minus retired producer types.
    int AvailableSlots() const;

private:
    void Announce();

    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState_;
    Di::Subscription onXp_, onAdd_, onRemove_, onRefresh_;
};

}  // namespace Pebblefen::Producers
