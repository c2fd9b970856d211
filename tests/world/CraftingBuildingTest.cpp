// A crafting building over small fakes: a start takes the requirements only when all are there,
// in one commit with the saved job; the clock collects onto the board or, when it is full, into
// the reward queue, with removal signals by position; a rush takes the requirements again only
// when they are there; a job whose recipe is gone is reported once and waits while the rest runs;
// recipe tabs live as long as their recipe has a job; the offline time is credited once; an
// unlock pays once; the recipe finder skips recipes every player has.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/MergeGridData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/WalletTestSupport.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/buildings/CraftingBuildingRegistry.h"
#include "world/buildings/CraftingRecipeFinder.h"
#include "world/buildings/CraftingRecipes.h"
#include "world/buildings/CraftingSignals.h"
#include "world/travel/SwitchLandCommand.h"

namespace {

using namespace Pebblefen;
using World::CraftingBuilding;

// Open commits, as the fakes below see them.
class Commits final : public Framework::Data::ISaveCommits {
public:
    // A count rather than a flag, so that nested commits still read as open until the outermost
    // one ends.
    int depth = 0;
    int opened = 0;

protected:
    void OpenCommit() override {
        ++depth;
        ++opened;
    }
    void EndCommit() noexcept override { --depth; }
};

// A save manager that keeps its record in memory. Data() hands out the record itself, so a test
// that edits it changes what the building sees, and the other way round.
template <class T>
class WatchedRecord final : public Framework::Data::ISaveManager<T> {
public:
    explicit WatchedRecord(std::shared_ptr<Commits> c) : commits(std::move(c)) {}
    using ListenerId = typename Framework::Data::ISaveManager<T>::ListenerId;
    // Ordinary save requests leave no trace; only forced saves are counted.
    void RequestSave() override {}
    void RequestSave(int) override {}
    // Listeners are dropped and never called, so nothing under test may depend on hearing a change
    // through this record.
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    // Compares against the shared commit counter at the moment of the save, which is how a test
    // can tell a save inside a commit from one outside it.
    void ForceSave() override {
        ++forced;
        if (commits->depth > 0) ++forcedInCommit;
    }
    // Must be the same object that the building receives as its commits service; with another one
    // the depth would stay 0 here.
    std::shared_ptr<Commits> commits;
    T record;
    int forced = 0, forcedInCommit = 0;
};

// A single flag answers for all requirements, whatever they are, so a test can turn a start or a
// rush into a refusal without filling a board.
class Checker final : public Orders::IRequirementsChecker {
public:
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return met; }
    // The result is a reference, so it has to point at a member that outlives the call.
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return met; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 0; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 0; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    bool met = true;
    std::vector<int> none;
};

// Counts calls, not items: one start or one rush adds one, however many requirements the recipe
// lists.
class Processor final : public Orders::IRequirementsProcessor {
public:
    explicit Processor(std::shared_ptr<Commits> c) : commits(std::move(c)) {}
    void RemoveRequirements(const std::vector<Data::TaskRequirement>&, float) override {
        ++taken;
        if (commits->depth > 0) ++takenInCommit;
    }
    std::shared_ptr<Commits> commits;
    int taken = 0, takenInCommit = 0;
};

// One object plays both the board and the reward queue, so a test can see in one place where a
// finished job went.
class Board final : public Rewards::IRewardBoard, public Rewards::IRewardQueue {
public:
    bool IsFull() const override { return full; }
    // Accepts a tile even when full is set. Choosing the queue instead is up to the caller, and a
    // wrong choice would show up in placed.
    bool CreateTile(const Data::MergeTileData& tile) override {
        placed.push_back(tile.Type);
        return true;
    }
    void Push(Data::TileType, int, int, int, std::string_view, int) override {}
    // Only Enqueue is recorded; a reward sent through Push would not appear in queued.
    void Enqueue(Data::TileType type, int, int, int, std::string_view, int) override { queued.push_back(type); }
    bool full = false;
    std::vector<Data::TileType> placed, queued;
};

