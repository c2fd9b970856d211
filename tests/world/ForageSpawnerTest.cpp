// A forage spot over the producer test pack and small fakes: the states it shows (ready, blocked,
// empty, gone), a tap that pays energy and supply and gives the item in one commit, counted once
// (opening items in order), a full board refusing before anything is taken, a spot without an id
// running on a fresh state with its error logged, the rush (free first, then for gems) refilling
// it, and the producer finder focusing the nearest spot with supply.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/MergeGridData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "producers/ProducerTestPack.h"
#include "producers/RushTimerView.h"
#include "rewards/IRewardBoard.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"
#include "world/objects/ForageSpawners.h"
#include "world/objects/ForagedMergeTile.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/objects/InteractionPoint.h"
#include "world/objects/ProducerFinderArrow.h"
#include "world/research/ResearchProgress.h"

namespace {

using namespace Pebblefen;
using Spawner = World::ForagedMergeTileSpawner;
using State = Spawner::State;
using Data::TileType;

// Stands in for the commit scope that the code under test opens around its writes. The records
// below share one instance and read its depth while they are being written, which is how a test
// learns whether a write fell inside a commit.
class Commits final : public Framework::Data::ISaveCommits {
public:
    // depth is back at 0 once each commit opened has also ended. opened only grows, so a test that
    // wants the commits of one action compares it with a value read just before.
    int depth = 0, opened = 0;

protected:
    void OpenCommit() override {
        ++depth;
        ++opened;
    }
    void EndCommit() noexcept override { --depth; }
};

// Counts the forced writes that happened inside a commit.
template <class T>
class CommitRecord final : public Framework::Data::ISaveManager<T> {
public:
    // The counter is shared, not copied: the world record and the board record must look at the
    // same depth, or "in one commit" could not be checked across them.
    explicit CommitRecord(std::shared_ptr<Commits> c) : commits(std::move(c)) {}
    using ListenerId = typename Framework::Data::ISaveManager<T>::ListenerId;
    void RequestSave() override { ++requests; }
    void RequestSave(int) override { ++requests; }
    // The listener is dropped and every caller gets the same id, so nothing that waits for a data
    // change is woken by these records.
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    // Copies the live record at the moment of writing. Tests read `saved` for what was really
    // written and `record` for what is merely in memory, so a change made after the last forced
    // save shows up as a difference between the two.
    void ForceSave() override {
        saved = record;
        ++forced;
        // Inside a commit the depth is at least 1; a forced save made outside still raises
        // `forced` but not this count.
        if (commits->depth > 0) ++inCommit;
    }
    std::shared_ptr<Commits> commits;
    T record, saved;
    int forced = 0, inCommit = 0, requests = 0;
};

class Board final : public Rewards::IRewardBoard {
public:
    bool IsFull() const override { return full; }
    // Refuses without recording anything, so `placed` holds just the tiles that were accepted, in
    // the order they came.
    bool CreateTile(const Data::MergeTileData& tile) override {
        if (full) return false;
        placed.push_back(tile);
        return true;
    }
    // Set by hand in the tests. Placing tiles does not fill the board, so a spot can be drained
    // completely without running out of room.
    bool full = false;
    std::vector<Data::MergeTileData> placed;
};

// Holds one set of fakes that all spots of a test share. Make builds a spot over them, and the
// tests then tap it and read the wallet, the board and the saved records to see what the tap did.
class ForageSpot : public ::testing::Test {
protected:
    // The signals are declared before the subscription below and before a spot is made, since
    // spots get this bus in their services. The release signal is marked as optional to hear
    // because most tests here have no subscriber for it.
    ForageSpot() {
        signals->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        signals->DeclareSignal<World::ForagedMergeTileSpawner::ItemReleasedSignal>().OptionalSubscriber();
        signals->DeclareSignal<Tasks::TaskFocusMode::FocusTaskSignal>();
        signals->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        signals->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>();
        signals->DeclareSignal<World::ResearchProgress::ResearchCompleteSignal>();
        views = signals->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
        // The starting wallet is 10 energy, 50 gems and 0 coins, which is the 10 that the tap
        // tests subtract from.
        Balances(10);
    }

