// The support commands that change the board: items into the reward queue (looked up first,
// bounded), items off the board, and time stamps set in the future pulled back, group by group.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/ModifyGridRemoteCommand.h"
#include "board/ModifyRewardQueueRemoteCommand.h"
#include "board/ResetTimersRemoteCommand.h"
#include "board/RewardQueueCommand.h"
#include "data/FixTestSupport.h"
#include "data/records/StoreState.h"
#include "data/records/ThriftShopEventState.h"
#include "data/records/TipJarState.h"
#include "framework/core/ITimeProvider.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/LogCapture.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Board;
using BoardTest::BoardWorld;
using BoardTest::Item;
using Data::RemoteCommandAction;
using Data::RemoteCommandData;
using SaveTime = Framework::Data::SaveTime;

// Builds the data for one command. The id is optional so that a command without one can be written
// too, and the action defaults to Add, so the board tests have to ask for Remove themselves.
RemoteCommandData Command(std::optional<std::string> id, int level, int quantity,
                          RemoteCommandAction action = RemoteCommandAction::Add) {
    RemoteCommandData data;
    data.Id = std::move(id);
    data.Level = level;
    data.Quantity = quantity;
    data.CommandAction = action;
    return data;
}

// ---- The reward queue ----

class ModifyRewardQueueTest : public ::testing::Test {
protected:
    // Start(false) leaves the board closed. The queue lives in the saved record, so items can be
    // added to it without an open board.
    ModifyRewardQueueTest() { w.Start(false); }
    // Makes a fresh handler on each call, wired to the game's queue command and the data loader,
    // so one test can invoke several commands without sharing handler state. The world has to be
    // started first, because both services are resolved from it.
    ModifyRewardQueueRemoteCommand Handler() {
        return ModifyRewardQueueRemoteCommand(Di::Optional<RewardQueueCommand>(w.game->Resolve<RewardQueueCommand>()),
                                              Di::Optional<Data::IDataLoader>(w.global.Resolve<Data::IDataLoader>()));
    }
    // Reads the record in memory, not the file. The at() call throws if the Inventory grid is
    // missing instead of quietly creating an empty one.
    const std::deque<Data::RewardQueueItem>& Queue() { return w.Record().Grids.at("Inventory").RewardQueue; }

    BoardTest::BoardWorld w;
};

TEST_F(ModifyRewardQueueTest, QueuesTheItemsAndNamesThem) {
    // The answer has the form type_level (quantity). The quantity becomes that many separate queue
    // entries, so 3 gives three items of level 1, not one item with a count.
    EXPECT_EQ(Handler().Invoke(Command("ProducerWood", 1, 3)), "ProducerWood_1 (3)");
    ASSERT_EQ(Queue().size(), 3u);
    for (const auto& item : Queue()) {
        EXPECT_EQ(item.Type, Data::TileType::ProducerWood);
        EXPECT_EQ(item.Level, 1);
    }
    // Nothing settles the world between Invoke and this read, so the save has to happen inside the
    // command itself.
    EXPECT_EQ(w.ReadFromDisk<BoardWorld::GridState>()->Grids.at("Inventory").RewardQueue.size(), 3u) << "saved at once";
    // The id may also be the enumerator's number as decimal text. The answer still carries the
    // name, so the number is resolved to a type before the line is built.
    EXPECT_EQ(Handler().Invoke(Command(std::to_string(static_cast<int>(Data::TileType::Wood)), 0, 1)), "Wood_0 (1)")
        << "a type by its number";
}

// One command that must be refused. The name becomes the suffix of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct RefusedCase {
    const char* name;
    RemoteCommandData data;
};

class RefusedRewardQueueTest : public ModifyRewardQueueTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRewardQueueTest, ThrowsBeforeQueueingAnything) {
    // Any exception type will do here. What matters is the check that follows: the queue is still
    // empty, so the whole command is validated before its first item goes in.
    EXPECT_ANY_THROW(Handler().Invoke(GetParam().data));
    EXPECT_TRUE(Queue().empty());
}

