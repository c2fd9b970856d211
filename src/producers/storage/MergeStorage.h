#pragma once
// Item storage off the main board, over the board record's MergeInventoryState. Two
// compartments: item slots (`Contents`, oldest first, limited by the slots the player bought)
// and producer slots (`DeprecatedProducers`): a producer at the top level of a chain whose
// storage slot is open for the player's level is stored there as a retired producer, keeping
// its producer state, and counts for nothing while stored.
//
// The record is read at every call and every change is written at once (force-save). Callers
// check capacity before Add (the board's storage command). Each item that goes in or comes out
// is told on the bus (ItemStoredSignal, ItemTakenSignal; the storage monitors, the storage
// window, the retirement and the storage analytics hear them). Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "data/MergeGridData.h"
#include "data/TileData.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "producers/storage/IMergeResources.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
class MergeGridState;
class MergeInventoryState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class MergeStorage final {
public:
    using ProducerMap = IMergeResources::ProducerMap;
    using ProducerLevels = std::set<std::pair<Data::TileType, int>>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::MergeGridState>,
                          Framework::Data::ISaveManager<Data::PlayerState>, Data::IDataLoader, Di::SignalBus>;

    // A tile went into storage: into the item slots, or as a retired producer (IsRetirement);
    // a retirement the game did by itself sets IsAutomatic.
    struct ItemStoredSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool IsRetirement = false;
        bool IsAutomatic = false;
    };
    // A tile came out of storage onto the board, from the item slots or a producer slot.
    struct ItemTakenSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool IsProducerSlot = false;
    };

    MergeStorage(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                 std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                 std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Di::SignalBus> signals);

    // Stored items of exactly that type and level (retired producers not counted).
    int Count(Data::TileType type, int level) const;
    // Throws std::out_of_range for an index outside the item slots.
    const Data::MergeTileData& Get(int index) const;
    // Stores {type, level, producer state}: as a retired producer when WouldRetire, else into the
    // item slots, and tells it (IsAutomatic as given). True when it was retired.
    bool Add(Data::TileType type, int level, std::optional<Data::ProducerState> producerState,
             bool isAutomatic = false);
    // A retirement has written the type's producers into their producer slot itself (at their top
    // level): tells it, as an automatic retirement.
    void RecordRetirement(Data::TileType type, int topLevel);

    // The type's top level is at `level` and its producer slot is open.
    bool WouldRetire(Data::TileType type, int level) const;
    // The type's top level carries a storage unlock level that the player's shown level
    // (XpLevel + 1) has reached.
    bool IsProducerSlotUnlocked(Data::TileType type) const;
    bool IsRetired(Data::TileType type) const;

    // Takes the first retired producer of the type out; none (and no write) when there is none.
    std::optional<Data::MergeTileData> RemoveProducer(Data::TileType type);
    // Throws std::out_of_range for an index outside the item slots.
    void RemoveAt(int index);
    // RemoveAt and RemoveProducer without the write: for a caller that changes the board in the
    // same record and then saves both at once (a take-out must never be saved without its tile).
    Data::MergeTileData TakeAt(int index);
    std::optional<Data::MergeTileData> TakeProducer(Data::TileType type);
    // The caller has placed and saved what TakeAt (or, with fromProducerSlot, TakeProducer) gave:
    // tells that it came out. A take the caller put back is never told.
    void CommitTake(const Data::MergeTileData& taken, bool fromProducerSlot);
    // Removes up to `quantity` of the oldest items of that type and level; how many it removed.
    int Remove(Data::TileType type, int level, int quantity);
    // Every stored item of the type, any level.
    void DeleteAll(Data::TileType type);
    void DeleteAll(const std::vector<Data::TileType>& types);

    // The stored producer levels (and the producers along their chains) that make `producedTile`.
    ProducerLevels GetProducers(Data::TileType producedTile, int level) const;
    // Everything the stored producers make, skipping levels retired by the player's level (each
    // logged "Stored deprecated producer: {type}"); the stored producers' own types are not in it.
    std::set<Data::TileType> AvailableResources() const;
    // The best stored producer level per type, skipping levels retired by the player's level.
    ProducerMap AvailableProducers() const;
    // The best stored producer level per type, skipping levels locked into storage.
    ProducerMap NonStorageLockedProducers() const;

private:
    Data::MergeInventoryState& Storage() const;
    int XpLevel() const;
    // The definition of a stored entry; null for a type or level the configuration lacks.
    const Data::TileData* Definition(const Data::MergeTileData& entry) const;
    template <class Skip>
    ProducerMap BestProducers(Skip skip) const;
    void Save();

    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Producers
