// The event kinds' gate on their trigger tasks, and what the running reward-track events add to
// an order: ceil(0.05 x gold) of the tile event's tiles and ceil(0.17 x gold) of the track's
// points, only while the kind is open, an event of it runs and its free track is not all claimed.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/AchievementEventEnabled.h"
#include "achievements/OrderEventRewards.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/BoardTestSupport.h"
#include "core/IServerSettings.h"
#include "core/RemoteSettings.h"
#include "data/DataLoader.h"
#include "data/records/TaskState.h"

namespace {

using namespace AchievementsTest;
using Data::AchievementEventType;

// Covers what running events add to an order, and the gate that decides whether a kind of event is
// open. The payout tests build an OrderWorld, where this switch stands in for the gate, so a test
// can shut all kinds at once and look at the other conditions alone. EventGate tests the real gate
// instead, with server triggers, a task record and a tracker that comes up late. The last table
// covers the season pass, whose points follow the order's own figure and the deluxe track rather
// than its gold.
class Gate final : public IAchievementEventEnabled {
public:
    bool Get(AchievementEventType) override { return open; }
    bool open = true;
};

Data::EventDataBase Event(const std::string& name, AchievementEventType kind, const std::string& tileType) {
    Data::EventDataBase e;
    e.CachedName = name;
    e.EventType = kind;
    // The tile type is read from this source, so the event's name and its tile can differ. Events
    // without a tile pass "None".
    e.Source = Engine::ParseYaml("TileType: " + tileType + "\n", name + ".yaml");
    return e;
}

std::shared_ptr<Data::PebblefenAchievementLong> Milestone(const std::string& id, const std::string& context) {
    auto a = Long(id, "Points_Earned", 10);
    a->Category = Data::AchievementCategory::Event;
    // The context is the event's name and ties the milestone to that event's track. Claiming "t1"
    // finishes the track of "Limited" and leaves "Bats" running.
    a->ContextIds = {context};
    return a;
}

struct OrderWorld {
    OrderWorld() : achievements({Milestone("t1", "Limited"), Milestone("r1", "Bats")}) {
        board.Start();
        // The list holds the addresses of this object's own members, so an OrderWorld must stay
        // where it was built; a copy would still point into the first one.
        achievements.events.active = {&limited, &bats};
        rewards = std::make_shared<OrderEventRewards>(gate, achievements.setCache, achievements.tracker,
                                                      Unowned<Framework::Core::ITimeProvider>(achievements.time),
                                                      std::shared_ptr<Core::IServerSettings>(board.app.settings),
                                                      board.game->Resolve<Data::IDataLoader>());
    }
    BoardTest::BoardWorld board;
    AchievementWorld achievements;
    Data::EventDataBase limited =
        Event("Limited", AchievementEventType::RewardTrackTile, "LimitedEditionRewardTrackTileEvent");
    Data::EventDataBase bats = Event("Bats", AchievementEventType::RewardTrack, "None");
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // Declared last and so destroyed first, before the board and the achievements whose parts it
    // was given.
    std::shared_ptr<OrderEventRewards> rewards;
};

TEST(OrderEventRewards, AThirtyGoldOrderPaysTwoEventTilesAndSixPoints) {
    OrderWorld w;
    const auto tiles = w.rewards->RewardTrackTileReward(30);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->Type, Data::RewardType::Tile);
    // The reward names the event's tile type, not the event, which is called "Limited".
    EXPECT_EQ(tiles->Value, "LimitedEditionRewardTrackTileEvent");
    EXPECT_EQ(tiles->Level, 0);
    EXPECT_EQ(tiles->Quantity, 2) << "the ceiling of 1.5";
    const auto points = w.rewards->RewardTrackPointsReward(30);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->Currency, Data::CurrencyType::OrderPoints);
    // Points carry their amount as text in Value, while tiles carry theirs as a number in
    // Quantity.
    EXPECT_EQ(points->Value, "6") << "the ceiling of 5.1";
}

TEST(OrderEventRewards, NothingWhileTheKindIsShutTheEventIsGoneOrItsTrackIsClaimed) {
    OrderWorld w;
    w.gate->open = false;
    EXPECT_FALSE(w.rewards->RewardTrackTileReward(30));
    EXPECT_FALSE(w.rewards->RewardTrackPointsReward(30));
    // Opened again so that the next empty result can only come from the claimed track. The steps
    // of this test build on each other, so their order counts.
    w.gate->open = true;
    // "t1" is the only milestone of "Limited", so this one claim completes its free track.
    w.achievements.State().SetAchievementStatus("t1", AchievementStatus::Claimed);
    EXPECT_FALSE(w.rewards->RewardTrackTileReward(30));
    EXPECT_TRUE(w.rewards->RewardTrackPointsReward(30)) << "the other track still runs";
    w.achievements.events.active = {};
    EXPECT_FALSE(w.rewards->RewardTrackPointsReward(30));
    EXPECT_FALSE(w.rewards->RewardTrackPointsReward(0)) << "no gold, no points";
}

TEST(OrderEventRewards, ATileKindOutsideTheRewardTrackRangeOrWithoutAChainPaysNoTiles) {
    OrderWorld w;
    // Keeps the name "Limited" so that the unclaimed milestone "t1" still belongs to it. The tile
    // type is then the only reason for paying nothing.
    Data::EventDataBase producerKind =
        Event("Limited", AchievementEventType::RewardTrackTile, "BlackoutProducerTileEvent");
    w.achievements.events.active = {&producerKind};
    EXPECT_FALSE(w.rewards->RewardTrackTileReward(30));
    Data::EventDataBase noChain = Event("Limited", AchievementEventType::RewardTrackTile, "RewardTrackTile");
    w.achievements.events.active = {&noChain};
    EXPECT_FALSE(w.rewards->RewardTrackTileReward(30));
}