// The lookup is case-sensitive, so "wood" fails where "Wood" works. A number is accepted only if
// it names a type, and a known type is still refused at a level its chain lacks. MaxQuantity + 1
// is the smallest quantity over the bound, and it must not leave a partly filled queue.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRewardQueueTest,
    ::testing::Values(RefusedCase{"UnknownType", Command("Unicorn", 0, 1)},
                      RefusedCase{"NoId", Command(std::nullopt, 0, 1)}, RefusedCase{"WrongCase", Command("wood", 0, 1)},
                      RefusedCase{"LevelBeyondTheChain", Command("Wood", 9, 1)},
                      RefusedCase{"UnnamedNumber", Command("123456", 0, 1)},
                      RefusedCase{"MoreThanTheBound",
                                  Command("Wood", 0, ModifyRewardQueueRemoteCommand::MaxQuantity + 1)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ModifyRewardQueueTest, TheBoundItselfAndNothingAreAllowed) {
    // A quantity of 0 is a success that queues nothing. It still gets its answer line, with the 0
    // in it.
    EXPECT_EQ(Handler().Invoke(Command("Wood", 0, 0)), "Wood_0 (0)");
    EXPECT_TRUE(Queue().empty());
    Handler().Invoke(Command("Wood", 0, ModifyRewardQueueRemoteCommand::MaxQuantity));
    // The bound is inclusive: MaxQuantity items are all queued, while one more is refused as a
    // whole.
    EXPECT_EQ(Queue().size(), static_cast<std::size_t>(ModifyRewardQueueRemoteCommand::MaxQuantity));
}

TEST(ModifyRewardQueueWithoutBoard, LeavesTheCommandOpen) {
    // Both services are empty optionals. Building the handler this way is allowed; only Invoke
    // throws.
    ModifyRewardQueueRemoteCommand handler{{}, {}};
    EXPECT_THROW(handler.Invoke(Command("Wood", 0, 1)), std::runtime_error);
}

// ---- Items off the board ----

class ModifyGridTest : public ::testing::Test {
protected:
    // Three loose Wood 2 are the targets. The other three each differ in one respect: Wood 1 in
    // level, Stone 2 in type, and the last Wood 2 by being boxed. A removal that ignores any of
    // these conditions therefore shows up in the counts.
    void Start() {
        w.BoardWith({{0, 0, "Wood", 2},
                     {0, 1, "Wood", 2},
                     {0, 2, "Wood", 2},
                     {1, 0, "Wood", 1},
                     {1, 1, "Stone", 2},
                     BoardTest::Boxed({2, 0, "Wood", 2})});
        w.Start();
    }
    // Runs the command on the live grid, then lets the world settle so that the removed tiles are
    // gone before a test reads the board. Start() has to come first, since the grid is resolved
    // from the running game.
    std::string Invoke(RemoteCommandData data) {
        ModifyGridRemoteCommand handler(Di::Optional<MergeGrid>(w.game->Resolve<MergeGrid>()));
        std::string line = handler.Invoke(data);
        w.Settle();
        return line;
    }
    // Compares the whole description, so "Wood 2" does not count a tile described as "Wood 2
    // boxed". Each match adds 1 to n.
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& [cell, described] : w.Contents()) n += described == text;
        return n;
    }

    BoardTest::BoardWorld w;
};

TEST_F(ModifyGridTest, AllOfAKindAndLevelGoAndNoOthers) {
    Start();
    // A quantity of -1 means no limit. The answer is an empty line, unlike the reward queue's,
    // which names the items.
    EXPECT_EQ(Invoke(Command("Wood", 2, -1, RemoteCommandAction::Remove)), "");
    EXPECT_EQ(Count("Wood 2"), 0);
    EXPECT_EQ(Count("Wood 2 boxed"), 1) << "a boxed item is not in hand";
    EXPECT_EQ(Count("Wood 1"), 1);
    EXPECT_EQ(Count("Stone 2"), 1);
    // Six tiles less the three loose Wood 2 leaves three in the file: Wood 1, Stone 2 and the
    // boxed Wood 2.
    EXPECT_EQ(w.ReadFromDisk<BoardWorld::GridState>()->Grids.at("Inventory").MergeGrid.Entries().size(), 3u);
}

