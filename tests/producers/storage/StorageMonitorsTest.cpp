// The storage monitors: free producer slots and the stored items that tasks need, announced on
// their triggers and silent once disposed.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "framework/core/EventHandlers.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageRemoveRequest.h"
#include "producers/storage/StorageTestSupport.h"
#include "rewards/ExperienceTracker.h"
#include "support/QuietLog.h"

namespace {

using namespace StorageTest;
using Pebblefen::Producers::MergeStorage;
using Pebblefen::Producers::MergeStorageRequirementMonitor;
using Pebblefen::Producers::MergeStorageView;
using Pebblefen::Producers::ProducerSlotMonitor;
using XpUpdated = Pebblefen::Rewards::ExperienceTracker::XpUpdatedSignal;

// Stands in for the game's tasks as the monitor sees them. The test edits the set and raises the
// event separately, since a change to the set alone tells nobody anything.
class TaskNeeds final : public Pebblefen::Producers::IStorageTaskNeeds {
public:
    // The level arrives first, but the set's pairs hold the type first. A match needs both, so
    // Wood 1 in the set does not make Wood 2 needed.
    bool HasTask(int level, Pebblefen::Data::TileType type) override { return needed.contains({type, level}); }
    ListenerId AddOnNeedsChanged(std::function<void()> handler) override { return changed.Add(std::move(handler)); }
    void RemoveOnNeedsChanged(ListenerId id) override { changed.Remove(id); }

    std::set<std::pair<Pebblefen::Data::TileType, int>> needed;
    // Public so that a test can raise it as the tasks would, and count its handlers after Dispose.
    Pebblefen::Framework::Core::EventHandlers<> changed;
};

// Records what both monitors announce, in order of arrival, so that a test can check the number of
// announcements as well as the last value. The monitors are built by the tests themselves, after
// the records are set up as each case needs.
class StorageMonitors : public testing::Test {
protected:
    StorageMonitors() {
        TestSupport::SetLogQuiet(true);
        // The storage's stored and taken signals are not declared here because the world's bus
        // already carries them.
        bus->DeclareSignal<XpUpdated>().OptionalSubscriber();
        bus->DeclareSignal<MergeStorageView::RefreshProducersSignal>().OptionalSubscriber();
        bus->DeclareSignal<ProducerSlotMonitor::AvailableProducerSlots>();
        bus->DeclareSignal<MergeStorageRequirementMonitor::ItemsNeededSignal>();
        slotsHeard = bus->Subscribe<ProducerSlotMonitor::AvailableProducerSlots>(
            [this](const ProducerSlotMonitor::AvailableProducerSlots& s) { slots.push_back(s.Count); });
        neededHeard = bus->Subscribe<MergeStorageRequirementMonitor::ItemsNeededSignal>(
            [this](const MergeStorageRequirementMonitor::ItemsNeededSignal& s) { needed.push_back(s.NeededItems); });
    }
    // The quiet log is a global setting, so it is undone here and does not reach tests of other
    // fixtures.
    ~StorageMonitors() override { TestSupport::SetLogQuiet(false); }

    // Reduces each item to text such as "Wood 1", keeping order and duplicates. Seed and the other
    // fields take no part in the comparison.
    static std::vector<std::string> Names(const std::vector<Pebblefen::Data::MergeTileData>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(Pebblefen::Data::ToString(i.Type) + " " + std::to_string(i.Level));
        return out;
    }