    // A spot under an interaction point of that id, detached; in `scene` a spot of its own (no
    // point, so a fresh state each time).
    Spawner& Make(const std::string& id, TileType type = TileType::ProducerWood, int upgrade = 0,
                  Engine::Scene* scene = nullptr) {
        // Holds the new object until the end of this method. Without it the object would have no
        // owner between its creation and the push into `objects`.
        std::shared_ptr<Engine::GameObject> detached;
        Engine::GameObject* object = nullptr;
        if (scene) {
            object = &scene->CreateObject(id);
        } else {
            // Numbered by how many spots are already kept, so several detached spots in one test
            // get the names Spot0, Spot1 and so on.
            detached = Engine::GameObject::Create("Spot" + std::to_string(objects.size()));
            object = detached.get();
            object->AddComponent<World::InteractionPoint>().Id = id;
        }
        auto& spawner = object->AddComponent<Spawner>();
        spawner.Type = type;
        // The upgrade level is put in the player's record before the spot is initialised. Level 0
        // leaves the record as it is, so an upgrade set by an earlier call for the same type stays
        // in force.
        if (upgrade > 0) wallet.record->Data().ProducerUpgrades[type] = upgrade;
        // The factory captures the fixture and makes producers out of its test pack, passing on
        // the state it is handed, so a spot made here must not be used after the fixture is gone.
        auto factory = std::make_shared<Spawner::ProducerFactory>(
            [this](TileType t, int level, std::shared_ptr<Data::ProducerState> state) {
                return std::shared_ptr<Producers::TileProducer>(producers.Make(t, level, std::move(state)));
            });
        spawner.Setup(Spawner::Services{.signals = signals,
                                        .data = producers.data,
                                        .worldState = world,
                                        .playerState = wallet.record,
                                        .craftingState = crafting,
                                        .boardState = boardRecord,
                                        .wallet = TestSupport::Lend(wallet.Wallet()),
                                        .board = board,
                                        .producers = factory,
                                        .commits = commits});
        // Called by hand once the type, the upgrade and the services are in place; the saved state
        // and the missing id are both dealt with by the time Make returns.
        spawner.Init();
        // Keeps a detached object alive for the rest of the test, which is what makes the returned
        // reference valid. An object made in a scene belongs to that scene and is not added here.
        if (detached) objects.push_back(detached);
        return spawner;
    }
    int Energy() { return wallet.Wallet().EnergyBalance(); }
    // Replaces all three balances, not just the energy: each call also puts the gems back to 50,
    // and the rush test relies on that after it has left the wallet one gem short.
    void Balances(int energy) {
        wallet.Balances(
            {{Data::CurrencyType::Energy, energy}, {Data::CurrencyType::Gems, 50}, {Data::CurrencyType::Coins, 0}});
    }

