// The producer check at each world load: the sums it compares, the missing and surplus levels,
// and the repairs (given back on the board or queued, one surplus removed, stored first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/ProducerValidator.h"
#include "board/RewardQueueCommand.h"
#include "data/AreaData.h"
#include "data/records/TaskState.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::ProducerValidator;
using Pebblefen::Data::MergeTileData;
using Levels = ProducerValidator::Levels;
using Sums = ProducerValidator::Sums;

// The sums alone: what is missing or surplus, and at which level.
struct CompareCase {
    // Also becomes the test's name through the lambda that ends the INSTANTIATE block, so it must
    // be unique and hold only letters, digits or underscores.
    const char* name;
    // Per type, a producer of level L weighs 2 to the L, so two of one level weigh the same as the
    // one they merge into.
    Sums earned, owned;
    // At most one level per type. A type whose sums agree is in neither map.
    Levels missing, surplus;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompareCase; without it a failing case is printed as raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class Comparison : public testing::TestWithParam<CompareCase> {};

TEST_P(Comparison, FindsTheMissingAndSurplusLevels) {
    // Each level comes from the difference of the two sums, rounded down: 4 earned and 1 owned
    // differ by 3, which gives level 1. A producer of that level weighs 2, so 1 would still be
    // missing after it is given back.
    const auto result = ProducerValidator::Compare(GetParam().earned, GetParam().owned);
    EXPECT_EQ(result.Missing, GetParam().missing);
    EXPECT_EQ(result.Surplus, GetParam().surplus);
}

// Both short names mean the producers. The plain item is spelled out as TileType::Coffee, and
// several tests depend on the check telling the two apart.
constexpr TileType Coffee = TileType::ProducerCoffee;
constexpr TileType Baking = TileType::ProducerBaking;

// In the last row coffee has 3 owned against 2 earned, a surplus of 1 and so level 0, while baking
// has 0 against 1 and is missing at level 0: a surplus of one type never covers a lack of another.
INSTANTIATE_TEST_SUITE_P(
    Cases, Comparison,
    testing::Values(
        CompareCase{"EqualSumsAgree", {{Coffee, 2}}, {{Coffee, 2}}, {}, {}},
        CompareCase{"NothingOwnedIsMissingAtTheEarnedSumsLevel", {{Coffee, 4}}, {}, {{Coffee, 2}}, {}},
        CompareCase{"OneLevelZeroShort", {{Coffee, 2}}, {{Coffee, 1}}, {{Coffee, 0}}, {}},
        CompareCase{"ADifferenceOfThreeIsOneProducerOfLevelOne", {{Coffee, 4}}, {{Coffee, 1}}, {{Coffee, 1}}, {}},
        CompareCase{"MoreOwnedIsSurplus", {{Coffee, 2}}, {{Coffee, 6}}, {}, {{Coffee, 2}}},
        CompareCase{"TypesOwnedButNeverEarnedAreNotCompared", {{Coffee, 1}}, {{Coffee, 1}, {Baking, 8}}, {}, {}},
        CompareCase{
            "EachTypeOnItsOwn", {{Coffee, 2}, {Baking, 1}}, {{Coffee, 3}, {Baking, 0}}, {{Baking, 0}}, {{Coffee, 0}}}),
    [](const testing::TestParamInfo<CompareCase>& row) { return std::string(row.param.name); });

TEST(ProducerSums, AreTwoToTheLevelPerType) {
    // Coffee adds up to 1 + 1 + 4 = 6, baking to 8 from a single producer.
    EXPECT_EQ(ProducerValidator::SumOf({{Coffee, 0}, {Coffee, 0}, {Coffee, 2}, {Baking, 3}}),
              (Sums{{Coffee, 6}, {Baking, 8}}));
    // LevelOf takes the largest power of two that fits: 7 still gives 2, and 8 is the first sum to
    // reach 3.
    EXPECT_EQ(ProducerValidator::LevelOf(1), 0);
    EXPECT_EQ(ProducerValidator::LevelOf(7), 2);
    EXPECT_EQ(ProducerValidator::LevelOf(8), 3);
}

// A story of two tasks: "GiveCoffee" rewards gems, a Coffee producer L1 and a plain item;
// "GiveBaking" a Baking producer L0.
class FakeStory final : public Pebblefen::Data::IStoryDataLoader {
public:
    // The order of the rewards is part of the fixture: granted flags are matched to rewards by
    // position, and the coffee producer sits at index 1, between the gems and the plain item.
    FakeStory() {
        StoryArea area;
        area.AreaLabel = "Area1";
        area.StoryEvents.push_back(Event("GiveCoffee", {Reward(Pebblefen::Data::RewardType::Currency, "Gem", 0),
                                                        Reward(Pebblefen::Data::RewardType::Tile, "ProducerCoffee", 1),
                                                        Reward(Pebblefen::Data::RewardType::Tile, "Coffee", 2)}));
        area.StoryEvents.push_back(
            Event("GiveBaking", {Reward(Pebblefen::Data::RewardType::Tile, "ProducerBaking", 0)}));
        areas_.push_back(std::move(area));
    }
    const std::vector<StoryArea>& StoryData() const override { return areas_; }
    const std::vector<Pebblefen::Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs_; }
    // The interface hands out a mutable reference, so the empty optional has to be a member rather
    // than a temporary.
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked_; }

