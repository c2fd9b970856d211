// The producers' bindings in containers like the game's: the global selector factory, and the
// game scene's producer factories making a new runtime per call over the caller's state.
#include "producers/ProducersInstall.h"

#include <gtest/gtest.h>

#include "ProducerTestPack.h"
#include "platform/di/Container.h"
#include "producers/ITileSelectorFactory.h"

namespace {

using namespace ProducerTest;

class ProducersInstall : public testing::Test {
protected:
    ProducersInstall() {
        global.Bind<IDataLoader>().FromInstance(world.data);
        global.Bind<IRandomSource>().FromInstance(world.random);
        global.Bind<Producers::IMergeResources>().FromInstance(world.resources);
        game.Bind<Tesk::Core::ITimeProvider>().FromInstance(world.time);
        game.Bind<Engine::Timers>().FromInstance(world.timers);
        game.Bind<Commands::ISendAnalyticsCommand>().FromInstance(world.command);
        Producers::InstallGlobal(global);
        Producers::InstallGame(game);
        global.Start();
        game.Start();
    }

    ProducerWorld world;
    Di::Container global{"Preloader"};
    Di::Container game{"GameStart", &global};
};

TEST_F(ProducersInstall, TheGameMakesANewRuntimePerCall) {
    auto factory = game.Resolve<Producers::TileProducer::Factory>();
    auto first = factory->Create(TileType::ProducerWood, 0, world.NewState(TileType::ProducerWood, 0));
    auto second = factory->Create(TileType::ProducerWood, 0, world.NewState(TileType::ProducerWood, 0));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Type(), TileType::ProducerWood);
    first->ProduceTile();
    EXPECT_EQ(first->State().Supply, 9);
    EXPECT_EQ(second->State().Supply, 10);
    world.Run(61 * 60, 60);
    EXPECT_EQ(first->State().Supply, 10) << "it ticks on the game's timers";
}

TEST_F(ProducersInstall, ShopsGetTheirProducersFromTheGameToo) {
    auto factory = game.Resolve<Producers::ShopTileProducer::Factory>();
    auto shop = factory->Create(BuildingId::GeneralShop, 0, std::make_shared<ProducerState>());
    EXPECT_EQ(shop->AvailableItems().size(), 3u);
}

TEST_F(ProducersInstall, OneSelectorFactoryServesTheWholeRun) {
    EXPECT_EQ(global.Resolve<Producers::ITileSelectorFactory>().get(), game.Resolve<Producers::ITileSelectorFactory>().get());
}

}  // namespace