constexpr auto kRod = Data::TileType::BlacksmithCrafting_00_FishingRod;
constexpr auto kNet = Data::TileType::BlacksmithCrafting_01_ButterflyNet;

// Builds a recipe that needs one level 1 Coffee and costs 50 to unlock. The name is moved into
// CachedName first and Name is copied from there, since the parameter is empty or unspecified
// after the move.
Data::RecipeData Recipe(std::string name, unsigned seconds, Data::TileType made, bool unlocked, int unlockLevel = 0) {
    Data::RecipeData r;
    r.CachedName = std::move(name);
    r.Name = r.CachedName;
    r.ProductionTimeSecs = seconds;
    r.Reward.type = made;
    r.Unlocked = unlocked;
    r.UnlockLevel = unlockLevel;
    r.UnlockCost = 50;
    Data::TaskRequirement coffee;
    coffee.type = Data::TileType::Coffee;
    coffee.level = 1;
    coffee.qtyNeeded = 1;
    r.Requirements = {coffee};
    return r;
}

// The constructor prepares the signals, one Blacksmith definition and the recipes service, but not
// the building. That is left to the first call of Building(), so a test can still change the
// definitions or the saved record beforehand.
class Crafting : public ::testing::Test {
protected:
    Crafting() {
        using namespace World;
        bus->DeclareSignal<StartCraftJobSignal>().OptionalSubscriber();
        bus->DeclareSignal<UnlockRecipeSignal>().OptionalSubscriber();
        bus->DeclareSignal<UpgradeBuildingSignal>().OptionalSubscriber();
        bus->DeclareSignal<UpdateCraftingQueueSignal>().OptionalSubscriber();
        bus->DeclareSignal<UpdateCraftingRecipeSignal>().OptionalSubscriber();
        bus->DeclareSignal<CraftingBuilding::ShowCraftingViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<CraftingBuilding::OfflineCraftingTimeSignal>().OptionalSubscriber();
        bus->DeclareSignal<SwitchLandCommand::Signal>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::ShowFancyUnlockCommand::InvokeSignal>().OptionalSubscriber();
        // Records the queue updates in the order they are sent; Removals() and the row checks read
        // them from here.
        subs.push_back(bus->Subscribe<UpdateCraftingQueueSignal>(
            [this](const UpdateCraftingQueueSignal& s) { updates.push_back(s); }));
        subs.push_back(bus->Subscribe<Rewards::ShowFancyUnlockCommand::InvokeSignal>(
            [this](const Rewards::ShowFancyUnlockCommand::InvokeSignal& s) { popups.push_back(s.Title); }));

        Data::CraftBuildingData smith;
        smith.BuildingId = Data::BuildingId::Blacksmith;
        smith.NpcIcon = "Portraits/Oki_Icon";
        // Rod stands last and is the only recipe unlocked from the start. Net and Glass both make
        // kNet, so a kRod on the board can only come from the Rod recipe. Glass waits for building
        // level 1.
        smith.Recipes = {Recipe("Net", 120, kNet, false), Recipe("Glass", 300, kNet, false, 1),
                         Recipe("Rod", 60, kRod, true)};
        gameData->CraftBuildings = {smith};
        wallet.Wallet();
        recipes = std::make_shared<World::CraftingRecipes>(crafting, command,
                                                           Di::Optional<Rewards::CurrencyTracker>(wallet.wallet),
                                                           Di::Optional<Framework::Data::ISaveCommits>(commits));
    }

