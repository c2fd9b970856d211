// A producer state read from a save, and one made for a producer that comes into being.
#include <gtest/gtest.h>

#include "ProducerTestPack.h"

namespace {

using namespace ProducerTest;
using Status = Pebblefen::Data::ProducerState::UnlockStatusType;

// Checks the two ways a producer state comes to be: default-constructed, as here, and built from a
// producer definition of the test pack. The default one counts as unlocked, with its times at
// SaveTime::min(); a built one takes its status from the definition.
TEST(ProducerState, ReadFromASaveWithoutAStatusIsUnlocked) {
    Pebblefen::Data::ProducerState state;
    EXPECT_EQ(state.Supply, 0);
    EXPECT_EQ(state.UnlockStatus, Status::Unlocked);
    EXPECT_EQ(state.LastRechargeStartTime, Pebblefen::Framework::Data::SaveTime::min());
    EXPECT_EQ(state.UnlockStartTime, Pebblefen::Framework::Data::SaveTime::min());
    EXPECT_FALSE(state.SelectorState);
}

struct NewCase {
    Pebblefen::Data::TileType type;
    int supply;
    Status status;
    std::size_t pending;
};

class NewProducerState : public testing::TestWithParam<NewCase> {};

TEST_P(NewProducerState, StartsFullUnlessItWaitsForItemsOrPower) {
    PackData data;
    // Producer throws if the pack has no such producer, so a wrong case fails here.
    const Pebblefen::Data::ProducerState state(data.Producer(GetParam().type, 0));
    EXPECT_EQ(state.Supply, GetParam().supply);
    EXPECT_EQ(state.UnlockStatus, GetParam().status);
    EXPECT_EQ(state.RequiredRechargeItems.size(), GetParam().pending);
    EXPECT_EQ(state.Seed, 0);
}

// Supplies and item counts follow from the pack's TileConfig.yaml and must change with it. Shell
// shows that being locked doesn't empty the supply: it starts with 2.
INSTANTIATE_TEST_SUITE_P(Producers, NewProducerState,
                         testing::Values(NewCase{Pebblefen::Data::TileType::ProducerWood, 10, Status::None, 0},
                                         NewCase{Pebblefen::Data::TileType::Flower, 0, Status::None, 2},
                                         NewCase{Pebblefen::Data::TileType::Seed, 0, Status::None, 0},
                                         NewCase{Pebblefen::Data::TileType::Shell, 2, Status::Locked, 0}));

}  // namespace
