// Item storage: which producers retire into their producer slot, what is counted and removed,
// what every change writes, and the stored share of obtainable producers and resources.
#include "producers/storage/MergeStorage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "producers/storage/StorageTestSupport.h"

namespace {

using namespace StorageTest;

// ---- Where a stored tile goes ---------------------------------------------------------------

struct AddCase {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique and consist of letters, digits and underscores.
    const char* name;
    Pebblefen::Data::TileType type;
    int level;
    int xpLevel;  // counted from 0; the level shown is one more
    // Expected answer of WouldRetire, Add and IsRetired alike, and also the choice of the list in
    // which the tile must turn up.
    bool retires;
};

class StoringATile : public testing::TestWithParam<AddCase> {};

// Asks WouldRetire before Add, because the forecast has to hold for the storage as it is before
// the tile goes in. Add must then return the same answer and put the tile into exactly one of the
// two lists.
TEST_P(StoringATile, RetiresOnlyATopLevelProducerWhoseSlotIsOpen) {
    const AddCase& c = GetParam();
    StorageWorld world;
    world.SetXpLevel(c.xpLevel);
    Pebblefen::Data::ProducerState state;
    // A value that can be recognized after storing. Every case passes the state along, plain items
    // included, and it must come back unchanged whichever list is used.
    state.Supply = 6;
    EXPECT_EQ(world.storage->WouldRetire(c.type, c.level), c.retires);
    EXPECT_EQ(world.storage->Add(c.type, c.level, state), c.retires);
    const auto& list = c.retires ? world.Stored().DeprecatedProducers : world.Stored().Contents;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Type, c.type);
    EXPECT_EQ(list[0].Level, c.level);
    ASSERT_TRUE(list[0].ProducerState);
    EXPECT_EQ(list[0].ProducerState->Supply, 6) << "a stored producer keeps its state";
    EXPECT_EQ((c.retires ? world.Stored().Contents : world.Stored().DeprecatedProducers).size(), 0u);
    // One Add means one forced write, whether the tile retired or went to the item slots.
    EXPECT_EQ(world.grid->forced, 1);
    EXPECT_EQ(world.storage->IsRetired(c.type), c.retires);
}

// ProducerWood's top level (1) opens its slot at shown level 4; ProducerStone's top has none.
INSTANTIATE_TEST_SUITE_P(
    MergeStorage, StoringATile,
    testing::Values(AddCase{"TopLevelWithItsSlotOpen", Pebblefen::Data::TileType::ProducerWood, 1, 3, true},
                    AddCase{"TopLevelBeforeItsSlotOpens", Pebblefen::Data::TileType::ProducerWood, 1, 2, false},
                    AddCase{"ALowerLevelGoesToTheItemSlots", Pebblefen::Data::TileType::ProducerWood, 0, 9, false},
                    AddCase{"AChainWithoutASlotNeverRetires", Pebblefen::Data::TileType::ProducerStone, 1, 99, false},
                    AddCase{"AnItem", Pebblefen::Data::TileType::Wood, 3, 99, false},
                    AddCase{"ATypeWithoutAChain", Pebblefen::Data::TileType::Potion, 0, 99, false}),
    [](const testing::TestParamInfo<AddCase>& testInfo) { return std::string(testInfo.param.name); });

// The slot opens at shown level 4 and XpLevel counts from 0, so XpLevel 2 (shown 3) is still too
// low and XpLevel 3 (shown 4) is the first that opens it. ProducerStone, which has no slot, and
// Potion, which has no chain, stay closed at that same level.
TEST(MergeStorage, ProducerSlotsOpenAtTheShownLevel) {
    StorageWorld world;
    world.SetXpLevel(2);
    EXPECT_FALSE(world.storage->IsProducerSlotUnlocked(Pebblefen::Data::TileType::ProducerWood));
    world.SetXpLevel(3);
    EXPECT_TRUE(world.storage->IsProducerSlotUnlocked(Pebblefen::Data::TileType::ProducerWood));
    EXPECT_FALSE(world.storage->IsProducerSlotUnlocked(Pebblefen::Data::TileType::ProducerStone));
    EXPECT_FALSE(world.storage->IsProducerSlotUnlocked(Pebblefen::Data::TileType::Potion));
}