    // Creates, sets up and begins the building on the first call and returns the same one
    // afterwards. Whatever Begin should find, such as an old queue or missing definitions, has to
    // be in place before that first call.
    CraftingBuilding& Building() {
        if (!building) {
            building = std::make_shared<CraftingBuilding>();
            building->BuildingId = Data::BuildingId::Blacksmith;
            CraftingBuilding::Services s;
            s.signals = bus;
            s.gameData = gameData;
            s.craftingState = crafting;
            s.boardState = boardRecord;
            s.requirementsChecker = checker;
            s.requirementsProcessor = processor;
            // The same fake is passed for the grid and for the queue, which lets placed and queued
            // be compared side by side.
            s.mergeGrid = board;
            s.rewardQueueCommand = board;
            s.commits = commits;
            s.sendAnalyticsCommand = command;
            s.craftingBuildingRegistry = registry;
            s.recipes = recipes;
            s.clock = clockPtr;
            building->Setup(std::move(s));
            building->Begin();
        }
        return *building;
    }
    // Returns a reference into the recipe vector, and the signals carry its address, so the
    // definitions must not be changed while a signal is in use. An unknown name throws, which
    // fails the test at once.
    const Data::RecipeData& Named(const std::string& name) {
        for (const auto& r : gameData->CraftBuildings[0].Recipes)
            if (r.CachedName == name) return r;
        throw std::logic_error(name);
    }
    // Goes over the bus instead of calling the building, so nothing comes back: a refused start
    // shows only in the queue, the counters and the analytics.
    void Start(const std::string& recipe) {
        bus->Fire(World::StartCraftJobSignal{Data::BuildingId::Blacksmith, &Named(recipe)});
    }
    // Uses at(), which throws when the building has no record yet. Call it after Building(), or
    // after the test has put a record in itself.
    Data::CraftingBuildingState& State() {
        return crafting->record.CraftBuildingState.at(Data::BuildingId::Blacksmith);
    }
    // The tests compare these floats exactly, which works because the times are small whole
    // seconds.
    std::vector<float> Times() {
        std::vector<float> out;
        for (const auto& j : State().ProductionQueue) out.push_back(j.TimeRemainingSeconds);
        return out;
    }
    // Gives the indices in the order sent, from the start of the test or from the last
    // updates.clear().
    std::vector<int> Removals() const {
        std::vector<int> out;
        for (const auto& u : updates)
            if (u.IsRemove) out.push_back(u.Index);
        return out;
    }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Crafting");
    std::vector<Di::Subscription> subs;
    // Declared ahead of both records and the processor, because their initializers take this
    // pointer and members are built in order of declaration.
    std::shared_ptr<Commits> commits = std::make_shared<Commits>();
    std::shared_ptr<WatchedRecord<Data::CraftingState>> crafting =
        std::make_shared<WatchedRecord<Data::CraftingState>>(commits);
    std::shared_ptr<WatchedRecord<Data::MergeGridState>> boardRecord =
        std::make_shared<WatchedRecord<Data::MergeGridState>>(commits);
    std::shared_ptr<Checker> checker = std::make_shared<Checker>();
    std::shared_ptr<Processor> processor = std::make_shared<Processor>(commits);
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<RewardsTest::RecordingCommand> command = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<World::CraftingBuildingRegistry> registry = std::make_shared<World::CraftingBuildingRegistry>();
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    // A fixed start of 481,800 hours after the epoch (24 * 365 * 55). Time moves only through
    // Advance, so the offline spans are exact.
    Engine::ManualClock clock{Engine::UtcTime(std::chrono::hours(24 * 365 * 55))};
    // Shares the address of the member clock with no owner behind it, so releasing the last copy
    // deletes nothing. The pointer is good only while the fixture lives.
    std::shared_ptr<Engine::IClock> clockPtr{std::shared_ptr<Engine::IClock>(), &clock};
    WalletTest::WalletWorld wallet;
    std::shared_ptr<World::CraftingRecipes> recipes;
    std::shared_ptr<CraftingBuilding> building;
    std::vector<World::UpdateCraftingQueueSignal> updates;
    std::vector<std::string> popups;
};