    ProducerTest::ProducerWorld producers;
    WalletTest::WalletWorld wallet;
    std::shared_ptr<Di::SignalBus> signals = std::make_shared<Di::SignalBus>("Forage");
    // Must stay above the two records below. Members are initialised in the order they are
    // declared, and both records copy this pointer when they are built.
    std::shared_ptr<Commits> commits = std::make_shared<Commits>();
    std::shared_ptr<CommitRecord<Data::WorldState>> world = std::make_shared<CommitRecord<Data::WorldState>>(commits);
    std::shared_ptr<CommitRecord<Data::MergeGridState>> boardRecord =
        std::make_shared<CommitRecord<Data::MergeGridState>>(commits);
    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    std::shared_ptr<Board> board = std::make_shared<Board>();
    // Declared after the records, the board and the bus, so the spots let go of their objects
    // before the fixture lets go of those services.
    std::vector<std::shared_ptr<Engine::GameObject>> objects;
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    // Declared last and so destroyed first: the handler writes to `shown`, which must still exist
    // for as long as the subscription does.
    Di::Subscription views;
};

// The key under which a spot's state is found in the world record. Tests that make several spots
// append the case name, so each of them gets a state of its own.
constexpr const char* kId = "6f1c0e7a-1111-4222-8333-944455556666";

TEST_F(ForageSpot, ATapPaysEnergyAndSupplyAndGivesTheItemInOneCommitUnderThePointsId) {
    auto& spot = Make(kId);
    // Read before the tap, because the full supply comes from the test pack and is not written
    // down here.
    const int supply = spot.Supply();
    ASSERT_EQ(spot.CurrentState(), State::Ready);
    std::vector<World::ForagedMergeTileSpawner::ItemReleasedSignal> released;
    auto heard = signals->Subscribe<World::ForagedMergeTileSpawner::ItemReleasedSignal>(
        [&released](const World::ForagedMergeTileSpawner::ItemReleasedSignal& s) { released.push_back(s); });
    ASSERT_TRUE(spot.SpawnItems());
    ASSERT_EQ(board->placed.size(), 1u);
    ASSERT_EQ(released.size(), 1u) << "the release is announced (the achievements count it)";
    EXPECT_EQ(released[0].Type, board->placed[0].Type);
    EXPECT_EQ(Energy(), 10 - spot.Definition().ProducerEnergyCost);
    EXPECT_EQ(spot.Supply(), supply - 1);
    // The island's record keeps the spot's state under its id, written with the board and the
    // player record in one commit.
    ASSERT_TRUE(world->saved.ForagePoints.count(kId));
    EXPECT_EQ(world->saved.ForagePoints.at(kId).Supply, supply - 1);
    // Exactly one forced write of each record, made while the commit was open. A second write, or
    // one after the commit had ended, would break the rule that the item and its price are saved
    // together.
    EXPECT_EQ(world->inCommit, 1);
    EXPECT_EQ(boardRecord->inCommit, 1);
    EXPECT_GE(wallet.record->forced, 1);
    EXPECT_EQ(commits->depth, 0);
    const auto& discovered = wallet.record->Data().DiscoveredProducers;
    EXPECT_NE(std::find(discovered.begin(), discovered.end(), TileType::ProducerWood), discovered.end());
    // What the spot can yield is known to the crafting record.
    const auto& available = crafting->record.AvailableResources;
    EXPECT_NE(std::find(available.begin(), available.end(), TileType::Wood), available.end());
}

TEST_F(ForageSpot, EachTapCountsOnceSoOpeningItemsComeInOrder) {
    // Level 1 of the pack's wood producer opens with Wood 1, then Stone 1.
    auto& spot = Make(kId, TileType::ProducerWood, 1);
    // The item follows from the count of earlier taps: count 0 gives Wood, count 1 gives Stone. If
    // a tap were counted twice, the second tap would already stand at 2 and miss the Stone.
    ASSERT_TRUE(spot.SpawnItems());
    ASSERT_TRUE(spot.SpawnItems());
    ASSERT_EQ(board->placed.size(), 2u);
    EXPECT_EQ(board->placed[0].Type, TileType::Wood);
    EXPECT_EQ(board->placed[0].Level, 1);
    EXPECT_EQ(board->placed[1].Type, TileType::Stone);
    EXPECT_EQ(board->placed[1].Level, 1);
    EXPECT_EQ(world->saved.ForagePoints.at(kId).ForageCount, 2);
}

TEST_F(ForageSpot, ASavedCountLoadsAsItIs) {
    // Built from the level 1 definition, the same level the spot is made with below, and put into
    // the record before Make so that the spot finds it under its id.
    Data::ProducerState saved(producers.data->Producer(TileType::ProducerWood, 1));
    saved.ForageCount = 1;
    world->record.ForagePoints[kId] = saved;
    auto& spot = Make(kId, TileType::ProducerWood, 1);
    ASSERT_TRUE(spot.SpawnItems());
    ASSERT_EQ(board->placed.size(), 1u);
    EXPECT_EQ(board->placed[0].Type, TileType::Stone);  // the second opening item
    // The saved 1 is taken up unchanged and this tap makes it 2. A spot that started over at 0
    // would have given Wood and saved 1.
    EXPECT_EQ(world->saved.ForagePoints.at(kId).ForageCount, 2);
}

TEST_F(ForageSpot, AFullBoardRefusesTheTapBeforeAnythingIsTaken) {
    auto& spot = Make(kId);
    const int supply = spot.Supply();
    board->full = true;
    // The fake board sends no signal when the flag changes, so the spot has to be told to look
    // again before its state can turn to Blocked.
    spot.Refresh();
    EXPECT_EQ(spot.CurrentState(), State::Blocked);
    EXPECT_FALSE(spot.SpawnItems());
    EXPECT_TRUE(board->placed.empty());
    EXPECT_EQ(spot.Supply(), supply);
    EXPECT_EQ(Energy(), 10);
    // The record may hold no entry at all for a spot that was never tapped successfully, and at()
    // throws on a missing key; a missing entry therefore counts as 0.
    EXPECT_EQ(world->saved.ForagePoints.count(kId) ? world->saved.ForagePoints.at(kId).ForageCount : 0, 0);
    // A tap on the blocked spot explains and offers nothing to buy.
    spot.Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].ViewToShow == Ui::ViewType::Of<Producers::RushTimerView>());
}