private:
    static Pebblefen::Data::RewardData Reward(Pebblefen::Data::RewardType type, const char* value, int level) {
        Pebblefen::Data::RewardData reward;
        reward.Type = type;
        reward.Value = value;
        reward.Level = level;
        return reward;
    }
    // CachedName is the key that ties a task to the player's record; the tests put the same
    // strings into TaskRewardsGranted and CompletedTasksHash.
    static Pebblefen::Data::StoryEvent Event(const char* name, std::vector<Pebblefen::Data::RewardData> rewards) {
        Pebblefen::Data::StoryEvent event;
        event.Task.CachedName = name;
        event.Task.TaskRewards = std::move(rewards);
        return event;
    }
    std::vector<StoryArea> areas_;
    std::vector<Pebblefen::Data::DialogCharacter> npcs_;
    std::optional<std::set<std::string>> linked_;
};

// The starters as the shipped start board holds them.
std::vector<Item> Starters() {
    // Tests reach into this list by index: 2 and 3 are the two coffee producers. Reordering it
    // would make them remove or raise another starter.
    return {{-4, 2, "ProducerBaking", 0},
            {0, 2, "ProducerGroceries", 0},
            {-3, 1, "ProducerCoffee", 0},
            {-1, 1, "ProducerCoffee", 0},
            {-2, 0, "ProducerCacao", 0}};
}

MergeTileData Entry(TileType type, int level) {
    MergeTileData entry;
    entry.Type = type;
    entry.Level = level;
    return entry;
}

// A world with the shipped definitions, the fake story, and what the records hold before the
// game scene (and with it the check) starts.
struct ValidatorWorld {
    // The story is bound through the installGame hook so that it is in place before the check
    // runs. A test that assigns its own hook replaces this one and must bind FakeStory again.
    ValidatorWorld() : w({}, true) {
        w.installGame = [](Di::Container& c) {
            c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(std::make_shared<FakeStory>());
        };
    }
    using TaskState = Pebblefen::Data::TaskState;
    // Resolved from the global container, so it can be used inside installGame, before the check
    // has read the record.
    TaskState& Tasks() { return w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<TaskState>>()->Data(); }
    // Resolved from the game container, so call it only after Start().
    ProducerValidator& Validator() { return *w.game->Resolve<ProducerValidator>(); }
    // Compares the whole text, type and level: "ProducerCoffee 1" does not count as
    // "ProducerCoffee 0".
    int OnBoard(const std::string& text) {
        int n = 0;
        for (const auto& [cell, t] : w.Contents()) n += t == text;
        return n;
    }
    // Joins each analytics error into "name type level", in the order reported. The name keeps its
    // literal {producerType} and {producerLevel} placeholders, so the expected strings contain
    // both those and the values.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& e : w.analytics->errors)
            out.push_back(e.name + " " + e.Get("producerType") + " " + e.Get("producerLevel"));
        return out;
    }
    BoardWorld w;
};

TEST(ProducerCheck, ANewPlayerWithTheStartersHasNothingToReport) {
    ValidatorWorld v;
    v.w.BoardWith(Starters());
    v.w.Start();
    EXPECT_TRUE(v.Errors().empty());
    EXPECT_TRUE(v.Validator().HasValidated());
    // Still the five starters, so the check neither gave nor took anything.
    EXPECT_EQ(v.w.Board().Tiles().size(), 5u);
}