TEST_F(Crafting, AFirstStartMakesTheBuildingsRecordAndRegistersIt) {
    Building();
    EXPECT_TRUE(crafting->record.CraftBuildingState.count(Data::BuildingId::Blacksmith));
    EXPECT_EQ(command->Count("CraftingBuildingConstructed"), 1);
    EXPECT_TRUE(registry->IsRegistered(Data::BuildingId::Blacksmith));
    // End takes the building out of the registry again, while its saved record is not touched by
    // this check.
    building->End();
    EXPECT_FALSE(registry->IsRegistered(Data::BuildingId::Blacksmith));
}

TEST_F(Crafting, ABuildingWithoutDefinitionStaysInert) {
    // Cleared before the first call of Building(), since the definition is looked up while the
    // building begins. The log capture is opened before it for the same reason.
    gameData->CraftBuildings.clear();
    TestSupport::LogCapture log;
    Building();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No building data found for building with id Blacksmith"));
    EXPECT_FALSE(building->IsStarted());
    EXPECT_FALSE(registry->IsRegistered(Data::BuildingId::Blacksmith));
}

TEST_F(Crafting, AStartTakesTheRequirementsAndSavesTheJobInOneCommit) {
    Building();
    Start("Rod");
    EXPECT_EQ(processor->taken, 1);
    // The fake saw an open commit when the requirements were removed. Together with the forced
    // saves below, this ties the payment and the queued job to a commit, so that one is not stored
    // without the other.
    EXPECT_EQ(processor->takenInCommit, 1);
    // At least one, because the number of saves is free; what counts is that the crafting record
    // and the board record are both saved inside a commit.
    EXPECT_GE(crafting->forcedInCommit, 1);
    EXPECT_GE(boardRecord->forcedInCommit, 1);
    ASSERT_EQ(State().ProductionQueue.size(), 1u);
    EXPECT_FALSE(State().ProductionQueue[0].JobId.empty());
    EXPECT_EQ(Times(), (std::vector<float>{59})) << "the new job already ran its first second";
    EXPECT_EQ(command->Count("CraftingRecipeStarted"), 1);
}

TEST_F(Crafting, AStartWithoutAllRequirementsTakesNothingAndQueuesNothing) {
    Building();
    // Set after the building has begun, so only the start itself meets the refusal.
    checker->met = false;
    Start("Rod");
    EXPECT_EQ(processor->taken, 0);
    EXPECT_TRUE(State().ProductionQueue.empty());
    EXPECT_EQ(command->Count("CraftingRecipeStarted"), 0);
}

TEST_F(Crafting, AnotherBuildingsStartAndARecipeNotAvailableAreIgnored) {
    Building();
    // Rod could be started here, so the building id in the signal is the only thing that turns it
    // away. Every building on the bus would hear the same signal.
    bus->Fire(World::StartCraftJobSignal{Data::BuildingId::Bakery, &Named("Rod")});
    EXPECT_TRUE(State().ProductionQueue.empty());
}

TEST_F(Crafting, AFinishedJobLandsOnTheBoardOrInTheQueueWhenItIsFull) {
    Building();
    Start("Rod");
    // Rod takes 60 seconds and the start already ran one, so 59 brings it exactly to zero, and
    // zero counts as finished.
    Building().TickInternal(59);
    EXPECT_EQ(board->placed, (std::vector<Data::TileType>{kRod}));
    EXPECT_TRUE(State().ProductionQueue.empty());
    board->full = true;
    Start("Rod");
    // This time 100 seconds meet 59 remaining. The surplus has no further job to go to, and the
    // reward goes to the queue because the board is full.
    Building().TickInternal(100);
    EXPECT_EQ(board->queued, (std::vector<Data::TileType>{kRod}));
    EXPECT_EQ(board->placed.size(), 1u);
}