TEST_F(ForageSpot, TooLittleEnergyProducesNothing) {
    // The wallet is emptied before the spot is made, so the spot has supply and room and energy is
    // the one thing it lacks.
    Balances(0);
    auto& spot = Make(kId);
    const int supply = spot.Supply();
    EXPECT_FALSE(spot.SpawnItems());
    EXPECT_TRUE(board->placed.empty());
    EXPECT_EQ(spot.Supply(), supply);
}

TEST_F(ForageSpot, APointWithoutAnIdRunsOnAFreshStateAndSaysSo) {
    // The capture has to exist before Make, since the error is logged while the spot is being set
    // up.
    TestSupport::LogCapture log;
    auto& spot = Make("");
    const auto messages = log.Messages(Engine::LogLevel::Error);
    EXPECT_NE(std::find(messages.begin(), messages.end(), Spawner::NoIdError), messages.end());
    EXPECT_TRUE(spot.StateKey().empty());
    ASSERT_TRUE(spot.SpawnItems());
    EXPECT_EQ(board->placed.size(), 1u);
    // The tap above worked on a state that lives in the spot alone. Storing it under an empty key
    // would make all spots without an id share one supply.
    EXPECT_TRUE(world->record.ForagePoints.empty());
}

TEST_F(ForageSpot, TheEmptySpotOffersTheRushFreeTwiceThenForGems) {
    auto& spot = Make(kId);
    // Far more than the 10 of the fixture, so that draining the spot ends when its supply does and
    // not when the energy runs out.
    Balances(100);
    while (spot.HasSupply()) ASSERT_TRUE(spot.SpawnItems());
    spot.Refresh();
    EXPECT_EQ(spot.CurrentState(), State::Empty);
    spot.WasSpawned = false;
    // Clicks the empty spot and returns the data of the view it asked for. Old views are cleared
    // first, so each call sees just its own. The checks are EXPECT because gtest's ASSERT returns
    // without a value, which a lambda with a result does not allow; the early return keeps
    // shown[0] from being read when nothing came.
    auto offer = [&]() -> Producers::RushTimerView::RushViewData {
        shown.clear();
        spot.Click();
        EXPECT_EQ(shown.size(), 1u);
        if (shown.empty()) return {};
        EXPECT_TRUE(shown[0].ViewToShow == Ui::ViewType::Of<Producers::RushTimerView>());
        // Throws if the view was sent with data of another type, which fails the test at this
        // line.
        return std::any_cast<Producers::RushTimerView::RushViewData>(shown[0].Data);
    };
    // Two passes, each on an emptied spot: the counter of used refreshes goes from 0 to 1, then to
    // 2. The drain at the end of a pass is what makes the next offer possible.
    for (int free = 0; free < 2; ++free) {
        auto data = offer();
        EXPECT_EQ(data.GemCost, 0);
        ASSERT_TRUE(data.OnRush);
        data.OnRush();
        // The next recharge tick refills.
        producers.Run(2);
        EXPECT_TRUE(spot.HasSupply());
        EXPECT_EQ(wallet.record->Data().FreeProducerRefreshesUsed, free + 1);
        EXPECT_EQ(world->saved.ForagePoints.at(kId).Supply, spot.Supply());
        while (spot.HasSupply()) ASSERT_TRUE(spot.SpawnItems());
        spot.Refresh();
        spot.WasSpawned = false;
    }
    // The third is priced; the spot pays it itself, with the refill in one commit.
    auto paid = offer();
    ASSERT_GT(paid.GemCost, 0);
    EXPECT_TRUE(paid.PaysItself);
    // One gem short of the price, the closest balance that must still be refused.
    wallet.Balances({{Data::CurrencyType::Energy, 100},
                     {Data::CurrencyType::Gems, paid.GemCost - 1},
                     {Data::CurrencyType::Coins, 0}});
    paid.OnRush();
    producers.Run(2);
    EXPECT_FALSE(spot.HasSupply());  // too few gems: nothing changes
    EXPECT_EQ(wallet.record->Data().FreeProducerRefreshesUsed, 2);
    Balances(100);
    // Earlier taps and free rushes have opened commits of their own, so the paid rush is measured
    // as a difference of exactly one from here.
    const int opened = commits->opened, worldInCommit = world->inCommit;
    paid.OnRush();
    EXPECT_EQ(wallet.Wallet().GemBalance(), 50 - paid.GemCost);
    EXPECT_EQ(commits->opened, opened + 1);
    EXPECT_EQ(world->inCommit, worldInCommit + 1);
    producers.Run(2);
    EXPECT_TRUE(spot.HasSupply());
    // The counter moves on a paid rush as well, from 2 to 3, while the refused attempt above left
    // it at 2.
    EXPECT_EQ(wallet.record->Data().FreeProducerRefreshesUsed, 3);
}

