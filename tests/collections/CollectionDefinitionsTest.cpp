// The collection definitions and their read side: shard ids and their parsing, the resolver of the
// current collection, the shards held and the duplicates' value and removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "CollectionWorld.h"
#include "data/DataLoader.h"
#include "events/ScheduleWorld.h"
#include "platform/base/Log.h"
#include "support/LogCapture.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Data::CollectionSetData;
using Pebblefen::Data::CollectionShardData;

// Checks how collections are read from their definitions and how the resolver, the held shards and
// the duplicates answer from them. Most tests build a small world from a list of sets and
// rarities, change the record, and ask again; one loads the shipped content instead. The record's
// active instance selects the current collection, and the shard and duplicate readers follow that
// choice. Log lines are compared whole, so a changed word in a message fails a test, and the
// capture has to exist before the call that logs.
bool Logged(const TestSupport::LogCapture& log, const std::string& text) {
    const auto lines = log.Messages();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
}

// The numbers are rarities by place, counted from 0, so Lighthouse_1 has rarity 5. No rarity
// repeats within Bay, so a lookup that lands on the wrong shard shows. Bay is what the resolver
// falls back to, and Autumnal is there to be the other season.
const std::vector<CollectionSpec> kBay = {
    {"Bay", {{"Harbour", {1, 2, 3}}, {"Lighthouse", {4, 5}}}},
    {"Autumnal", {{"Leaves", {1}}}},
};

TEST(ShardIds, NameTheSetAndThePlaceInIt) {
    struct Case {
        const char* id;
        bool found;
        const char* set;
        int rarity;
    };
    // Harbour_2 is the third place of {1, 2, 3}, hence rarity 3. Harbour_9 is well formed but past
    // the end, and Leaves_0 exists only in Autumnal, so Bay must refuse both.
    const Case cases[] = {
        {"Harbour_2", true, "Harbour", 3},
        {"Harbour_0", true, "Harbour", 1},
        {"Lighthouse_1", true, "Lighthouse", 5},
        {"Harbour", false, "", 0},
        {"Harbour_x", false, "", 0},
        {"Harbour_9", false, "", 0},
        {"Harbour_-1", false, "", 0},
        {"Harbour_", false, "", 0},
        {"Leaves_0", false, "", 0},  // a set of another collection
        {"", false, "", 0},
    };
    CollectionWorld w(kBay);
    const CollectionData* bay = w.resolver->Current();
    ASSERT_NE(bay, nullptr);
    for (const auto& c : cases) {
        // A new capture for each id, so an error line found below belongs to this case.
        TestSupport::LogCapture log;
        // Starts from a non-null dummy that is not read, so a null afterwards proves the failed
        // lookup reset both outputs.
        const CollectionShardData* shard = reinterpret_cast<const CollectionShardData*>(1);
        const CollectionSetData* set = reinterpret_cast<const CollectionSetData*>(1);
        EXPECT_EQ(bay->TryGetShard(c.id, shard, set), c.found) << c.id;
        if (c.found) {
            ASSERT_NE(set, nullptr) << c.id;
            EXPECT_EQ(set->Name(), c.set) << c.id;
            EXPECT_EQ(shard->Rarity, c.rarity) << c.id;
            // GetSetId works from the id's text alone, without a collection, and has to agree with
            // the lookup.
            EXPECT_EQ(CollectionState::GetSetId(c.id), c.set);
        } else {
            EXPECT_EQ(shard, nullptr) << c.id;
            EXPECT_EQ(set, nullptr) << c.id;
            EXPECT_TRUE(Logged(log, std::string("Error parsing shard with id ") + c.id)) << c.id;
        }
    }
}