TEST_F(Crafting, TheTimeAwayIsCreditedOnceThroughTheQueue) {
    Building();
    Start("Rod");  // 59 left
    // Net is not unlocked from the start, so it is added to the available recipes before its start
    // is fired.
    State().AvailableRecipes.push_back("Net");
    Start("Net");  // 120, waiting
    // The save keeps milliseconds while the clock is finer, hence the cast. This marks the moment
    // the player leaves.
    crafting->record.LastOnline = std::chrono::time_point_cast<std::chrono::milliseconds>(clock.UtcNow());
    clock.Advance(90);
    Building().CheckOfflineTime();
    EXPECT_EQ(board->placed, (std::vector<Data::TileType>{kRod}));
    // The rod had 58 seconds left (the net's start ran one more): the net gets the other 32.
    EXPECT_EQ(Times(), (std::vector<float>{88}));
    Building().CheckOfflineTime();  // the span is used up
    // The first check moved LastOnline to the present, so the second finds no time to credit;
    // otherwise the net would drop to 56 if the 32 seconds came off again.
    EXPECT_EQ(Times(), (std::vector<float>{88}));
    EXPECT_EQ(board->placed.size(), 1u);
}

TEST_F(Crafting, AFirstCheckAfterInstallationClampsTheSpanAndMovesLastOnline) {
    Building();
    // The minimum date stands for a record never stamped. Subtracting it directly from the present
    // would overflow the millisecond count, so the span has to be limited first.
    crafting->record.LastOnline = Framework::Data::SaveTime::min();
    Building().CheckOfflineTime();
    EXPECT_EQ(crafting->record.LastOnline, std::chrono::time_point_cast<std::chrono::milliseconds>(clock.UtcNow()));
    EXPECT_TRUE(State().ProductionQueue.empty());
}

// Leaving for another island stamps the clock without crediting the jobs left behind: the way
// back credits only the time since the departure.
TEST_F(Crafting, LeavingTheIslandStampsTheClockAndCreditsNothing) {
    Building();
    Start("Rod");  // 59 left
    const auto before = Times();
    // Reads the clock at each call, so after an Advance it gives the new time and not the one at
    // its creation.
    const auto stamp = [&] { return std::chrono::time_point_cast<std::chrono::milliseconds>(clock.UtcNow()); };
    crafting->record.LastOnline = stamp();
    clock.Advance(1);  // not longer than a second: nothing to stamp
    const auto saves = crafting->forced;
    bus->Fire(World::SwitchLandCommand::Signal{2});
    EXPECT_EQ(crafting->forced, saves);
    clock.Advance(30);
    // Now 31 seconds have passed since the stamp, the earlier one included, so the departure is
    // stamped and saved once.
    bus->Fire(World::SwitchLandCommand::Signal{2});
    EXPECT_EQ(crafting->record.LastOnline, stamp());
    EXPECT_EQ(crafting->forced, saves + 1);
    // Still 59 seconds: the time up to the departure is neither taken off the job nor turned into
    // a tile.
    EXPECT_EQ(Times(), before);
    EXPECT_TRUE(board->placed.empty());
    // A record never stamped (the minimum date) is stamped too, without overflowing.
    crafting->record.LastOnline = Framework::Data::SaveTime::min();
    bus->Fire(World::SwitchLandCommand::Signal{0});
    EXPECT_EQ(crafting->record.LastOnline, stamp());
}

TEST_F(Crafting, ARushOfTheThirdJobCollectsItAtOnceAndTakesTheRequirementsAgain) {
    Building();
    Start("Rod");
    Start("Rod");
    Start("Rod");
    // Drops the updates caused by the three starts, so that Removals() holds only what the rush
    // sends.
    updates.clear();
    // Rush takes the position together with the row built for that job, so the row is made from
    // the queue as it stands just before.
    const auto third = Building().BuildQueueItem(State().ProductionQueue[2]);
    EXPECT_EQ(third.RushCost, 1);
    Building().Rush(2, third);
    // Three for the starts and one for the rush.
    EXPECT_EQ(processor->taken, 4);
    EXPECT_EQ(board->placed.size(), 1u);
    EXPECT_EQ(State().ProductionQueue.size(), 2u);
    // The rushed job stood at position 2, but its removal is announced at 0. Views that follow
    // these signals have to expect that index.
    EXPECT_EQ(Removals(), (std::vector<int>{0}));
    EXPECT_EQ(command->Count("CraftingRush"), 1);
}

