// The producers' bindings in containers like the game's: the global selector factory, storage
// and the obtainable resources over the board's counts, and in the game scene the storage
// monitors and the producer factories making a new runtime per call over the caller's state.
#include "producers/ProducersInstall.h"

#include <gtest/gtest.h>

#include "platform/di/Container.h"
#include "producers/ITileSelectorFactory.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageRemoveRequest.h"
#include "producers/storage/StorageTestSupport.h"
#include "rewards/ExperienceTracker.h"

namespace {

using namespace StorageTest;

// Builds a parent and a child container around the test fakes and starts both in the constructor,
// so a test body finds everything bound and running. What a test changes in world or records
// afterwards reaches the producers through those same shared fakes.
class ProducersInstall : public testing::Test {
protected:
    ProducersInstall() {
        global.Bind<Pebblefen::Data::IDataLoader>().FromInstance(world.data);
        global.Bind<Engine::IRandomSource>().FromInstance(world.random);
        global.Bind<Pebblefen::Framework::Data::ISaveManager<MergeGridState>>().FromInstance(records.grid);
        global.Bind<Pebblefen::Framework::Data::ISaveManager<PlayerState>>().FromInstance(records.player);
        global.Bind<Pebblefen::Producers::IMergeGridCounts>().FromInstance(records.board);
        global.DeclareSignal<Pebblefen::Rewards::ExperienceTracker::XpUpdatedSignal>();  // the rewards declare it
        game.Bind<Pebblefen::Framework::Core::ITimeProvider>().FromInstance(world.time);
        game.Bind<Engine::Timers>().FromInstance(world.timers);
        game.Bind<Pebblefen::Core::ISendAnalyticsCommand>().FromInstance(world.command);
        // The global part is installed through its subsystem key and level, while the game part
        // below is installed by a direct call into the child container. The fakes it depends on
        // are bound first.
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Producers::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, global);
        // The subscription has to exist before game.Start(), because the slot count announced
        // during that start is the first entry the monitor test expects in slots.
        slotsHeard = global.Bus().Subscribe<Pebblefen::Producers::ProducerSlotMonitor::AvailableProducerSlots>(
            [this](const auto& s) { slots.push_back(s.Count); });
        Pebblefen::Producers::InstallGame(game);
        global.Start();
        game.Start();
    }

    // Order matters here. The child container takes the address of global, so global comes first,
    // and slotsHeard comes last so that it is destroyed before the vector its callback writes to.
    ProducerWorld world;
    StorageWorld records;
    Di::Container global{"Preloader"};
    Di::Container game{"GameStart", &global};
    std::vector<int> slots;
    Di::Subscription slotsHeard;
};

TEST_F(ProducersInstall, TheGameMakesANewRuntimePerCall) {
    auto factory = game.Resolve<Pebblefen::Producers::TileProducer::Factory>();
    auto first = factory->Create(Pebblefen::Data::TileType::ProducerWood, 0,
                                 world.NewState(Pebblefen::Data::TileType::ProducerWood, 0));
    auto second = factory->Create(Pebblefen::Data::TileType::ProducerWood, 0,
                                  world.NewState(Pebblefen::Data::TileType::ProducerWood, 0));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Type(), Pebblefen::Data::TileType::ProducerWood);
    first->ProduceTile();
    // Both runtimes started from a state with supply 10. Producing on the first leaves the second
    // at 10, so the two calls share neither the runtime nor the state.
    EXPECT_EQ(first->State().Supply, 9);
    EXPECT_EQ(second->State().Supply, 10);
    // 61 minutes pass the 60-minute period once. The refill of 2 would make 9 into 11, and the
    // capacity holds it at 10.
    world.Run(61 * 60, 60);
    EXPECT_EQ(first->State().Supply, 10) << "it ticks on the game's timers";
}

TEST_F(ProducersInstall, ShopsGetTheirProducersFromTheGameToo) {
    auto factory = game.Resolve<Pebblefen::Producers::ShopTileProducer::Factory>();
    // The state is default-constructed and has no saved stock, so the three items come from the
    // shop's definition.
    auto shop = factory->Create(Pebblefen::Data::BuildingId::GeneralShop, 0,
                                std::make_shared<Pebblefen::Data::ProducerState>());
    EXPECT_EQ(shop->AvailableItems().size(), 3u);
}

TEST_F(ProducersInstall, OneSelectorFactoryServesTheWholeRun) {
    // Compares addresses: the child container must hand out the parent's instance instead of
    // building its own.
    EXPECT_EQ(global.Resolve<Pebblefen::Producers::ITileSelectorFactory>().get(),
              game.Resolve<Pebblefen::Producers::ITileSelectorFactory>().get());
}

}  // namespace

namespace {

TEST_F(ProducersInstall, CratesSeeWhatTheBoardAndStorageHold) {
    records.board->resources = {Pebblefen::Data::TileType::Wood};
    // Stone is not on the board. It becomes available because the storage holds a producer of it.
    records.Store(Pebblefen::Data::TileType::ProducerStone, 0);
    const auto available = global.Resolve<Pebblefen::Producers::TileSelectorFactory>()->GetAvailableTileData();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].first, Pebblefen::Data::TileType::Wood);
    EXPECT_EQ(available[1].first, Pebblefen::Data::TileType::Stone);
}

TEST_F(ProducersInstall, TheGameStartsTheStorageMonitors) {
    EXPECT_EQ(slots, std::vector<int>{0}) << "announced when the game scene started";
    records.SetXpLevel(3);
    game.Bus().Fire(Pebblefen::Producers::MergeStorageView::RefreshProducersSignal{});
    // The whole history is compared, so a repeated announcement of either count would fail as well
    // as a wrong one.
    EXPECT_EQ(slots, (std::vector<int>{0, 1}));
    EXPECT_EQ(global.Resolve<Pebblefen::Producers::MergeStorage>().get(),
              game.Resolve<Pebblefen::Producers::MergeStorage>().get());
}

}  // namespace