TEST_F(ForageSpot, StatesFollowSupplyBoardAndRewardSpots) {
    // One row for each state the spot can show. Supply is decided before room: with neither, the
    // spot is Empty and not Blocked, and a reward spot without supply is Gone instead of Empty.
    struct Case {
        const char* name;
        bool empty, full, reward;
        State expected;
    };
    const Case cases[] = {
        {"supply and room", false, false, false, State::Ready},
        {"supply, board full", false, true, false, State::Blocked},
        {"no supply", true, false, false, State::Empty},
        {"no supply, board full", true, true, false, State::Empty},
        {"a reward spot with supply", false, false, true, State::Ready},
        {"an emptied reward spot", true, false, true, State::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have left the board full, and a spot cannot be drained on a full
        // board.
        board->full = false;
        auto& spot = Make(std::string(kId) + c.name);
        spot.IsReward = c.reward;
        Balances(100);
        if (c.empty) {
            while (spot.HasSupply()) ASSERT_TRUE(spot.SpawnItems());
        }
        // Filled after the draining, for the same reason, and followed by a refresh because the
        // fake does not announce the change.
        board->full = c.full;
        spot.Refresh();
        EXPECT_EQ(spot.CurrentState(), c.expected);
    }
}

TEST_F(ForageSpot, TheWorldListsLiveSpotsAndFocusesOne) {
    auto spots = std::make_shared<World::ForageSpawners>(signals, TestSupport::Lend(producers.runtime));
    std::vector<Tasks::IFocusTarget*> focused;
    // Collects the focus targets in the order they are asked for; the returned subscription is
    // kept so that the handler stays in place to the end of the test.
    auto focus = signals->Subscribe<Tasks::TaskFocusMode::FocusTaskSignal>(
        [&](const Tasks::TaskFocusMode::FocusTaskSignal& s) { focused.push_back(s.ActiveTask); });
    auto& scene = producers.runtime.Scenes().CreateScene("GameHub");
    auto& far = Make("far", TileType::ProducerWood, 0, &scene);
    auto& near = Make("near", TileType::ProducerWood, 0, &scene);
    auto& empty = Make("empty", TileType::ProducerWood, 0, &scene);
    // The spots stand at x 9, 2 and 1. The one closest to the origin is the one drained below, so
    // distance alone would point at a spot with nothing to pick.
    far.Owner()->GetTransform().localPosition = {9, 0};
    near.Owner()->GetTransform().localPosition = {2, 0};
    empty.Owner()->GetTransform().localPosition = {1, 0};
    Balances(100);
    while (empty.HasSupply()) ASSERT_TRUE(empty.SpawnItems());
    for (auto* s : {&far, &near, &empty}) spots->Register(*s);
    ASSERT_EQ(spots->Spawners().size(), 3u);
    // A spot whose object is off does not count.
    far.Owner()->SetActive(false);
    const auto live = spots->Spawners();
    ASSERT_EQ(live.size(), 2u);
    // With `far` switched off, `near` and `empty` are left, and `near` is expected at the front of
    // the list.
    spots->Focus(*live.front());
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0], static_cast<Tasks::IFocusTarget*>(&near));
    EXPECT_EQ(near.Position().x, 2);
    spots->Unregister(near);
    // What remains is the drained spot: having no supply does not take a spot off the list, only
    // its object being off or unregistering does here.
    EXPECT_EQ(spots->Spawners().size(), 1u);

    // The travel point: the object tagged so, when it carries an interaction point.
    EXPECT_FALSE(spots->FocusTravelPoint());
    auto travel = Engine::GameObject::Create("TravelPoint");
    travel->tag = World::ForageSpawners::TravelPointTag;
    auto& point = travel->AddComponent<World::InteractionPoint>();
    // The point gets its services before it enters the scene, and its records are empty stubs.
    point.Setup({.signals = signals,
                 .taskState = std::make_shared<TestSupport::RecordStub<Data::TaskState>>(),
                 .researchState = std::make_shared<TestSupport::RecordStub<Data::ResearchState>>(),
                 .craftingState = crafting});
    scene.AddRoot(travel);
    EXPECT_TRUE(spots->FocusTravelPoint());
    // A count of 2 also shows that the first call, which returned false, sent no focus signal.
    ASSERT_EQ(focused.size(), 2u);
    EXPECT_EQ(focused[1], static_cast<Tasks::IFocusTarget*>(&point));
    EXPECT_EQ(near.Identifier(), "ProducerWood 0 ");
}