TEST_F(ModifyGridTest, AQuantityTakesThatManyAndNeverMoreThanThereAre) {
    Start();
    // Two of the three loose tiles go. Which one stays is left open, so only the count is checked.
    Invoke(Command("Wood", 2, 2, RemoteCommandAction::Remove));
    EXPECT_EQ(Count("Wood 2"), 1);
    // The quantity is an upper limit: with one matching tile left, a huge number removes that one
    // and neither fails nor goes on to other tiles.
    Invoke(Command("Wood", 2, 1'000'000'000, RemoteCommandAction::Remove));
    EXPECT_EQ(Count("Wood 2"), 0);
    EXPECT_EQ(Count("Stone 2"), 1);
}

TEST_F(ModifyGridTest, AnythingButRemoveChangesNothing) {
    Start();
    // The whole contents are kept, cell by cell, so a tile that merely moved would fail the
    // comparison as well.
    const auto before = w.Contents();
    EXPECT_EQ(Invoke(Command("Wood", 2, -1, RemoteCommandAction::Add)), "");
    EXPECT_EQ(w.Contents(), before);
}

// ---- Timers ----

class FixedTime final : public Framework::Core::ITimeProvider {
public:
    explicit FixedTime(Engine::UtcTime at) : at_(at) {}
    // Gives the same instant on every call, so a time stamp that was pulled back can be compared
    // for equality and the logged time is known beforehand.
    Engine::UtcTime Now() const override { return at_; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }

private:
    Engine::UtcTime at_;
};

// The odd 6 milliseconds show that the fraction of a second survives: the log line checked below
// ends in .0060000Z, with seven digits.
const SaveTime Now = SaveTime(std::chrono::milliseconds(1'800'000'000'006));
const SaveTime Later = Now + std::chrono::hours(2);
const SaveTime Earlier = Now - std::chrono::hours(1);

// A save manager that keeps its record in memory and counts the forced saves in its forced field,
// which the save checks below rely on.
template <class T>
using Held = RewardsTest::CountingSaveManager<T>;

// Records with one time stamp in the future and one in the past wherever a group has two.
struct Timers {
    // The managers are shared with the handler, so a test can look at the same records and save
    // counts after the command has run.
    std::shared_ptr<Held<Data::PlayerState>> player = std::make_shared<Held<Data::PlayerState>>();
    std::shared_ptr<Held<Data::MergeGridState>> boards = std::make_shared<Held<Data::MergeGridState>>();
    std::shared_ptr<Held<Data::StoreState>> store = std::make_shared<Held<Data::StoreState>>();
    std::shared_ptr<Held<Data::TipJarState>> tipJar = std::make_shared<Held<Data::TipJarState>>();
    std::shared_ptr<Held<Data::ThriftShopEventState>> thrift = std::make_shared<Held<Data::ThriftShopEventState>>();

    Timers() {
        // In the player's record, one of the two energy times and two of the three ad times lie in
        // the future. That gives the expected counts of 1 for Energy and 2 for Ads.
        auto& p = player->record;
        p.LastEnergyRegen = Later;
        p.LastEnergyCostReset = Earlier;
        p.LastAdWatchProducerRushReset = Later;
        p.LastAdWatchBubblePopReset = Later;
        p.LastAdWatchRefreshShopReset = Earlier;
        // Two boards get the same pair of producers, so the Producers group counts 2 only if it
        // goes through every board in the record.
        for (const char* id : {"Inventory", "Shrine1"}) {
            Data::MergeTileData producer;
            producer.Type = Data::TileType::ProducerWood;
            producer.ProducerState = Data::ProducerState{};
            producer.ProducerState->LastRechargeStartTime = Later;
            // A copy of the first producer that differs only in its time. The future one goes to x
            // 0 and the past one to x 1, which is how Recharge() picks them.
            Data::MergeTileData resting = producer;
            resting.ProducerState->LastRechargeStartTime = Earlier;
            boards->record.Grids[id].MergeGrid[Data::GridPos{0, 0, 0}] = producer;
            boards->record.Grids[id].MergeGrid[Data::GridPos{1, 0, 0}] = resting;
        }
        // Two of the shop's three times are in the future. With one each from the tip jar and the
        // thrift shop, Shops comes to 4, and all groups together to 1 + 2 + 2 + 4 = 9.
        auto& shop = store->record.ShopStates[Data::BuildingId::SlimeStorage];
        shop.LastRefresh = Later;
        shop.FlashSaleLastRefresh = Earlier;
        shop.LastOpen = Later;
        tipJar->record.LastRefresh = Later;
        thrift->record.LastRefreshTime = Later;
    }
    // Without the store, an empty Record stands in its place. No live board is passed in either
    // case, so these tests cover the saved records alone.
    ResetTimersRemoteCommand Handler(bool withStore = true) {
        using R = ResetTimersRemoteCommand;
        return R(std::make_shared<FixedTime>(Now), R::Record<Data::PlayerState>(player),
                 R::Record<Data::MergeGridState>(boards),
                 withStore ? R::Record<Data::StoreState>(store) : R::Record<Data::StoreState>(),
                 R::Record<Data::TipJarState>(tipJar), R::Record<Data::ThriftShopEventState>(thrift));
    }
    // Reads a producer's recharge time by board and column: x 0 started in the future, x 1 in the
    // past. Both must exist, as nothing is created here.
    SaveTime Recharge(const char* board, int x) {
        return boards->record.Grids.at(board).MergeGrid.At(Data::GridPos{x, 0, 0}).ProducerState->LastRechargeStartTime;
    }
};

struct GroupCase {
    const char* name;
    const char* id;
    // The number of time stamps moved, not of records touched: two ad times in one record count 2.
    int pulled;
    // Records saved: player, board, store, tip jar, thrift shop.
    std::array<int, 5> saves;
};

class ResetTimersGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ResetTimersGroupTest, PullsTheGroupsFutureTimesBackToNow) {
    const GroupCase& c = GetParam();
    TestSupport::LogCapture log;
    Timers t;
    auto handler = t.Handler();
    RemoteCommandData data;
    // For an empty string the Id is not set at all, so that case tests a command that names no
    // group.
    if (*c.id) data.Id = c.id;
    EXPECT_EQ(handler.Invoke(data), "");
    EXPECT_EQ(handler.LastCount(), c.pulled);
    // A record is saved once per group that changed something in it, and not at all when nothing
    // was pulled. That is why All saves the player twice, once for energy and once for ads, and
    // the others once.
    EXPECT_EQ(
        (std::array<int, 5>{t.player->forced, t.boards->forced, t.store->forced, t.tipJar->forced, t.thrift->forced}),
        c.saves);
    // The log repeats the group as it was given, even an unknown one, and writes All when the
    // command names none. The line appears exactly once, also for a count of 0.
    const std::string group = *c.id ? c.id : "All";
    EXPECT_EQ(log.CountMessage("ResetTimers " + group + ": pulled " + std::to_string(c.pulled) +
                               " future timestamps back to 2027-01-15T08:00:00.0060000Z"),
              1)
        << (log.Lines().empty() ? "" : log.Lines().back());

    const bool all = group == "All";
    // A time must be either exactly Now or still exactly Later, so both a missed group and a
    // change to a neighbouring group fail.
    auto expect = [&](SaveTime value, bool pulled, const char* what) {
        EXPECT_EQ(value, pulled ? Now : Later) << what;
    };
    expect(t.player->record.LastEnergyRegen, all || group == "Energy", "energy");
    expect(t.player->record.LastAdWatchProducerRushReset, all || group == "Ads", "ads");
    expect(t.Recharge("Shrine1", 0), all || group == "Producers", "a producer of another board");
    expect(t.store->record.ShopStates.at(Data::BuildingId::SlimeStorage).LastOpen, all || group == "Shops", "a shop");
    expect(t.thrift->record.LastRefreshTime, all || group == "Shops", "the thrift shop");
    // Checked for every case, All included: the command only pulls times back and never moves a
    // past one forward.
    EXPECT_EQ(t.player->record.LastEnergyCostReset, Earlier) << "a past time stays";
    EXPECT_EQ(t.Recharge("Inventory", 1), Earlier);
}

// An unknown or wrongly cased group is no error, unlike an unknown item in the reward queue: it
// pulls nothing, saves nothing and still returns an empty answer.
INSTANTIATE_TEST_SUITE_P(Groups, ResetTimersGroupTest,
                         ::testing::Values(GroupCase{"Energy", "Energy", 1, {1, 0, 0, 0, 0}},
                                           GroupCase{"Ads", "Ads", 2, {1, 0, 0, 0, 0}},
                                           GroupCase{"Producers", "Producers", 2, {0, 1, 0, 0, 0}},
                                           GroupCase{"Shops", "Shops", 4, {0, 0, 1, 1, 1}},
                                           GroupCase{"OrdersWaitForTheirRecords", "Orders", 0, {0, 0, 0, 0, 0}},
                                           GroupCase{"EmptyIsAll", "", 9, {2, 1, 1, 1, 1}},
                                           GroupCase{"All", "All", 9, {2, 1, 1, 1, 1}},
                                           GroupCase{"WrongCase", "energy", 0, {0, 0, 0, 0, 0}},
                                           GroupCase{"NoSuchGroup", "Timers", 0, {0, 0, 0, 0, 0}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ResetTimers, WithoutTheStoreTheOtherShopTimesAreStillPulledBack) {
    TestSupport::LogCapture log;
    Timers t;
    RemoteCommandData data;
    data.Id = "Shops";
    // With the store missing, the group's other records are still handled: tip jar and thrift shop
    // give 2 instead of 4, and the shop's own time stays at Later.
    auto handler = t.Handler(false);
    handler.Invoke(data);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "ResetTimers: StoreState isn't bound here, shop timers left unchanged"));
    EXPECT_EQ(t.store->record.ShopStates.at(Data::BuildingId::SlimeStorage).LastOpen, Later);
    EXPECT_EQ(t.tipJar->record.LastRefresh, Now);
    EXPECT_EQ(handler.LastCount(), 2);
}

TEST(ResetTimers, TwoFutureEnergyTimesCountTwo) {
    Timers t;
    // The constructor leaves this time in the past, so moving it ahead makes both energy times
    // count.
    t.player->record.LastEnergyCostReset = Later;
    RemoteCommandData data;
    data.Id = "Energy";
    auto handler = t.Handler();
    handler.Invoke(data);
    EXPECT_EQ(handler.LastCount(), 2);
}

TEST(ResetTimers, TheShownBoardsLiveProducersArePulledBackAndStaySoWhenTheBoardSaves) {
    BoardWorld w;
    w.BoardWith({{0, 0, "ProducerWood", 1}});
    w.Start();
    const Engine::UtcTime now = w.global.Resolve<Framework::Core::ITimeProvider>()->Now();
    // The clock's time is cut to whole milliseconds before it becomes a SaveTime, so the live
    // value and its saved copy can be compared for equality.
    const SaveTime future = std::chrono::floor<std::chrono::milliseconds>(now) + std::chrono::hours(3);
    // Points into the tile on the board, not into the record, so it shows whether the command
    // reached the live state.
    auto* live = w.TileAt({0, 0})->ProducerState();
    ASSERT_NE(live, nullptr);
    live->LastRechargeStartTime = future;
    w.Board().ForceBoardSave();  // the record copies the live state
    ASSERT_EQ(w.Saved().MergeGrid.At(Data::GridPos{0, 0, 0}).ProducerState->LastRechargeStartTime, future);

    // Only the player's and the boards' records are bound, this time from the game's own save
    // managers. The last argument is the live grid, which the record-only tests leave out.
    ResetTimersRemoteCommand handler(w.global.Resolve<Framework::Core::ITimeProvider>(),
                                     ResetTimersRemoteCommand::Record<Data::PlayerState>(
                                         w.global.Resolve<Framework::Data::ISaveManager<Data::PlayerState>>()),
                                     ResetTimersRemoteCommand::Record<Data::MergeGridState>(
                                         w.global.Resolve<Framework::Data::ISaveManager<Data::MergeGridState>>()),
                                     {}, {}, {}, Di::Optional<MergeGrid>(w.game->Resolve<MergeGrid>()));
    RemoteCommandData data;
    data.Id = "Producers";
    handler.Invoke(data);
    EXPECT_EQ(handler.LastCount(), 1) << "the live state and its saved copy are one time stamp";
    EXPECT_LT(live->LastRechargeStartTime, future);
    // A board save copies the live state over the record. Had only the record been pulled back,
    // this save would write the future time to disk again.
    w.Board().ForceBoardSave();
    EXPECT_LT(w.ReadFromDisk<BoardWorld::GridState>()
                  ->Grids.at("Inventory")
                  .MergeGrid.At(Data::GridPos{0, 0, 0})
                  .ProducerState->LastRechargeStartTime,
              future);
}

}  // namespace