// Ids follow the definition's order, sets first and then places from 0; they are built from the
// set name and not written in the definition.
TEST(ShardIds, AreBuiltFromTheSetNameAndThePlace) {
    CollectionWorld w(kBay);
    std::vector<std::string> ids;
    for (const auto& s : w.shards->AllShards()) ids.push_back(s.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Harbour_0", "Harbour_1", "Harbour_2", "Lighthouse_0", "Lighthouse_1"}));
}

// The underscore separates set name and place, so a name may not contain one; two sets of one name
// would both produce Harbour_0.
TEST(CollectionDefinitions, RefuseSetNamesThatWouldBreakShardIds) {
    for (const char* sets : {"      - {Name: Old_Harbour, Rarities: [1]}\n",
                             "      - {Name: Harbour, Rarities: [1]}\n      - {Name: Harbour, Rarities: [2]}\n"}) {
        // The set lines carry their own indentation, which must stay deeper than "Sets:" for the
        // text to parse as its entries.
        const std::string yaml = std::string("Collections:\n  - Id: Bay\n    MaskSprites: [M0]\n    Sets:\n") + sets;
        std::vector<CollectionData> available(1);
        // The name has to match the definition's id: an available collection without a definition
        // raises the same error type, and the test would then pass for the wrong reason.
        available[0].CachedName = "Bay";
        Pebblefen::Data::LoadContext context;
        EXPECT_THROW(Pebblefen::Data::ReadCollectionDefinitions(Engine::ParseYaml(yaml, "c.yaml"), context, available),
                     Engine::DataError)
            << sets;
    }
}

TEST(CollectionDefinitions, AnAvailableCollectionWithoutADefinitionIsNamed) {
    std::vector<CollectionData> available(1);
    available[0].CachedName = "Missing";
    Pebblefen::Data::LoadContext context;
    // Caught by hand because the message is checked as well: it must name the collection that
    // lacks a definition.
    try {
        Pebblefen::Data::ReadCollectionDefinitions(Engine::ParseYaml("Collections: []\n", "c.yaml"), context,
                                                   available);
        FAIL() << "no error";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos) << e.what();
    }
}

TEST(CollectionDefinitions, SetIdsFollowTheSetListWhenAnEntryIsReplaced) {
    CollectionWorld w(kBay);
    // A copy, so replacing an entry leaves the world's own definition as it was.
    CollectionData bay = *w.resolver->Current();
    EXPECT_EQ(bay.SetIds(), (std::set<std::string>{"Harbour", "Lighthouse"}));
    auto pier = std::make_shared<CollectionSetData>();
    pier->CachedName = "Pier";
    bay.CollectionSets[1] = pier;
    // The ids were already asked for once above, so this fails if SetIds keeps its first answer
    // instead of reading the list again.
    EXPECT_EQ(bay.SetIds(), (std::set<std::string>{"Harbour", "Pier"}));
    bay.CollectionSets.push_back(nullptr);  // a missing entry is skipped
    EXPECT_EQ(bay.SetIds(), (std::set<std::string>{"Harbour", "Pier"}));
}

TEST(ShippedCollections, KeepTheStoredShardIdsAndTheirInvariants) {
    Pebblefen::Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Pebblefen::Data::FixedAssetVariants variants;
    const auto achievements = Pebblefen::Data::LoadAchievementSet(files);
    Pebblefen::Data::DataLoader loader(files, variants, achievements);
    const auto& available = loader.GameData().AvailableCollections;
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].Name(), "Memories01");
    EXPECT_EQ(available[1].Name(), "Memories00");
    // Set names are part of the shard ids that the record stores counts under, so a renamed set
    // would lose what players hold.
    EXPECT_EQ(available[0].SetIds(), (std::set<std::string>{"Sunrise", "Harbour", "Lantern"}));
    EXPECT_EQ(available[1].SetIds(), (std::set<std::string>{"Meadow", "Orchard", "Cellar"}));
    for (const auto& c : available) {
        EXPECT_EQ(c.PityThresholds, (std::map<int, int>{{1, 5}, {2, 4}, {3, 3}})) << c.Name();
        ASSERT_EQ(c.FortuneShopRewards.size(), 3u) << c.Name();
        EXPECT_EQ(c.FortuneShopRewards[0].Cost, 10);
        EXPECT_EQ(c.FortuneShopRewards[2].Cost, 50);
        for (const auto& set : c.CollectionSets) {
            ASSERT_EQ(set->Shards.size(), 9u) << set->Name();
            for (std::size_t k = 0; k < 9; ++k) {
                const CollectionShardData* shard = nullptr;
                EXPECT_TRUE(c.TryGetShard(set->Name() + "_" + std::to_string(k), shard));
                // The mask's index must equal the shard's place, so reordering either the masks or
                // the shards alone breaks the pair.
                EXPECT_EQ(c.MaskIndex(shard->IncompleteSprite), static_cast<int>(k));
                EXPECT_GE(shard->Rarity, 1);
                EXPECT_LE(shard->Rarity, 5);
            }
        }
    }
    // The newer views for the current season only, so both variants run.
    EXPECT_FALSE(available[0].ListViewPrefabName.empty());
    EXPECT_TRUE(available[1].ListViewPrefabName.empty());
}