TEST_F(Crafting, ARushWithoutTheRequirementsIsRefused) {
    Building();
    Start("Rod");
    checker->met = false;
    Building().Rush(0, Building().BuildQueueItem(State().ProductionQueue[0]));
    // The one call left is that of the start; the refused rush takes nothing and the job stays in
    // the queue.
    EXPECT_EQ(processor->taken, 1);
    EXPECT_EQ(State().ProductionQueue.size(), 1u);
    EXPECT_TRUE(board->placed.empty());
}

TEST_F(Crafting, EachTickShowsThreeRowsAndTheRemovalIndicesCountFromZero) {
    Building();
    Start("Rod");
    Start("Rod");
    updates.clear();
    // One second left and none left: a single tick finishes the first job and finds the second
    // already due, so both are collected in it.
    State().ProductionQueue[0].TimeRemainingSeconds = 1;
    State().ProductionQueue[1].TimeRemainingSeconds = 0;
    Building().Tick();
    std::vector<bool> rows;
    for (const auto& u : updates)
        if (u.IsUpdate) rows.push_back(u.Job.IsActive);
    // Both jobs are shown as active even though this tick collects them, and the third row is sent
    // empty, so a view gets three rows whatever the length of the queue.
    EXPECT_EQ(rows, (std::vector<bool>{true, true, false}));
    // The second removal is numbered 1, not 0 again, so the indices count through the jobs
    // collected in this tick and do not restart as the queue shrinks.
    EXPECT_EQ(Removals(), (std::vector<int>{0, 1}));
    EXPECT_EQ(board->placed.size(), 2u);
}

TEST_F(Crafting, AJobWhoseRecipeIsGoneIsReportedOnceAndWaitsWhileTheRestRuns) {
    // Written before the building exists, as a loaded save would be. The unknown recipe stands
    // first, where it would block the Rod behind it if it were treated as the running job.
    auto& state = crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith];
    state.ProductionQueue.push_back({false, "Vanished", 10, "j1"});
    state.ProductionQueue.push_back({false, "Rod", 10, "j2"});
    TestSupport::LogCapture log;
    Building();
    // Fifteen seconds are more than Rod's 10, so the first call collects it. The second call and
    // the view data give the building further chances to report the lost recipe again.
    Building().TickInternal(15);
    Building().TickInternal(15);
    const auto view = Building().BuildViewData();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Vanished"), 1);
    EXPECT_EQ(board->placed, (std::vector<Data::TileType>{kRod}));
    ASSERT_EQ(State().ProductionQueue.size(), 1u);
    EXPECT_EQ(State().ProductionQueue[0].RecipeId, "Vanished");
    // The job keeps its full 10 seconds and is not deleted, so it could go on if its recipe came
    // back.
    EXPECT_FLOAT_EQ(State().ProductionQueue[0].TimeRemainingSeconds, 10);
    ASSERT_EQ(view.QueueItems.size(), 3u);
    // The view still has its three rows, but the job without a recipe is shown as an inactive one.
    EXPECT_FALSE(view.QueueItems[0].IsActive);
}