    // Must stay above the bus, whose initializer reads the world's signals: members are
    // initialised in the order they are declared.
    StorageWorld world;
    // The storage's own bus, which declares its moves.
    std::shared_ptr<Di::SignalBus> bus = world.signals;
    std::vector<int> slots;
    std::vector<std::vector<Pebblefen::Data::MergeTileData>> needed;
    // Declared last, so they are destroyed before the vectors their handlers write to.
    Di::Subscription slotsHeard, neededHeard;
};

TEST_F(StorageMonitors, FreeProducerSlotsAreCountedAtStartAndOnEveryTrigger) {
    ProducerSlotMonitor monitor(bus, world.data, world.player, world.grid);
    // The record's level counts from zero, so 3 here is shown as 4 and just opens the slot.
    world.SetXpLevel(3);  // ProducerWood's slot opens at shown level 4
    monitor.Initialize();
    EXPECT_EQ(slots, std::vector<int>{1});

    // Retire only writes the record; the signal after it is what makes the monitor count again.
    // One open slot less one retired type gives 0.
    world.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    bus->Fire(MergeStorage::ItemStoredSignal{Pebblefen::Data::TileType::ProducerWood, 1, true, false});
    world.Retire(Pebblefen::Data::TileType::ProducerWood, 1);  // a second of the same type holds no second slot
    bus->Fire(MergeStorageView::RefreshProducersSignal{});
    world.Stored().DeprecatedProducers.clear();
    bus->Fire(MergeStorage::ItemTakenSignal{Pebblefen::Data::TileType::ProducerWood, 1, true});
    // The level is lowered in the record before the signal, because the recount reads the slot as
    // closed again: the last value goes from 1 to 0.
    world.SetXpLevel(0);
    bus->Fire(XpUpdated{0, 10, 0});
    EXPECT_EQ(slots, (std::vector<int>{1, 0, 0, 1, 0}));

    monitor.Dispose();
    bus->Fire(XpUpdated{});
    bus->Fire(MergeStorage::ItemStoredSignal{});
    EXPECT_EQ(slots.size(), 5u) << "disposed monitors hear nothing";
}

// The player starts below the unlock level, so no slot is open. Two different retired types then
// give 0 - 2 = -2: the count is announced as it is, not cut off at zero.
TEST_F(StorageMonitors, MoreRetiredTypesThanOpenSlotsCountBelowZero) {
    world.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    world.Retire(Pebblefen::Data::TileType::ProducerStone, 1);
    ProducerSlotMonitor monitor(bus, world.data, world.player, world.grid);
    monitor.Initialize();
    EXPECT_EQ(slots, std::vector<int>{-2});
}

TEST_F(StorageMonitors, StoredItemsThatTasksNeedAreAnnouncedInStorageOrder) {
    auto tasks = std::make_shared<TaskNeeds>();
    tasks->needed = {{Pebblefen::Data::TileType::Wood, 1}};
    MergeStorageRequirementMonitor monitor(bus, world.grid,
                                           Di::Optional<Pebblefen::Producers::IStorageTaskNeeds>(tasks));
    // Filled straight into the record, which fires nothing, so the first announcement comes from
    // the signal below and lists all that was stored before it.
    world.Store(Pebblefen::Data::TileType::Wood, 1);
    world.Store(Pebblefen::Data::TileType::Stone, 0);
    world.Store(Pebblefen::Data::TileType::Wood, 1);
    monitor.Initialize();
    EXPECT_TRUE(needed.empty()) << "nothing at start";

    bus->Fire(MergeStorage::ItemStoredSignal{Pebblefen::Data::TileType::Wood, 1, false, false});
    ASSERT_EQ(needed.size(), 1u);
    EXPECT_EQ(Names(needed[0]), (std::vector<std::string>{"Wood 1", "Wood 1"}));

    // Adding the need is silent until the event is raised. The result follows the storage, not the
    // set: Stone stands between the two Woods, and the repeated Wood 1 is listed twice.
    tasks->needed.insert({Pebblefen::Data::TileType::Stone, 0});
    tasks->changed.Raise("test");
    EXPECT_EQ(Names(needed.back()), (std::vector<std::string>{"Wood 1", "Stone 0", "Wood 1"}));

    world.Stored().Contents.clear();
    bus->Fire(MergeStorage::ItemTakenSignal{Pebblefen::Data::TileType::Wood, 1, false});
    EXPECT_TRUE(needed.back().empty()) << "an empty list once the last needed item left";

    monitor.Dispose();
    // The tasks outlive the monitor's use of them, so Dispose has to take its handler off their
    // event as well as stop listening to the bus.
    EXPECT_EQ(tasks->changed.Count(), 0u);
    bus->Fire(MergeStorage::ItemStoredSignal{});
    // The three are the stored signal, the changed needs and the taken signal; the one fired after
    // Dispose adds none.
    EXPECT_EQ(needed.size(), 3u);
}

TEST_F(StorageMonitors, AnItemTheStorageTakesInIsCountedAtOnce) {
    auto tasks = std::make_shared<TaskNeeds>();
    tasks->needed = {{Pebblefen::Data::TileType::Wood, 1}};
    MergeStorageRequirementMonitor monitor(bus, world.grid,
                                           Di::Optional<Pebblefen::Producers::IStorageTaskNeeds>(tasks));
    monitor.Initialize();
    EXPECT_TRUE(needed.empty());
    // Goes through the storage itself instead of a signal fired by hand, which works because the
    // storage and the monitor share one bus. The Stone nobody needs still brings an announcement,
    // with an empty list. The Wood is listed in the announcement for its own arrival, so it is in
    // the record before the monitor counts.
    world.storage->Add(Pebblefen::Data::TileType::Stone, 0, std::nullopt);
    world.storage->Add(Pebblefen::Data::TileType::Wood, 1, std::nullopt);
    ASSERT_EQ(needed.size(), 2u) << "one count for each item the storage took in";
    EXPECT_TRUE(needed[0].empty());
    EXPECT_EQ(Names(needed[1]), (std::vector<std::string>{"Wood 1"}));
    monitor.Dispose();
}

TEST_F(StorageMonitors, WithoutTasksNothingIsNeeded) {
    // The tasks are an optional dependency. Without them a trigger still announces, but the list
    // is empty whatever is stored.
    MergeStorageRequirementMonitor monitor(bus, world.grid);
    world.Store(Pebblefen::Data::TileType::Wood, 1);
    monitor.Initialize();
    bus->Fire(MergeStorage::ItemStoredSignal{Pebblefen::Data::TileType::Wood, 1, false, false});
    ASSERT_EQ(needed.size(), 1u);
    EXPECT_TRUE(needed[0].empty());
}

}  // namespace