TEST(ProducerCheck, TheShippedStartBoardHoldsExactlyTheStarters) {
    ValidatorWorld v;
    v.w.Start();  // seeded from the shipped "Inventory" board
    EXPECT_TRUE(v.Errors().empty()) << testing::PrintToString(v.Errors());
    EXPECT_EQ(v.OnBoard("ProducerCoffee 0"), 2);
    EXPECT_EQ(v.OnBoard("ProducerBaking 0") + v.OnBoard("ProducerGroceries 0") + v.OnBoard("ProducerCacao 0"), 3);
    // The starters' chains retire into storage at shown levels 5 to 8; cacao's first level is
    // outgrown at 20.
    const auto& config = v.w.global.Resolve<Pebblefen::Data::IDataLoader>()->TileConfig();
    EXPECT_EQ(config.FindChain(Coffee)->back().Producer->StorageUnlockLevel, 5);
    EXPECT_EQ(config.FindChain(Baking)->back().Producer->StorageUnlockLevel, 6);
    EXPECT_EQ(config.FindChain(TileType::ProducerGroceries)->back().Producer->StorageUnlockLevel, 7);
    EXPECT_EQ(config.FindChain(TileType::ProducerCacao)->back().Producer->StorageUnlockLevel, 8);
    EXPECT_EQ(config.FindChain(TileType::ProducerCacao)->front().Producer->DeprecatedLevel, 20);
}

TEST(ProducerCheck, ACoffeeMergedUpCountsAsTheTwoItWasMadeOf) {
    ValidatorWorld v;
    auto items = Starters();
    // Drops the coffee at index 3 and raises the one at index 2. Its weight is now 2, equal to the
    // 1 + 1 earned with the two starters.
    items.erase(items.begin() + 3);
    items[2].level = 1;
    v.w.BoardWith(items);
    v.w.Start();
    EXPECT_TRUE(v.Errors().empty());
}

TEST(ProducerCheck, AMissingCoffeeIsReportedAndGivenBackOnTheBoard) {
    ValidatorWorld v;
    auto items = Starters();
    // One coffee is left: 2 earned against 1 owned is a difference of 1, hence the missing level
    // 0.
    items.erase(items.begin() + 3);
    v.w.BoardWith(items);
    v.w.Start();
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"Missing Producer ({producerType},{producerLevel}) ProducerCoffee 0"}));
    EXPECT_EQ(v.OnBoard("ProducerCoffee 0"), 2);
    // Recorded at once: the next load finds it.
    auto disk = v.w.ReadFromDisk<BoardWorld::GridState>();
    int coffees = 0;
    // Counts in the saved record, with no Flush() before the read, so a repair that only changed
    // the live board would fail here.
    for (const auto& [pos, tile] : disk->Grids.at("Inventory").MergeGrid) coffees += tile.Type == Coffee;
    EXPECT_EQ(coffees, 2);
}

TEST(ProducerCheck, OnAFullBoardTheMissingProducerIsQueued) {
    ValidatorWorld v;
    auto items = Starters();
    items.erase(items.begin() + 3);
    // Fills each cell no starter occupies, the removed coffee's included. The filler is the plain
    // Coffee item, which adds nothing to the producer sums.
    for (const Cell& cell : AllCells()) {
        bool taken = false;
        for (const Item& i : items) taken |= i.x == cell.x && i.y == cell.y;
        if (!taken) items.push_back({cell.x, cell.y, "Coffee", 0});
    }
    v.w.BoardWith(items);
    v.w.Start();
    // Asserted rather than expected, because the next lines index the queue.
    ASSERT_EQ(v.w.Saved().RewardQueue.size(), 1u);
    EXPECT_EQ(v.w.Saved().RewardQueue[0].Type, Coffee);
    EXPECT_EQ(v.w.Saved().RewardQueue[0].Level, 0);
}

TEST(ProducerCheck, StoredRetiredAndQueuedProducersCountAsOwned) {
    for (int where = 0; where < 3; ++where) {
        ValidatorWorld v;
        auto items = Starters();
        items.erase(items.begin() + 3);
        v.w.BoardWith(items);
        // The extra producer is written into the record inside the hook: earlier than the check,
        // which runs during Start(), yet after BoardWith has set up the board.
        v.w.installGame = [&v, where](Di::Container& c) {
            c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(std::make_shared<FakeStory>());
            auto& record = v.w.Record();
            if (where == 0) record.MergeInventoryState.Contents.push_back(Entry(Coffee, 0));
            if (where == 1) record.MergeInventoryState.DeprecatedProducers.push_back(Entry(Coffee, 0));
            if (where == 2) record.Grids["Inventory"].RewardQueue.push_back({Coffee, 0, -1, -1, 0, ""});
        };
        v.w.Start();
        EXPECT_TRUE(v.Errors().empty()) << where;
        // Still one on the board: a second would mean the check had overlooked the other place and
        // given a producer back.
        EXPECT_EQ(v.OnBoard("ProducerCoffee 0"), 1) << where;
    }
}