// ---- Counting and removing ------------------------------------------------------------------

TEST(MergeStorage, CountsOnlyTheItemSlots) {
    StorageWorld world;
    // Goes into the list of retired producers, which Count leaves out; that is why the first check
    // expects 0 although the producer is there.
    world.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    world.Store(Pebblefen::Data::TileType::Wood, 1);
    world.Store(Pebblefen::Data::TileType::Wood, 1);
    world.Store(Pebblefen::Data::TileType::Wood, 2);
    EXPECT_EQ(world.storage->Count(Pebblefen::Data::TileType::ProducerWood, 1), 0);
    // Type and level must both match: the two Wood 1 entries count, the Wood 2 entry does not.
    EXPECT_EQ(world.storage->Count(Pebblefen::Data::TileType::Wood, 1), 2);
    EXPECT_EQ(world.storage->Count(Pebblefen::Data::TileType::Wood, 3), 0);
}

struct RemoveCase {
    int stored;
    int quantity;
    int removed;
    std::vector<int> left;  // seeds of the entries left, oldest first
};

class RemovingItems : public testing::TestWithParam<RemoveCase> {};

// Seeds serve as labels that tell otherwise equal Wood entries apart. With 3 stored and 2 wanted,
// seeds 1 and 2 go and 3 is left. Asking for more than there is takes what it finds: 1 stored and
// 2 wanted returns 1 and does not fail.
TEST_P(RemovingItems, TakesTheOldestFirstAndSavesOnce) {
    const RemoveCase& c = GetParam();
    StorageWorld world;
    // Stored first, so it is the oldest entry of all. Removal that took from the front without
    // looking at the type would lose it.
    world.Store(Pebblefen::Data::TileType::Stone, 0, 100);
    for (int i = 0; i < c.stored; ++i) world.Store(Pebblefen::Data::TileType::Wood, 1, i + 1);
    EXPECT_EQ(world.storage->Remove(Pebblefen::Data::TileType::Wood, 1, c.quantity), c.removed);
    std::vector<int> left;
    for (const auto& e : world.Stored().Contents)
        if (e.Type == Pebblefen::Data::TileType::Wood) left.push_back(e.Seed);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(world.Stored().Contents.front().Seed, 100) << "other items stay";
    // Store adds nothing to this counter, so the one write belongs to Remove. RemoveProducer
    // behaves differently and writes only when it took something.
    EXPECT_EQ(world.grid->forced, 1) << "one write, also when nothing was removed";
}

INSTANTIATE_TEST_SUITE_P(MergeStorage, RemovingItems,
                         testing::Values(RemoveCase{3, 2, 2, {3}}, RemoveCase{1, 2, 1, {}}, RemoveCase{0, 2, 0, {}},
                                         RemoveCase{2, 0, 0, {1, 2}}));