TEST(CollectionResolver, PlaysTheDefaultWithoutASeasonAndWarnsOncePerUnknownInstance) {
    CollectionWorld w(kBay);
    EXPECT_EQ(w.resolver->Current()->Name(), "Bay");
    // An empty instance id is treated like an absent one and gives the default.
    w.record->Data().ActiveEventInstance = "";
    EXPECT_EQ(w.resolver->Current()->Name(), "Bay");

    TestSupport::LogCapture log;
    w.record->Data().ActiveEventInstance = "Autumn__3";
    const std::string warning =
        "[CollectionResolver] Active instance 'Autumn__3' has no registered CollectionData (likely a retired "
        "collection from an old save pending transition). Using default until it transitions.";
    // Resolving is repeated often, so the warning must come once for the three calls while the
    // default is still returned each time.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.resolver->Current()->Name(), "Bay");
    const auto lines = log.Messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);
    // Another unknown id replaces the remembered one, so returning to Autumn__3 warns a second
    // time; a memory of every id seen would leave the count at 1.
    w.record->Data().ActiveEventInstance = "Winter__1";
    w.resolver->Current();
    w.record->Data().ActiveEventInstance = "Autumn__3";
    w.resolver->Current();
    const auto again = log.Messages();
    EXPECT_EQ(std::count(again.begin(), again.end(), warning), 2) << "it remembers the last id it warned about";
}

TEST(CollectionResolver, PlaysTheRegisteredDefinitionOfTheRunningSeason) {
    CollectionWorld w(kBay);
    EventsTest::ScheduleWorld schedule;
    // Taken by reference, so the registered addresses are those of the loader's entries and not of
    // a loop variable.
    for (const auto& c : w.loader->GameData().AvailableCollections) schedule.schedule.RegisterEventConfig(&c);
    Pebblefen::Collections::CollectionResolver resolver(w.record, w.loader, EventsTest::Unowned(schedule.schedule));
    struct Case {
        std::optional<std::string> instance;
        const char* current;
    };
    // The part before the two underscores chooses the collection, and a bare id works too. An
    // unregistered one such as Gone__1 falls back to Bay.
    const Case cases[] = {{std::nullopt, "Bay"},
                          {"Autumnal__2", "Autumnal"},
                          {"Bay__7", "Bay"},
                          {"Autumnal", "Autumnal"},
                          {"Gone__1", "Bay"}};
    for (const auto& c : cases) {
        w.record->Data().ActiveEventInstance = c.instance;
        EXPECT_EQ(resolver.Current()->Name(), c.current) << c.instance.value_or("(none)");
    }
}

TEST(CollectionResolver, NoCollectionListedLeavesEverythingEmpty) {
    CollectionWorld w({});
    // With no collection there is no default either, so Current() may be null and its readers have
    // to cope with that.
    EXPECT_EQ(w.resolver->Current(), nullptr);
    EXPECT_TRUE(w.shards->AllShards().empty());
    EXPECT_TRUE(w.duplicates->OrderedShards().empty());
    EXPECT_EQ(w.duplicates->GetAmount(), 0);
}

TEST(Shards, ACountOfZeroIsNotCollected) {
    CollectionWorld w(kBay);
    // An entry with count 0 stays in the map, so presence of the key alone must not count as
    // collected.
    w.Hold("Harbour_0", 0);
    w.Hold("Harbour_1", 1);
    w.Hold("Lighthouse_0", 2);
    EXPECT_FALSE(w.shards->IsCollected("Harbour_0"));
    EXPECT_TRUE(w.shards->IsCollected("Harbour_1"));
    EXPECT_EQ(w.shards->GetSetProgress("Harbour"), 1);
    // Progress counts different shards and not copies: two of Lighthouse_0 are still 1.
    EXPECT_EQ(w.shards->GetSetProgress("Lighthouse"), 1);
    EXPECT_EQ(w.shards->GetSetProgress("Harbou"), 0) << "a prefix of a set is no set";
    std::vector<std::string> missing;
    for (const auto& s : w.shards->GetUncollectedShards(1)) missing.push_back(s.Id);
    EXPECT_EQ(missing, std::vector<std::string>{"Harbour_0"});
    missing.clear();
    // Rarities 1 and 3 are missing, 2 and 4 are held, and Lighthouse_1 with rarity 5 lies outside
    // the range.
    for (const auto& s : w.shards->GetUncollectedShardsRange(1, 4)) missing.push_back(s.Id);
    EXPECT_EQ(missing, (std::vector<std::string>{"Harbour_0", "Harbour_2"}));
}