struct GateCase {
    const char* name;
    const char* triggers;
    AchievementEventType kind;
    bool taskDone;
    bool open;
};

class EventGate : public testing::TestWithParam<GateCase> {};

TEST_P(EventGate, OpensOnTheKindsTriggerTask) {
    const auto& c = GetParam();
    BoardTest::BoardWorld board;
    // The triggers are spliced into the JSON as they stand, each pairing an event kind with a task
    // by a colon.
    board.ActiveServerValues(std::string(R"({"values": {"EventTaskTriggers": ")") + c.triggers + R"("}})");
    AchievementWorld achievements({});
    auto tasks = std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    // Must be the same name as the part after the colon in the triggers, or NamedAndDone would
    // stay shut.
    if (c.taskDone) tasks->record.CompletedTasksHash.insert("Kitchen");
    // The tracker is looked up when it is asked for, so the gate can be built before the
    // achievements are enabled.
    auto tracker = std::make_shared<Board::Later<AchievementTracker>>([&achievements] { return achievements.tracker; });
    AchievementEventEnabled gate(tasks, std::shared_ptr<Core::IServerSettings>(board.app.settings), tracker);
    // Holds for each case, also for those with no trigger to wait for: the kind stays shut until
    // the tracker is initialised.
    EXPECT_FALSE(gate.Get(c.kind)) << "never before the achievements are up";
    achievements.Enable();
    ASSERT_TRUE(achievements.tracker->IsInitialized());
    EXPECT_EQ(gate.Get(c.kind), c.open);
}

// Only a named task that is not done keeps a kind shut. A kind without a trigger is open, and
// "RewardTrack" without a colon names no task, so it counts as no trigger too.
INSTANTIATE_TEST_SUITE_P(
    Triggers, EventGate,
    testing::Values(GateCase{"NamedAndDone", "RewardTrack:Kitchen", AchievementEventType::RewardTrack, true, true},
                    GateCase{"NamedNotDone", "RewardTrack:Kitchen", AchievementEventType::RewardTrack, false, false},
                    GateCase{"NotNamed", "RewardTrack:Kitchen", AchievementEventType::ProducerTile, false, true},
                    GateCase{"Unparsable", "RewardTrack", AchievementEventType::RewardTrack, false, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- The season pass's points on orders ---------------------------------------------------------

struct PassPointsCase {
    const char* name;
    int orderPoints;
    bool passRuns, gateOpen, deluxe;
    // Empty means no reward at all, which differs from a reward of few points.
    std::optional<std::string> paid;
    std::optional<int> analyticsBonus;  // what the points' credit names as "DeluxeBonus"
};

class PassPointsTable : public testing::TestWithParam<PassPointsCase> {};

TEST_P(PassPointsTable, AnOrderPaysAtLeastOnePointAndTheDeluxeBonus) {
    const auto& c = GetParam();
    OrderWorld w;
    Data::EventDataBase pass = Event("Pass", AchievementEventType::Milestone, "None");
    // Replaces the whole source, so the TileType line written by Event is gone and the bonus is
    // the only entry.
    pass.Source = Engine::ParseYaml("DeluxeBonusOrderCurrency: 2\n", "Pass.yaml");
    // Joins the two events that already run, so the pass has to be picked out from among them.
    if (c.passRuns) w.achievements.events.active.push_back(&pass);
    w.gate->open = c.gateOpen;
    // Owning the deluxe track takes two entries: the event's name and the same name with "_deluxe"
    // added.
    if (c.deluxe) w.achievements.State().PremiumEventTracks = {"Pass", "Pass_deluxe"};
    EXPECT_EQ(w.rewards->DeluxeBonusOrderCurrency(), c.analyticsBonus);
    const auto reward = w.rewards->SeasonPassPointsReward(c.orderPoints);
    // Stops on a mismatch, because the lines below read both values.
    ASSERT_EQ(reward.has_value(), c.paid.has_value());
    if (!reward) return;
    EXPECT_EQ(reward->Currency, Data::CurrencyType::PassPoints);
    EXPECT_EQ(reward->Value, *c.paid);
    EXPECT_EQ(reward->Name, *c.paid + " Points");
}

// The figure is raised to at least 1 before the bonus is added: 0 points with deluxe give 1 + 2 =
// "3", not "2". NoPass pays and names nothing although the deluxe entries are held, since no pass
// runs.
INSTANTIATE_TEST_SUITE_P(Table, PassPointsTable,
                         testing::Values(PassPointsCase{"NoFigureStillOne", 0, true, true, false, "1", std::nullopt},
                                         PassPointsCase{"TheOrdersFigure", 4, true, true, false, "4", std::nullopt},
                                         PassPointsCase{"DeluxeAddsItsBonus", 0, true, true, true, "3", 2},
                                         PassPointsCase{"NoPass", 4, false, true, true, std::nullopt, std::nullopt},
                                         PassPointsCase{"KindShut", 4, true, false, false, std::nullopt, std::nullopt},
                                         // The analytics name the bonus of an owned track whatever the gate.
                                         PassPointsCase{"KindShutDeluxe", 4, true, false, true, std::nullopt, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
