// The producer-tile event's drop decision over the real tracker and set cache: the gate, the
// running event and its tile kind, an unfinished free track, and the seeded draw against
// "ProducerEventTileSpawnChance"; a drop comes at level 0 with its chain's last level.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/ProducerEventTile.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/BoardTestSupport.h"
#include "board/IBoardSettings.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "data/DataLoader.h"
#include "producers/storage/MergeStorage.h"

namespace {

using namespace AchievementsTest;
using Data::AchievementEventType;
using Data::TileType;

// Open applies to the producer-tile kind alone. Code that asked about another kind would get false
// even with the gate open, and the drop tests would fail.
class Gate final : public IAchievementEventEnabled {
public:
    bool Get(AchievementEventType kind) override { return open && kind == AchievementEventType::ProducerTile; }
    bool open = true;
};

// The tile shares this object, so a test can change chance between two asks without building a new
// world.
class Chance final : public Board::IBoardSettings {
public:
    int EnergyBoostUnlockLevel2() override { return 999; }
    float BubbleSpawnChance() override { return 0; }
    float ProducerEventTileSpawnChance() override { return chance; }
    float chance = 1;
};

// The tile kind is given as text in Source, as event data carries it. That lets a test keep the
// same event name and vary nothing but the kind.
Data::EventDataBase Event(const std::string& name, const std::string& tileType) {
    Data::EventDataBase e;
    e.CachedName = name;
    e.EventType = AchievementEventType::ProducerTile;
    e.Source = Engine::ParseYaml("TileType: " + tileType + "\n", name + ".yaml");
    return e;
}

// The context must equal the event's CachedName, "Blackout". Otherwise the event has no free track
// left to finish, and the track checks would test nothing.
std::shared_ptr<Data::PebblefenAchievementLong> Milestone(const std::string& id, std::int64_t target) {
    auto a = Long(id, "ProducerTilePoints_Earned", target);
    a->Category = Data::AchievementCategory::Event;
    a->ContextIds = {"Blackout"};
    return a;
}

// Joins two worlds: the board supplies the bus, storage, grid and tile data, and the achievement
// world supplies the events, set cache, tracker and time. By default each condition for a drop
// holds: gate open, event running, chance 1, two unclaimed milestones. A test then breaks one at a
// time.
struct DropWorld {
    DropWorld() : achievements({Milestone("b1", 10), Milestone("b2", 30)}) {
        // Set before Start, so that the cleared signal is declared on the game's bus by the time
        // the tile receives that bus.
        board.installGame = [](Di::Container& c) {
            c.DeclareSignal<AchievementEventClearedSignal>().OptionalSubscriber();
        };
        board.Start();
        // The list holds plain pointers. An event put there must stay alive for as long as the
        // tile is asked.
        achievements.events.active = {&blackout};
        tile = std::make_shared<ProducerEventTile>(
            Unowned(board.game->Bus()), board.game->Resolve<Producers::MergeStorage>(),
            board.game->Resolve<Board::Later<Board::MergeGrid>>(), board.game->Resolve<Board::RewardQueueCommand>(),
            gate, achievements.setCache, Unowned<Framework::Core::ITimeProvider>(achievements.time), chance,
            achievements.tracker, board.game->Resolve<Data::IDataLoader>(), random);
    }
    bool Ask(TileType& type, int& level, int& maxLevel) { return tile->ShouldProduceTile(type, level, maxLevel); }
    // For tests that need the decision alone; the three results are dropped.
    bool Ask() {
        TileType type;
        int level = 0, maxLevel = 0;
        return Ask(type, level, maxLevel);
    }

    BoardTest::BoardWorld board;
    AchievementWorld achievements;
    Data::EventDataBase blackout = Event("Blackout", "BlackoutProducerTileEvent");
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<Chance> chance = std::make_shared<Chance>();
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(11);
    std::shared_ptr<ProducerEventTile> tile;
};

TEST(ProducerEventTile, WithChanceOneEveryProductionDropsTheEventsTileAtLevelZero) {
    DropWorld w;
    for (int i = 0; i < 20; ++i) {
        // Starting values that differ from the expected ones show that the call really writes all
        // three results.
        TileType type = TileType::None;
        int level = -1, maxLevel = -1;
        ASSERT_TRUE(w.Ask(type, level, maxLevel)) << i;
        EXPECT_EQ(type, TileType::BlackoutProducerTileEvent);
        EXPECT_EQ(level, 0);
        // Levels count from zero, so a chain of two levels ends at 1.
        EXPECT_EQ(maxLevel, 1) << "the fixture's chain has two levels";
    }
}

// 400 draws at 0.25 average 100 drops with a standard deviation of about 8.7, so the bounds 60 and
// 140 leave more than four deviations on each side. The seed is fixed, so the count repeats from
// run to run.
TEST(ProducerEventTile, TheSeededDrawFollowsTheChance) {
    DropWorld w;
    w.chance->chance = 0.25f;
    int drops = 0;
    for (int i = 0; i < 400; ++i) drops += w.Ask();
    EXPECT_GT(drops, 60);
    EXPECT_LT(drops, 140);
    // The lower edge: with chance 0 no draw may succeed, not even the smallest.
    w.chance->chance = 0;
    drops = 0;
    for (int i = 0; i < 400; ++i) drops += w.Ask();
    EXPECT_EQ(drops, 0);
}

TEST(ProducerEventTile, NoDropWhenTheKindIsShutTheEventIsMissingOrItsTileIsNoProducerTile) {
    DropWorld w;
    // Set to values a refusal must overwrite: the results have to come back as None, 0 and 0, not
    // as the caller left them.
    TileType type = TileType::Wood;
    int level = 5, maxLevel = 5;
    w.gate->open = false;
    EXPECT_FALSE(w.Ask(type, level, maxLevel));
    EXPECT_EQ(type, TileType::None);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(maxLevel, 0);
    // Opened again so that the missing event is the one reason left for the refusal.
    w.gate->open = true;
    w.achievements.events.active = {};
    EXPECT_FALSE(w.Ask());
    // Same name, so the milestones still belong to it and the refusal comes from the tile kind.
    Data::EventDataBase wrongKind = Event("Blackout", "LimitedEditionRewardTrackTileEvent");
    w.achievements.events.active = {&wrongKind};
    EXPECT_FALSE(w.Ask());
    // A producer-tile kind that the tile configuration has no chain for drops nothing either.
    Data::EventDataBase noChain = Event("Blackout", "ProducerEventTile");
    w.achievements.events.active = {&noChain};
    EXPECT_FALSE(w.Ask());
}

// The chance stays 1, so a refusal here cannot come from the draw. With b1 claimed, b2 decides: no
// status and Completed both still drop, and Claimed ends it.
TEST(ProducerEventTile, AFinishedFreeTrackDropsNoMoreThoughTheEventRuns) {
    DropWorld w;
    w.achievements.State().SetAchievementStatus("b1", AchievementStatus::Claimed);
    EXPECT_TRUE(w.Ask()) << "one milestone still to claim";
    w.achievements.State().SetAchievementStatus("b2", AchievementStatus::Completed);
    EXPECT_TRUE(w.Ask()) << "reached is not claimed";
    w.achievements.State().SetAchievementStatus("b2", AchievementStatus::Claimed);
    EXPECT_FALSE(w.Ask());
}

}  // namespace