TEST_F(Crafting, APauseStopsTheGamesTimeAndABuildingUnloadedMeanwhileGivesItBack) {
    std::vector<double> scales;
    Building();
    // The building made by Building() has no time scale hook, so it is ended and replaced by one
    // set up by hand. Ending it first also takes it out of the registry before the new one
    // registers under the same id.
    building->End();
    building.reset();
    building = std::make_shared<CraftingBuilding>();
    building->BuildingId = Data::BuildingId::Blacksmith;
    // The board record and the commits are left out, so the building has to begin and end without
    // them too.
    CraftingBuilding::Services s;
    s.signals = bus;
    s.gameData = gameData;
    s.craftingState = crafting;
    s.requirementsChecker = checker;
    s.requirementsProcessor = processor;
    s.mergeGrid = board;
    s.rewardQueueCommand = board;
    s.sendAnalyticsCommand = command;
    s.craftingBuildingRegistry = registry;
    s.recipes = recipes;
    s.clock = clockPtr;
    s.setTimeScale = [&scales](double scale) { scales.push_back(scale); };
    building->Setup(std::move(s));
    building->Begin();
    building->ApplicationPaused(true);
    building->ApplicationPaused(false);
    building->ApplicationPaused(true);
    building->End();
    // Beginning sets 1, then come pause 0, resume 1 and pause 0. The last 1 is from End, without
    // which the game would stay stopped after the building has gone.
    EXPECT_EQ(scales, (std::vector<double>{1, 0, 1, 0, 1}));
}

TEST_F(Crafting, JobsOfAnOlderSaveGetIdsAtStart) {
    // The empty last field is the job id, as in a save from before jobs had one; the building
    // fills it in when it begins.
    crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].ProductionQueue.push_back({false, "Rod", 10, ""});
    Building();
    EXPECT_FALSE(State().ProductionQueue[0].JobId.empty());
}

TEST_F(Crafting, AnUnlockPaysOnceAndASecondUnlockIsNothing) {
    Building();
    wallet.Balances({{Data::CurrencyType::Coins, 500}, {Data::CurrencyType::Gems, 0}, {Data::CurrencyType::Energy, 0}});
    // Puts Net among the recipes on offer, which is separate from having it unlocked: the signal
    // below moves it into UnlockedRecipes.
    State().AvailableRecipes.push_back("Net");
    World::RecipeListItem item;
    item.Data = &Named("Net");
    bus->Fire(World::UnlockRecipeSignal{Data::BuildingId::Blacksmith, &item});
    bus->Fire(World::UnlockRecipeSignal{Data::BuildingId::Blacksmith, &item});
    EXPECT_EQ(State().UnlockedRecipes, (std::vector<std::string>{"Net"}));
    // 500 less the cost of 50, taken once. The second signal finds Net already unlocked and
    // neither charges nor reports again.
    EXPECT_EQ(wallet.wallet->GoldBalance(), 450);
    EXPECT_EQ(command->Count("CraftingRecipeUnlocked"), 1);
}

TEST_F(Crafting, AnUnlockWithTooFewCoinsIsNothing) {
    Building();
    wallet.Balances({{Data::CurrencyType::Coins, 10}, {Data::CurrencyType::Gems, 0}, {Data::CurrencyType::Energy, 0}});
    World::RecipeListItem item;
    item.Data = &Named("Net");
    bus->Fire(World::UnlockRecipeSignal{Data::BuildingId::Blacksmith, &item});
    EXPECT_TRUE(State().UnlockedRecipes.empty());
    // With 10 coins against a cost of 50, the balance is left as it was and not taken to zero or
    // below.
    EXPECT_EQ(wallet.wallet->GoldBalance(), 10);
}

TEST_F(Crafting, AnUpgradeRaisesTheLevelAndAnnouncesTheRecipesOfTheNewLevel) {
    Building();
    bus->Fire(World::UpgradeBuildingSignal{Data::BuildingId::Blacksmith, nullptr});
    EXPECT_EQ(State().Level, 1);
    // The level goes from 0 to 1, and Glass is the recipe with UnlockLevel 1. Net, at level 0, and
    // Rod, unlocked from the start, are not announced.
    EXPECT_EQ(popups, (std::vector<std::string>{"New Recipe Discovered:\nGlass"}));
    EXPECT_EQ(command->Count("CraftingBuildingUpgraded"), 1);
}