TEST(Shards, FollowTheCurrentCollectionWhenTheSeasonChanges) {
    CollectionWorld w(kBay);
    EventsTest::ScheduleWorld schedule;
    for (const auto& c : w.loader->GameData().AvailableCollections) schedule.schedule.RegisterEventConfig(&c);
    auto resolver = std::make_shared<Pebblefen::Collections::CollectionResolver>(
        w.record, w.loader, EventsTest::Unowned(schedule.schedule));
    // The same reader is used before and after the season changes, so a shard list kept from the
    // first answer would fail here.
    Pebblefen::Collections::Shards shards(resolver, w.record);
    EXPECT_EQ(shards.AllShards().size(), 5u);
    w.record->Data().ActiveEventInstance = "Autumnal__1";
    ASSERT_EQ(shards.AllShards().size(), 1u);
    EXPECT_EQ(shards.AllShards()[0].Id, "Leaves_0");
}

// Duplicates: each case holds counts, removes an amount and expects the counts and value after.
struct DuplicateCase {
    const char* name;
    std::map<std::string, int> held;
    // Measured in stars, not in copies.
    int remove;
    // Value of the surplus before the removal, and the stars really taken, which may be fewer than
    // asked.
    int amountBefore, actual;
    std::map<std::string, int> after;
};

TEST(ShardDuplicates, AreWorthTheirStarsAndGoGreedilyFromTheMostStars) {
    // Set "S": A (5 stars), B (3), C (1), D (2).
    const std::vector<CollectionSpec> set = {{"Dup", {{"S", {5, 3, 1, 2}}}}};
    // A duplicate's value is its stars times the copies beyond the first. For A3 B2 C6 that is 2x5
    // + 1x3 + 5x1 = 18. Asked for 7, one A takes 5 and leaves 2; B's 3 no longer fits, D is not
    // held, and two C make up the rest. A copy worth more than what remains is skipped, so removal
    // never goes over the request, and the last copy stays.
    const DuplicateCase cases[] = {
        {"one surplus copy of two stars", {{"S_0", 1}, {"S_3", 3}}, 0, 4, 0, {{"S_0", 1}, {"S_3", 3}}},
        {"7 from A3 B2 C6", {{"S_0", 3}, {"S_1", 2}, {"S_2", 6}}, 7, 18, 7, {{"S_0", 2}, {"S_1", 2}, {"S_2", 4}}},
        {"the only surplus is too large", {{"S_0", 2}}, 4, 5, 0, {{"S_0", 2}}},
        {"one shard gives several copies", {{"S_0", 4}}, 10, 15, 10, {{"S_0", 2}}},
        {"a shortfall stops at one copy", {{"S_0", 2}, {"S_3", 2}}, 20, 7, 7, {{"S_0", 1}, {"S_3", 1}}},
        {"nothing asked", {{"S_2", 5}}, -3, 4, 0, {{"S_2", 5}}},
        {"held once is no duplicate", {{"S_0", 1}, {"S_1", 1}}, 3, 0, 0, {{"S_0", 1}, {"S_1", 1}}},
    };
    for (const auto& c : cases) {
        CollectionWorld w(set);
        w.record->Data().CollectedShards = c.held;
        EXPECT_EQ(w.duplicates->GetAmount(), c.amountBefore) << c.name;
        TestSupport::LogCapture log;
        // Read before the removal, so saves made while setting up do not count.
        const int saves = w.record->forced;
        w.duplicates->Remove(c.remove);
        EXPECT_EQ(w.record->Data().CollectedShards, c.after) << c.name;
        EXPECT_EQ(w.record->forced, saves + 1) << c.name << ": saved even when nothing was taken";
        EXPECT_TRUE(Logged(
            log, "Requested removal: " + std::to_string(c.remove) + ", actual removal " + std::to_string(c.actual)))
            << c.name;
        // The value drops by what was taken and not by what was asked: 20 asked of 7 leaves 0.
        EXPECT_EQ(w.duplicates->GetAmount(), c.amountBefore - c.actual) << c.name;
    }
}

// Equal stars keep their definition order, which makes removal predictable: B_2 has 5, then A_1,
// A_2 and B_0 have 3 each, then A_0 and B_1 have 1.
TEST(ShardDuplicates, OrderByStarsKeepingSetAndShardOrder) {
    CollectionWorld w({{"Dup", {{"A", {1, 3, 3}}, {"B", {3, 1, 5}}}}});
    std::vector<std::string> ids;
    for (const auto& s : w.duplicates->OrderedShards()) ids.push_back(s.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"B_2", "A_1", "A_2", "B_0", "A_0", "B_1"}));
}

}  // namespace
}  // namespace CollectionsTest
