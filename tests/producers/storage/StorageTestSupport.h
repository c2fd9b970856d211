/*
 * Builds a real storage and its resource counts over records that live in memory, so that tests
 * set up state by writing the records and read results back from them. The setup helpers change a
 * record without firing a signal; a test that wants listeners to react fires the signal itself or
 * goes through the storage. The storage, the resource counts and the test share the same record,
 * board and pack objects, so a change made by one is seen by the others.
 */
#pragma once
// Storage over records held in memory: the board record (with its storage) and the player
// record, the board's counts as the test sets them, and the writes asked of each record.
#include <map>
#include <memory>
#include <set>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "platform/di/SignalBus.h"
#include "producers/ProducerTestPack.h"
#include "producers/storage/IMergeGridCounts.h"
#include "producers/storage/MergeResources.h"
#include "producers/storage/MergeStorage.h"

namespace StorageTest {

using namespace ProducerTest;
using Pebblefen::Data::MergeGridState;
using Pebblefen::Data::PlayerState;

template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// The board's counts, as the test says.
class BoardCounts final : public Pebblefen::Producers::IMergeGridCounts {
public:
    // Hands out a copy, so a caller's result does not change when the test later edits the public
    // sets and maps below.
    std::set<Pebblefen::Data::TileType> AvailableResources() const override { return resources; }
    ProducerMap AvailableProducers() const override { return producers; }
    ProducerMap NonStorageLockedProducers() const override { return unlockedProducers; }

    std::set<Pebblefen::Data::TileType> resources;
    ProducerMap producers;
    ProducerMap unlockedProducers;
};

// The order of the data members matters: the storage's initializer uses the records, the pack and
// the bus, and the resources' initializer uses the board and the storage, so each must be declared
// after what it takes.
struct StorageWorld {
    Pebblefen::Data::MergeInventoryState& Stored() { return grid->record.MergeInventoryState; }
    // Appends without looking at the number of open slots, so a test has to keep the two in step
    // itself.
    void Store(Pebblefen::Data::TileType type, int level, int seed = 0) {
        Pebblefen::Data::MergeTileData entry;
        entry.Type = type;
        entry.Level = level;
        entry.Seed = seed;
        Stored().Contents.push_back(entry);
    }
    // Retired producers are kept in a list apart from the stored items. The same type can be added
    // more than once, one entry for each copy.
    void Retire(Pebblefen::Data::TileType type, int level) {
        Pebblefen::Data::MergeTileData entry;
        entry.Type = type;
        entry.Level = level;
        Stored().DeprecatedProducers.push_back(entry);
    }
    // Takes the level as the record holds it, one below the level shown: 3 stands for shown level
    // 4.
    void SetXpLevel(int level) { player->record.XpLevel = level; }

    std::shared_ptr<PackData> data = std::make_shared<PackData>();
    std::shared_ptr<Record<MergeGridState>> grid = std::make_shared<Record<MergeGridState>>();
    std::shared_ptr<Record<PlayerState>> player = std::make_shared<Record<PlayerState>>();
    std::shared_ptr<BoardCounts> board = std::make_shared<BoardCounts>();
    // The bus the storage tells its moves on (nobody need hear them).
    static std::shared_ptr<Di::SignalBus> StorageBus() {
        // A fresh bus for each world, with both signals declared before the storage is built on
        // it.
        auto bus = std::make_shared<Di::SignalBus>("Storage");
        bus->DeclareSignal<Pebblefen::Producers::MergeStorage::ItemStoredSignal>().OptionalSubscriber();
        bus->DeclareSignal<Pebblefen::Producers::MergeStorage::ItemTakenSignal>().OptionalSubscriber();
        return bus;
    }
    std::shared_ptr<Di::SignalBus> signals = StorageBus();
    std::shared_ptr<Pebblefen::Producers::MergeStorage> storage =
        std::make_shared<Pebblefen::Producers::MergeStorage>(grid, player, data, signals);
    std::shared_ptr<Pebblefen::Producers::MergeResources> resources =
        std::make_shared<Pebblefen::Producers::MergeResources>(board, storage, data);
};

// Repeated types collapse into one, and the order given does not matter.
inline std::set<Pebblefen::Data::TileType> Types(std::initializer_list<Pebblefen::Data::TileType> types) {
    return types;
}

}  // namespace StorageTest