TEST(ProducerCheck, TaskRewardsCountByTheirGrantedFlagsOrWholeForCompletedTasks) {
    ValidatorWorld v;
    v.w.BoardWith(Starters());
    v.w.installGame = [&v](Di::Container& c) {
        c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(std::make_shared<FakeStory>());
        // GiveCoffee's producer reward not granted yet (only the gems); GiveBaking completed
        // before flags were kept; a task the story lacks.
        v.Tasks().TaskRewardsGranted["GiveCoffee"] = {true, false, true};
        // GiveBaking has no entry in TaskRewardsGranted, so its rewards count in full: baking is
        // earned 1 + 1 = 2 with the starter, against 1 owned.
        v.Tasks().CompletedTasksHash = {"GiveBaking", "GoneTask"};
    };
    v.w.Start();
    // Coffee is absent because its flag is false, so the story's L1 producer is not yet earned.
    // GoneTask only reaches the log and does not stop the other tasks from being counted.
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"Missing Producer ({producerType},{producerLevel}) ProducerBaking 0"}));
    EXPECT_TRUE(v.w.app.log.Has(Engine::LogLevel::Error, "Completed task GoneTask not found in StoryData"));
    EXPECT_EQ(v.OnBoard("ProducerBaking 0"), 2);
}

TEST(ProducerCheck, TwoSurplusTypesAreBothReportedAndOnlyOneStoredItemIsRemoved) {
    ValidatorWorld v;
    auto items = Starters();
    items.push_back({1, 5, "ProducerBaking", 0});
    v.w.BoardWith(items);
    v.w.installGame = [&v](Di::Container& c) {
        c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(std::make_shared<FakeStory>());
        // The plain Coffee comes first in storage on purpose: removing by position instead of by
        // type would take the wrong entry. With the stored producer coffee is at 3 owned against 2
        // earned, and baking at 2 against 1.
        v.w.Record().MergeInventoryState.Contents = {Entry(TileType::Coffee, 0), Entry(Coffee, 0)};
    };
    v.w.Start();
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"Extra Producer ({producerType},{producerLevel}) ProducerCoffee 0",
                                        "Extra Producer ({producerType},{producerLevel}) ProducerBaking 0"}));
    // The stored coffee producer goes; the extra baking producer stays on the board.
    ASSERT_EQ(v.w.Record().MergeInventoryState.Contents.size(), 1u);
    EXPECT_EQ(v.w.Record().MergeInventoryState.Contents[0].Type, TileType::Coffee);
    EXPECT_EQ(v.OnBoard("ProducerBaking 0"), 2);
    // The next load removes the other surplus, from the board.
    v.w.analytics->errors.clear();
    // Coffee is back at 2 against 2, so only baking is reported now. Its surplus is not in
    // storage, which leaves the board to take it from.
    v.Validator().Validate();
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"Extra Producer ({producerType},{producerLevel}) ProducerBaking 0"}));
    EXPECT_EQ(v.OnBoard("ProducerBaking 0"), 1);
}

TEST(ProducerCheck, WithAutoRepairOffItOnlyReports) {
    ValidatorWorld v;
    v.w.app.Server(R"({"values": {"AutoRepairProducers": false}})");
    v.w.BoardWith(Starters());
    // The board is complete at this point, so the check made during Start() has nothing to repair
    // whether or not the setting has arrived.
    v.w.Start();
    v.w.Seconds(1.5);  // the server's values are active
    v.w.Board().RemoveQty(Coffee, 0, 1);
    // Writes out the removal before the snapshot is taken; a save still pending could otherwise
    // change the disk later and look like a repair.
    v.w.Flush();
    const auto before = *v.w.ReadFromDisk<BoardWorld::GridState>();
    v.Validator().Validate();
    EXPECT_EQ(v.Errors(),
              (std::vector<std::string>{"Missing Producer ({producerType},{producerLevel}) ProducerCoffee 0"}));
    EXPECT_EQ(v.OnBoard("ProducerCoffee 0"), 1);
    // Compares the whole record, so a producer put into the reward queue would be noticed as well
    // as one put on the board.
    EXPECT_EQ(*v.w.ReadFromDisk<BoardWorld::GridState>(), before);
}

}  // namespace