namespace {

// ---- The family in a game with the board ----

TEST(RemoteCommandFamily, EveryKindWithAHandlerHasOneAndItsServicesAreFound) {
    BoardWorld w;
    w.Start(false);
    // The container is a child of the game's, so each handler finds its services there, as it
    // would in play.
    Di::Container commands("Commands", w.game.get());
    commands.BindPlugins<Data::RemoteCommand>();
    using T = Data::RemoteCommandType;
    // Counted apart from the handlers map, where a second handler of the same kind would replace
    // the first unnoticed. Comparing the whole map catches missing, doubled and unexpected kinds.
    std::map<T, int> kinds;
    std::map<T, std::shared_ptr<Data::RemoteCommand>> handlers;
    for (const auto& handler : commands.ResolveAll<Data::RemoteCommand>()) {
        ++kinds[handler->HandlesType()];
        handlers[handler->HandlesType()] = handler;
    }
    EXPECT_EQ(kinds, (std::map<T, int>{{T::ModifyRewardQueue, 1},
                                       {T::ModifyGrid, 1},
                                       {T::ModifyCurrency, 1},
                                       {T::GrantEntitlement, 1},
                                       {T::ResetTimers, 1}}))
        << "offers and event tracks wait for their services";

    // Each reached the services of the game it runs in.
    const int gems = w.Wallet().GemBalance();
    handlers.at(T::ModifyCurrency)->Invoke(Command("Gems", 0, 5));
    EXPECT_EQ(w.Wallet().GemBalance(), gems + 5);
    handlers.at(T::ModifyRewardQueue)->Invoke(Command("Wood", 1, 2));
    EXPECT_EQ(w.Record().Grids.at("Inventory").RewardQueue.size(), 2u);
    handlers.at(T::GrantEntitlement)->Invoke(Command("Hat", 0, 1));
    EXPECT_EQ(w.Player().UnlockedCustomizations.count("Hat"), 1u);
    // No wood was placed on this board, so the removal finds nothing and must not treat that as a
    // failure.
    EXPECT_NO_THROW(handlers.at(T::ModifyGrid)->Invoke(Command("Wood", 1, -1, RemoteCommandAction::Remove)));
    EXPECT_NO_THROW(handlers.at(T::ResetTimers)->Invoke(Command(std::nullopt, 0, 1)));
}

}  // namespace