// Takes from the retired list in the order of storing. Two equal producers are retired, the first
// with a supply of 3 and the second without any state, so the supply shows which one was handed
// out.
TEST(MergeStorage, RetiredProducersComeOutOneAtATime) {
    StorageWorld world;
    EXPECT_FALSE(world.storage->RemoveProducer(Pebblefen::Data::TileType::ProducerWood));
    EXPECT_EQ(world.grid->forced, 0) << "nothing taken, nothing written";
    // Shown level 6, past the 4 that opens ProducerWood's slot; below that both Add calls would
    // fill item slots and RemoveProducer would find nothing.
    world.SetXpLevel(5);
    Pebblefen::Data::ProducerState state;
    state.Supply = 3;
    world.storage->Add(Pebblefen::Data::TileType::ProducerWood, 1, state);
    world.storage->Add(Pebblefen::Data::TileType::ProducerWood, 1, std::nullopt);
    const auto taken = world.storage->RemoveProducer(Pebblefen::Data::TileType::ProducerWood);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->ProducerState->Supply, 3) << "the first stored";
    // The second one is still there, so taking one producer does not clear its type from the
    // retired list.
    EXPECT_TRUE(world.storage->IsRetired(Pebblefen::Data::TileType::ProducerWood));
    // Two Add calls and one successful RemoveProducer make 3 writes; the empty attempt at the
    // start added none.
    EXPECT_EQ(world.grid->forced, 3);
}

// With one entry only index 0 is valid. Index 1 is the first past the end and -1 lies below the
// range; both throw.
TEST(MergeStorage, SlotsOutsideTheStorageAreRefused) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::Wood, 0);
    EXPECT_EQ(world.storage->Get(0).Type, Pebblefen::Data::TileType::Wood);
    EXPECT_THROW(world.storage->Get(1), std::out_of_range);
    EXPECT_THROW(world.storage->Get(-1), std::out_of_range);
    EXPECT_THROW(world.storage->RemoveAt(1), std::out_of_range);
    // A refused RemoveAt must throw before it writes, and reading with Get does not write either.
    EXPECT_EQ(world.grid->forced, 0);
    world.storage->RemoveAt(0);
    EXPECT_TRUE(world.Stored().Contents.empty());
    EXPECT_EQ(world.grid->forced, 1);
}

TEST(MergeStorage, DeletesEveryLevelOfATypeOneSavePerType) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::Wood, 0);
    world.Store(Pebblefen::Data::TileType::Stone, 1);
    world.Store(Pebblefen::Data::TileType::Wood, 3);
    world.Store(Pebblefen::Data::TileType::Clay, 0);
    world.storage->DeleteAll({Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Clay});
    ASSERT_EQ(world.Stored().Contents.size(), 1u);
    EXPECT_EQ(world.Stored().Contents[0].Type, Pebblefen::Data::TileType::Stone);
    // Three entries go, Wood 0, Wood 3 and Clay 0, but the writes follow the two types passed in.
    EXPECT_EQ(world.grid->forced, 2);
}

// ---- The stored share of what is obtainable ------------------------------------------------

TEST(MergeStorage, StoredProducersFindTheirChainsProducers) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::ProducerStone, 0);  // makes Stone only
    // A stored producer whose chain does not make the wanted type adds nothing.
    EXPECT_TRUE(world.storage->GetProducers(Pebblefen::Data::TileType::Wood, 0).empty());
    world.Store(Pebblefen::Data::TileType::ProducerWood, 0);
    world.Store(Pebblefen::Data::TileType::Shell, 0);  // turns into Wood 1 when used up
    // Only level 0 of ProducerWood is stored, yet level 1 is listed too: a stored level brings in
    // its chain's producers. Shell counts through what it turns into, even though that is Wood 1
    // and the question is about Wood 0.
    const Pebblefen::Producers::MergeStorage::ProducerLevels expected{{Pebblefen::Data::TileType::ProducerWood, 0},
                                                                      {Pebblefen::Data::TileType::ProducerWood, 1},
                                                                      {Pebblefen::Data::TileType::Shell, 0}};
    EXPECT_EQ(world.storage->GetProducers(Pebblefen::Data::TileType::Wood, 0), expected);
}

// The result is the union of what the stored producers make. Gold stays in at this stage, since
// consumables are dropped later by MergeResources, while the coins from ProducerClay do not
// appear.
TEST(MergeStorage, StoredProducersMakeResourcesButAreNoneThemselves) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::ProducerWood, 1);  // Wood, Gold
    world.Store(Pebblefen::Data::TileType::ProducerClay, 0);  // Clay and coins
    world.Store(Pebblefen::Data::TileType::Stone, 2);         // an item makes nothing
    EXPECT_EQ(
        world.storage->AvailableResources(),
        Types({Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Gold, Pebblefen::Data::TileType::Clay}));
}