// The forage spot's finder arrow hides while anything is focused, while the spot is off (its
// object, the spawner or its button) and while it has nothing to pick; a tap focuses the camera on the spot.
TEST_F(ForageSpot, TheSpotsArrowHidesWhileFocusedOffOrEmptyAndATapFocusesTheSpot) {
    struct Case {
        const char* name;
        // Each row after the first turns on exactly one flag, so a hidden arrow can be put down to
        // that single reason.
        bool focusOther, objectOff, spawnerOff, buttonOff, empty, noTarget;
        bool hidden;
    };
    const Case cases[] = {
        {"a ready spot", false, false, false, false, false, false, false},
        {"something else is focused", true, false, false, false, false, false, true},
        {"the spot's object is off", false, true, false, false, false, false, true},
        {"the spawner is switched off", false, false, true, false, false, false, true},
        {"the spot's button is not out yet", false, false, false, true, false, false, true},
        {"no supply left", false, false, false, false, true, false, true},
        {"no spot named", false, false, false, false, false, true, true},
    };
    Balances(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new focus mode for each row, so a focus left by the row before cannot hide the arrow
        // in this one. Both ways out of the loop body dispose it, since all of them listen on the
        // same bus.
        auto focusMode = std::make_shared<Tasks::TaskFocusMode>(signals);
        focusMode->Initialize();
        auto& spot = Make(std::string(kId) + c.name);
        auto holder = Engine::GameObject::Create("Arrow");
        auto& arrow = holder->AddComponent<World::ProducerFinderArrow>();
        arrow.Construct(signals, focusMode, {});
        if (!c.noTarget) arrow.Target = spot.SelfRef<Spawner>();
        // Made in every row, though it is focused in just one; it stands for any target other than
        // the arrow's own spot.
        auto other = Engine::GameObject::Create("Other");
        auto& otherSpot = other->AddComponent<World::InteractionPoint>();
        if (c.focusOther) focusMode->SetFocus(otherSpot, false);
        if (c.objectOff) spot.Owner()->SetActive(false);
        auto pin = Engine::GameObject::Create("Pin");
        // The button is given its own object, so it can be switched off while the spot and its
        // spawner stay on.
        spot.SpawnerImage = pin->AddComponent<Engine::Image>().SelfRef<Engine::Image>();
        if (c.buttonOff) pin->SetActive(false);
        if (c.spawnerOff) spot.SetEnabled(false);
        if (c.empty) {
            while (spot.HasSupply()) ASSERT_TRUE(spot.SpawnItems());
        }
        EXPECT_EQ(arrow.IsHidden(), c.hidden);
        // A tap is tried only on the arrow that shows; the hidden rows end here.
        if (c.hidden) {
            focusMode->Dispose();
            continue;
        }
        arrow.Click();
        EXPECT_EQ(focusMode->ActiveMarker(), static_cast<Tasks::IFocusTarget*>(&spot));
        EXPECT_TRUE(arrow.IsHidden()) << "parked while its own spot is focused";
        focusMode->Dispose();
    }
}

}  // namespace

