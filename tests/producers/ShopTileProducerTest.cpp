// A general store's producer: its stock sold by pick, rebuilt full at every refill.
#include <gtest/gtest.h>

#include "ProducerTestPack.h"

namespace {

using namespace ProducerTest;

TEST(ShopProducer, SellsFromItsStockAndRestocksWhenItRefills) {
    ProducerWorld world;
    // The state starts from the definition of the shop's first level, the same level MakeShop(0)
    // asks for.
    auto state = std::make_shared<Pebblefen::Data::ProducerState>(
        world.data->shops.FindShop(Pebblefen::Data::BuildingId::GeneralShop)->ProducerCategory.Producer.at(0));
    auto shop = world.MakeShop(0, state);
    EXPECT_EQ(shop->AvailableItems().size(), 3u);
    // A pick names type and level, and both must match an item in stock. The one Stone 1 goes, and
    // supply falls from 3 to 2.
    EXPECT_EQ(shop->ProduceTile(Pebblefen::Data::TileType::Stone, 1)->Type, Pebblefen::Data::TileType::Stone);
    EXPECT_EQ(state->Supply, 2);
    EXPECT_FALSE(shop->ProduceTile(Pebblefen::Data::TileType::Stone, 1)) << "sold out";
    EXPECT_EQ(state->Supply, 2) << "nothing sold, nothing counted";
    EXPECT_EQ(state->ForageCount, 0) << "picked productions are not counted";

    // One refill replaces the list instead of adding to it: two items were left, and three are
    // there afterwards.
    world.Run(61 * 60, 60);
    EXPECT_EQ(state->Supply, 3);
    EXPECT_EQ(shop->AvailableItems().size(), 3u) << "rebuilt full";
}

TEST(ShopProducer, TheCatchUpAtCreationRestocksToo) {
    ProducerWorld world;
    auto state = std::make_shared<Pebblefen::Data::ProducerState>(
        world.data->shops.FindShop(Pebblefen::Data::BuildingId::GeneralShop)->ProducerCategory.Producer.at(0));
    state->Supply = 0;
    // An empty list is a saved, sold-out stock, unlike no list, which would be built full anyway.
    // The three items below therefore prove the refill.
    state->SelectorState = std::vector<Item>{};
    state->LastRechargeStartTime = world.MinutesAgo(90);
    auto shop = world.MakeShop(0, state);
    EXPECT_EQ(state->Supply, 3);
    EXPECT_EQ(shop->AvailableItems().size(), 3u);
}

TEST(ShopProducer, OnlyTheShopLevelsOwnProducerServes) {
    ProducerWorld world;
    try {
        world.MakeShop(2, std::make_shared<Pebblefen::Data::ProducerState>());
        FAIL();
    } catch (const Pebblefen::Producers::ProducerError& e) {
        // The state is valid but shop level 2 has no producer, and the message names the building
        // and the level.
        EXPECT_STREQ(e.what(), "No producer data found for GeneralShop 2");
    }
}

}  // namespace