struct DeprecationCase {
    int xpLevel;
    // Whether the stored producer still adds its resource and itself; the log line is expected
    // exactly when it does not.
    bool counts;
};

class StoredDeprecation : public testing::TestWithParam<DeprecationCase> {};

// ProducerStone 1 retires from player level 5 (counted from 0) on.
TEST_P(StoredDeprecation, ARetiredLevelAddsNothingAndIsLogged) {
    StorageWorld world;
    world.SetXpLevel(GetParam().xpLevel);
    world.Store(Pebblefen::Data::TileType::ProducerStone, 1);
    // Has to exist before the queries, because it is they that report the deprecated entry, not
    // the storing.
    AnalyticsTest::LogCapture log;
    EXPECT_EQ(world.storage->AvailableResources().contains(Pebblefen::Data::TileType::Stone), GetParam().counts);
    EXPECT_EQ(world.storage->AvailableProducers().contains(Pebblefen::Data::TileType::ProducerStone),
              GetParam().counts);
    EXPECT_EQ(log.Has(Engine::LogLevel::Info, "Stored deprecated producer: ProducerStone"), !GetParam().counts);
}

// Covers both sides of the limit: level 4 still counts, 5 is the first that does not, and 6 shows
// that it stays that way.
INSTANTIATE_TEST_SUITE_P(MergeStorage, StoredDeprecation,
                         testing::Values(DeprecationCase{4, true}, DeprecationCase{5, false},
                                         DeprecationCase{6, false}));

// The best level sits between two lower ones, so neither keeping the first entry nor letting the
// last one win would give 1. Wood 3 has the highest level but is no producer, hence the size of 1.
TEST(MergeStorage, TheBestStoredLevelOfEachProducerCounts) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::ProducerWood, 0);
    world.Store(Pebblefen::Data::TileType::ProducerWood, 1);
    world.Store(Pebblefen::Data::TileType::ProducerWood, 0);
    world.Store(Pebblefen::Data::TileType::Wood, 3);
    const auto producers = world.storage->AvailableProducers();
    ASSERT_EQ(producers.size(), 1u);
    EXPECT_EQ(producers.at(Pebblefen::Data::TileType::ProducerWood)->Level, 1);
}

// The lock is worked out from the player's level at the time of the query: the stored entry is the
// same before and after. At XpLevel 3 it leaves the unlocked producers but remains an available
// one, so the two queries must not be used for each other.
TEST(MergeStorage, LevelsLockedIntoStorageLeaveTheUnlockedProducers) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::ProducerWood, 1);  // storage unlock level 4: locked from XpLevel 3 on
    world.SetXpLevel(2);
    EXPECT_TRUE(world.storage->NonStorageLockedProducers().contains(Pebblefen::Data::TileType::ProducerWood));
    world.SetXpLevel(3);
    EXPECT_FALSE(world.storage->NonStorageLockedProducers().contains(Pebblefen::Data::TileType::ProducerWood));
    EXPECT_TRUE(world.storage->AvailableProducers().contains(Pebblefen::Data::TileType::ProducerWood));
}

// Potion has no chain, and level 7 lies above ProducerWood's top level of 1. Such entries must not
// stop the queries; they simply add nothing.
TEST(MergeStorage, EntriesTheConfigurationLacksAreSkipped) {
    StorageWorld world;
    world.Store(Pebblefen::Data::TileType::Potion, 0);
    world.Store(Pebblefen::Data::TileType::ProducerWood, 7);
    EXPECT_TRUE(world.storage->AvailableResources().empty());
    EXPECT_TRUE(world.storage->AvailableProducers().empty());
}

}  // namespace