namespace {

// Drives a real runtime with a clock moved by hand, so the flight takes the same frames on each
// run. The curve is checked at its two ends first: 0 gives the starting point and 1 the last.
TEST(ForagedPicture, HopsAlongItsCurveThenLandsAndGoesBackToItsPool) {
    using Pebblefen::World::ForagedMergeTile;
    EXPECT_EQ(ForagedMergeTile::Bezier({0, 0}, {1, 1}, {1, 1}, {2, 0}, 0), (Engine::Vec2{0, 0}));
    EXPECT_EQ(ForagedMergeTile::Bezier({0, 0}, {1, 1}, {1, 1}, {2, 0}, 1), (Engine::Vec2{2, 0}));
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("GameHub");
    Engine::Tweener tweener(runtime);
    ForagedMergeTile::Pool pool;
    auto* first = pool.Take(scene);
    ASSERT_TRUE(first);
    std::optional<Engine::Vec2> landed;
    // The last point is an offset from the start, not a place: (4, 11) plus (2, 0) lands at (6,
    // 11), which is what the callback must report.
    first->Launch(tweener, "Atlas/MergeTiles/Rose_0", {4, 11}, {1, 1}, {2, 0}, [&](Engine::Vec2 at) { landed = at; });
    EXPECT_TRUE(first->IsFlying());
    // A second throw meanwhile takes another picture.
    auto* second = pool.Take(scene);
    EXPECT_NE(second, first);
    // 70 frames of 1/60 s are about 1.17 s, long enough for the whole hop. The clock is advanced
    // by the same step as the frame so that both agree on the time.
    for (int i = 0; i < 70; ++i) {
        clock.Advance(1.0 / 60);
        runtime.RunFrame(1.0 / 60);
    }
    // Stays empty unless the callback ran, so this must hold before the position is read.
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->x, 6, 1e-3);
    EXPECT_NEAR(landed->y, 11, 1e-3);
    EXPECT_FALSE(first->IsFlying());
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_EQ(pool.Take(scene), first);  // free again
}

}  // namespace