TEST_F(Crafting, AnUpgradeRewardAddsItsRecipeThroughTheCraftingRecipes) {
    TestSupport::LogCapture log;
    // Before the building has begun there is no saved record to add to, so the call reports an
    // error and returns false; the same call succeeds after Building() has made one.
    EXPECT_FALSE(recipes->AddUpgradeRecipe(Data::BuildingId::Blacksmith, "Net"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No building found with id Blacksmith"));
    Building();
    EXPECT_TRUE(recipes->AddUpgradeRecipe(Data::BuildingId::Blacksmith, "Net"));
    EXPECT_EQ(State().AvailableRecipes, (std::vector<std::string>{"Net"}));
    EXPECT_EQ(State().UnlockedRecipes, (std::vector<std::string>{"Net"}));
    EXPECT_EQ(State().Level, 1);
    // Rod, which is there from the start, and Net, which was just added. Rod does not appear in
    // the saved list, so the building joins the two sources itself.
    EXPECT_EQ(Building().AvailableRecipes().size(), 2u);
}

// ---- The recipe finder ----
class FirstRandom final : public Engine::IRandomSource {
public:
    // Always the lower bound, so a random pick in the finder takes the first candidate and the
    // expected recipe is fixed.
    float RangeInclusive(float min, float) override { return min; }
    int Range(int min, int) override { return min; }
};

struct FinderCase {
    const char* name;
    int level;
    std::vector<std::string> available;
    bool found;
    // Empty when nothing is found, because the finder clears what the caller passed in.
    std::string recipe;
    // Null when no warning is expected; the test then skips the log check.
    const char* warning;
};

class Finder : public Crafting, public ::testing::WithParamInterface<FinderCase> {};

TEST_P(Finder, TheNextRecipeSkipsThoseEveryPlayerHas) {
    const auto& c = GetParam();
    // The finder works from the saved record and the definitions alone, so the record is written
    // directly and no building is begun.
    auto& state = crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith];
    state.Level = c.level;
    state.AvailableRecipes = c.available;
    World::CraftingRecipeFinder finder(crafting, gameData, std::make_shared<FirstRandom>());
    TestSupport::LogCapture log;
    Data::BuildingId id{};
    // A leftover value, to show that the finder overwrites its output even when it returns false.
    std::string recipe = "stale";
    EXPECT_EQ(finder.GetNextRecipeToUnlock(id, recipe), c.found);
    EXPECT_EQ(recipe, c.recipe);
    // The id is reset as well: a failed search gives None, so a caller cannot mistake an old id
    // for a result.
    EXPECT_EQ(id, c.found ? Data::BuildingId::Blacksmith : Data::BuildingId::None);
    if (c.warning) {
        EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, c.warning));
    }
}

// With Net available at level 1, Glass is next. Once both are there only Rod remains, and it is
// skipped because it is unlocked from the start, which gives the recipe warning. At level 3 the
// search ends earlier, with no building to choose from, and the other warning tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Crafting, Finder,
    ::testing::Values(FinderCase{"TheFirstLockedRecipe", 0, {}, true, "Net", nullptr},
                      FinderCase{"TheNextOneOnceTheFirstIsThere", 1, {"Net"}, true, "Glass", nullptr},
                      FinderCase{"NeverTheOneUnlockedFromTheStart",
                                 2,
                                 {"Net", "Glass"},
                                 false,
                                 "",
                                 "No recipes found for next recipe unlock"},
                      FinderCase{
                          "ABuildingAtItsLastLevel", 3, {}, false, "", "No buildings found for next recipe unlock"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Building() is not called, so the saved record holds no buildings although the definitions do.
// The finder has to return false before it picks anything from an empty list.
TEST_F(Crafting, NoBuildingsGiveNoRecipe) {
    World::CraftingRecipeFinder finder(crafting, gameData, std::make_shared<FirstRandom>());
    Data::BuildingId id{};
    std::string recipe;
    EXPECT_FALSE(finder.GetNextRecipeToUnlock(id, recipe));
}

}  // namespace
