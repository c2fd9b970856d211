// Island travel: the travel rows, exploring (maps paid once, in the record's one save), visiting
// (the return spot of the island left) and the land switch (its order under the cloud cover, one
// switch at a time, a failing load that does not leave the game stuck).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/MergeArea.h"
#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "data/records/WorldState.h"
#include "framework/core/IExceptionHandler.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/EventSystem.h"
#include "rewards/WalletTestSupport.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"
#include "world/CloudSpawner.h"
#include "world/avatar/FoxController.h"
#include "world/camera/PlayerCamera.h"
#include "world/objects/StartingPlayerPosition.h"
#include "world/travel/IActiveAdventure.h"
#include "world/travel/IIslandLoader.h"
#include "world/travel/IslandTravelCommands.h"
#include "world/travel/RadialTravelView.h"
#include "world/travel/SwitchLandCommand.h"
#include "world/travel/TravelBehaviour.h"

namespace {

using namespace Pebblefen;
using Data::CurrencyType;
using TestSupport::Lend;
using World::IslandTravelCommands;
using World::SwitchLandCommand;
using Row = World::IslandTravelView::IslandItemView;

// Two hidden lands, then three islands of the adventure in list order, and one listed island
// the adventure does not lead to.
constexpr const char* kChapters = R"(
CurrentVariant: Cafe
Variants:
  Cafe:
    AvailableLocations:
      - {AssetName: GameHub, IslandName: GameHub, IslandScene: Scenes/GameHub}
      - {AssetName: PlayerHome, IslandName: PlayerHome, IslandScene: Scenes/PlayerHome}
      - {AssetName: Island01, IslandName: Island01, IslandScene: Scenes/Island01, UnlockCost: 1, ShowInTravelList: true}
      - {AssetName: Island02, IslandName: Island02, IslandScene: Scenes/Island02, UnlockCost: 2, ShowInTravelList: true}
      - {AssetName: Island03, IslandName: Island03, IslandScene: Scenes/Island03, UnlockCost: 3, ShowInTravelList: true}
      - {AssetName: Elsewhere, IslandName: Elsewhere, IslandScene: Scenes/Elsewhere, UnlockCost: 0, ShowInTravelList: true}
    Adventures:
      - AssetName: Voyage
        Steps:
          - {Kind: AdventureStepIsland, Island: Island01}
          - {Kind: AdventureStepIsland, Island: Island02}
          - {Kind: AdventureStepIsland, Island: Island03}
)";

// Start (1, 2) and departure (5, -7) lie apart, so a saved position tells which of the two was
// used. The cloud grid gives the spawner one tile to cover with, and the event system is there for
// the failing switch to enable again.
constexpr const char* kIsland = R"(
scene: Island
objects:
  - name: StartingPlayerPosition
    position: [1, 2]
    components: [{type: StartingPlayerPosition}]
  - {name: DeparturePos, tag: DeparturePos, position: [5, -7]}
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: CloudGrid
    components:
      - {type: CloudSpawner, CloudTileMap: CloudGrid/Clouds}
    children:
      - name: Clouds
        children:
          - {name: Cloud1, components: [{type: SpriteRenderer}]}
)";

// Holds a plain pointer into the config, which stays the owner; a null one stands for no running
// adventure.
class Adventure final : public World::IActiveAdventure {
public:
    const Data::AdventureData* ActiveAdventure() const override { return active; }
    const Data::AdventureData* active = nullptr;
};

// The world loader as the switch sees it: each call is written down (with the land saved at that
// moment) and takes a frame; a land in `failing` throws on load.
class Loader final : public World::IIslandLoader {
public:
    Loader(Async::Scheduler& s, TestSupport::RecordStub<Data::PlayerState>& p) : scheduler(s), player(p) {}
    Async::Task<void> LoadWorld(int index) override {
        // Reads `saved` and not `record`, so "load 2 saved 2" proves the land was saved, not
        // merely set, before the load began.
        calls.push_back("load " + std::to_string(index) + " saved " + std::to_string(player.saved.CurrentLand));
        if (coverAlpha) alphas.push_back(coverAlpha());
        co_await scheduler.NextFrame();
        // Thrown after the awaited frame, so the error reaches the switch through its co_await, in
        // the middle of its run, and the call is already written down.
        if (index == failing) throw std::runtime_error("Error loading world");
    }
    Async::Task<void> UnloadWorld(int index) override {
        calls.push_back("unload " + std::to_string(index));
        if (coverAlpha) alphas.push_back(coverAlpha());
        co_await scheduler.NextFrame();
    }
    // Forced positions go to their own list so that they do not disturb the order checked in
    // `calls`.
    void AdjustCloudGrid(Engine::Vec2 p) override { cover.push_back(p); }
    void AdjustCloudGrid() override { calls.push_back("cover to camera"); }

    Async::Scheduler& scheduler;
    TestSupport::RecordStub<Data::PlayerState>& player;
    std::vector<std::string> calls;
    std::vector<Engine::Vec2> cover;
    // The cloud cover's alpha at each unload and load.
    std::function<float()> coverAlpha;
    std::vector<float> alphas;
    // No land has index -1, so by default no load fails.
    int failing = -1;
};

class Exceptions final : public Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override { ++fatal; }
    void LogException(std::string_view condition, const std::exception& x) override {
        logged.push_back(std::string(condition) + ": " + x.what());
    }
    int fatal = 0;
    std::vector<std::string> logged;
};

// Sets up an island scene, a signal bus and record stubs, but leaves the travel and switch
// commands unbuilt. A test can then change the records or the adventure first, and build just the
// command it is about.
class IslandTravel : public testing::Test {
protected:
    IslandTravel() {
        config = Data::ReadAdventureConfig(Engine::ParseYaml(kChapters, "ChapterConfig.yaml"));
        // Points into a list inside `config`, so the config must not be replaced or its adventures
        // changed while this is in use.
        adventure->active = &config->Current().Adventures.front();
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kIsland, "Island.yaml"), "Island",
                                               Engine::LoadSceneMode::Additive);
        container.SetScene(scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        container.Bind<World::CloudSpawner>().FromComponentInScene().AsSingle();
        auto& bus = container.Bus();
        bus.DeclareSignal<World::CloudSpawner::CloudsClearedSignal>().OptionalSubscriber();
        bus.DeclareSignal<SwitchLandCommand::Signal>();
        bus.DeclareSignal<SwitchLandCommand::LeavingIslandSignal>().OptionalSubscriber();
        bus.DeclareSignal<IslandTravelCommands::UpdateIslandSignal>().OptionalSubscriber();
        bus.DeclareSignal<World::PlayerCamera::ForcePositionSignal>().OptionalSubscriber();
        bus.DeclareSignal<Board::MergeArea::HideSignal>().OptionalSubscriber();
        bus.DeclareSignal<Orders::TaskCardView::VisibilitySignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::HideViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        for (const char* id : {"ShowTravelView", "ExploreIslandCommand", "VisitIslandCommand"})
            bus.DeclareSignal<Ui::UserInterfaceSignal>(id);
        container.DeclareSignal<WalletTest::WalletWorld::BalanceChanged>().OptionalSubscriber();
        container.Start();
        runtime.RunFrame(kFrame);
        signals = std::shared_ptr<Di::SignalBus>(&container.Bus(), [](Di::SignalBus*) {});
        // Records what was asked for, whether or not a switch command exists to act on it, so the
        // visit tests can check the land index alone.
        subs.push_back(bus.Subscribe<SwitchLandCommand::Signal>(
            [this](const SwitchLandCommand::Signal& s) { switches.push_back(s.LandIndex); }));
        subs.push_back(bus.Subscribe<Orders::TaskCardView::VisibilitySignal>(
            [this](const Orders::TaskCardView::VisibilitySignal& s) { strip.push_back(s.IsVisible); }));
        // Written into the loader's list so that leaving, unloading and loading can be compared in
        // one order.
        subs.push_back(bus.Subscribe<SwitchLandCommand::LeavingIslandSignal>(
            [this](const SwitchLandCommand::LeavingIslandSignal& s) {
                loader->calls.push_back("leaving " + std::to_string(s.LandIndex));
            }));
    }
    // Disposed here, while the bus, records and runtime are still alive, and just the ones a test
    // built.
    ~IslandTravel() override {
        if (travel) travel->Dispose();
        if (command) command->Dispose();
    }

    // Built on first use and then reused. Its commands are not heard before that, so a test that
    // fires a signal at them has to call this first, directly or through RowFor.
    IslandTravelCommands& Travel() {
        if (!travel) {
            Di::All<World::StartingPlayerPosition> starting;
            for (auto* s : runtime.Scenes().FindObjectsOfType<World::StartingPlayerPosition>())
                starting.push_back(Lend(*s));
            travel = std::make_shared<IslandTravelCommands>(
                signals, config, adventure, wallet.record, world,
                Di::Optional<IslandTravelCommands::TilemapRecord>(tilemap), starting, Lend(wallet.Wallet()),
                Di::Optional<Ui::AudioClips>(), Di::Optional<Engine::Runtime>(Lend(runtime)));
            travel->Initialize();
        }
        return *travel;
    }
    // Like Travel(), built on first use. Without it a fired switch signal reaches the recording
    // subscriber but no land is changed.
    SwitchLandCommand& Command() {
        if (!command) {
            command = std::make_shared<SwitchLandCommand>(
                signals, player, loader, container.Resolve<World::CloudSpawner>(), analytics, config,
                Lend(runtime.Scheduler()), exceptions, Di::Optional<Engine::Runtime>(Lend(runtime)));
            command->Initialize();
        }
        return *command;
    }
    // Builds the row as the list would, with its position in the list, because the position
    // decides whether the island is still locked. A name outside the list gives a row with just
    // that name, which the tests use for islands that do not exist.
    Row RowFor(const std::string& name) {
        const auto shown = Travel().GetIslandsToShow();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].AssetName == name) return Travel().CreateIslandTravelView(shown[i], static_cast<int>(i));
        Row row;
        row.Data.AssetName = name;
        return row;
    }
    void Maps(double maps) { wallet.record->record.Currencies[CurrencyType::Maps] = maps; }
    double MapsLeft() { return wallet.record->record.Currencies[CurrencyType::Maps]; }
    std::vector<std::string>& Explored() { return wallet.record->record.ExploredIslands; }
    // Sixty frames of 0.1 make 6 in clock time, enough for a whole switch with its cover going up
    // and down.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    World::CloudSpawner& Cover() { return *container.Resolve<World::CloudSpawner>(); }

    static constexpr double kFrame = 0.1;
    // Members are built top down and destroyed bottom up. The runtime needs the clock, the tweener
    // the runtime, and the loader both the scheduler and the player record, so keep these in
    // order.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Di::Container container{"Island"};
    Engine::Scene* scene = nullptr;
    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Data::AdventureConfig> config;
    std::shared_ptr<Adventure> adventure = std::make_shared<Adventure>();
    WalletTest::WalletWorld wallet;
    std::shared_ptr<TestSupport::RecordStub<Data::WorldState>> world =
        std::make_shared<TestSupport::RecordStub<Data::WorldState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TilemapState>> tilemap =
        std::make_shared<TestSupport::RecordStub<Data::TilemapState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<Loader> loader = std::make_shared<Loader>(runtime.Scheduler(), *player);
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Exceptions> exceptions = std::make_shared<Exceptions>();
    std::shared_ptr<IslandTravelCommands> travel;
    std::shared_ptr<SwitchLandCommand> command;
    std::vector<int> switches;
    std::vector<bool> strip;
    // Declared after the container and the lists the lambdas write to, so the subscriptions go
    // first when the fixture is destroyed.
    std::vector<Di::Subscription> subs;
    TestSupport::LogCapture log;
};

// ---- The travel rows ----

struct RowCase {
    // Becomes part of the gtest name, so it may hold letters and digits but no spaces.
    const char* name;
    std::vector<std::string> explored, completed;
    double maps;
    // Per listed island (Island01..03): locked, can explore, can afford, can visit, completed.
    std::vector<std::string> rows;
};

// One fixed place per flag, with '-' for false, so "--AV-" reads as not locked, not explorable,
// affordable, visitable and not completed.
std::string Flags(const Row& r) {
    std::string s;
    s += r.IsLocked ? 'L' : '-';
    s += r.CanExplore ? 'E' : '-';
    s += r.CanAffordExplore ? 'A' : '-';
    s += r.CanVisit ? 'V' : '-';
    s += r.IsCompleted ? 'C' : '-';
    return s;
}

class TravelRows : public IslandTravel, public testing::WithParamInterface<RowCase> {};

TEST_P(TravelRows, OpenInListOrder) {
    const auto& c = GetParam();
    Explored() = c.explored;
    wallet.record->record.CompletedIslands = c.completed;
    Maps(c.maps);
    // ShowView builds the rows that Rows() returns, so the records have to be set before it.
    Travel().ShowView(false);
    std::vector<std::string> got;
    for (const auto& row : Travel().Rows()) got.push_back(row.Data.AssetName + " " + Flags(row));
    // Comparing the whole list also proves that the hidden lands and Elsewhere get no row.
    EXPECT_EQ(got, c.rows);
}

// The row at the position equal to the number of explored islands is the one that can be explored.
// With 2 maps and nothing explored that is position 0, Island01. Island02 costs 2 and so counts as
// affordable, each price being held against the full amount, yet it stays closed; Island03 costs 3
// and is neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, TravelRows,
    testing::Values(
        RowCase{"NothingExplored", {}, {}, 0, {"Island01 LE---", "Island02 L----", "Island03 L----"}},
        RowCase{"EnoughMapsForTheFirstTwo", {}, {}, 2, {"Island01 LEA--", "Island02 L-A--", "Island03 L----"}},
        // Two explored: the row at position 2 opens, nothing past it.
        RowCase{"TwoExplored", {"Island01", "Island02"}, {}, 3, {"Island01 --AV-", "Island02 --AV-", "Island03 LEA--"}},
        RowCase{"OneExplored", {"Island01"}, {}, 0, {"Island01 ---V-", "Island02 LE---", "Island03 L----"}},
        RowCase{"CompletedIsNotLocked",
                {"Island01"},
                {"Island01"},
                0,
                {"Island01 ---VC", "Island02 LE---", "Island03 L----"}}),
    [](const testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

TEST_F(IslandTravel, ShowingTheListOpensTheTravelMapWithItsRowsAndTheCurrentLand) {
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    auto sub = container.Bus().Subscribe<Ui::SignalView::ShowViewSignal>(
        [&](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
    // The current land is set in the record that also holds the maps, not in the `player` stub
    // that the switch command uses.
    wallet.record->record.CurrentLand = 3;
    Travel();  // the island's commands hear the signpost
    container.Bus().FireId("ShowTravelView", Ui::UserInterfaceSignal{});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ViewToShow, Ui::ViewType::Of<World::RadialTravelView>());
    // The pointer form of `std::any_cast` gives null for another type, which the assertion
    // reports, where the value form would throw.
    const auto* data = std::any_cast<World::RadialTravelView::ViewData>(&shown[0].Data);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Animate);
    EXPECT_EQ(data->CurrentLand, 3);
    std::vector<std::string> islands;
    for (const auto& row : data->Rows) islands.push_back(row.Data.AssetName);
    EXPECT_EQ(islands, (std::vector<std::string>{"Island01", "Island02", "Island03"}));
}

TEST_F(IslandTravel, WithoutARunningAdventureTheListIsEmpty) {
    adventure->active = nullptr;
    Travel().ShowView(true);
    EXPECT_TRUE(Travel().Rows().empty());
    EXPECT_TRUE(Travel().GetIslandsToShow().empty());
}

// ---- Exploring ----

TEST_F(IslandTravel, ExploringPaysTheMapsOnceAndListsTheIslandInTheSameSave) {
    Maps(3);
    std::vector<Row> refreshed;
    auto sub = container.Bus().Subscribe<IslandTravelCommands::UpdateIslandSignal>(
        [&](const IslandTravelCommands::UpdateIslandSignal& s) { refreshed.push_back(s.Island); });
    // Taken before exploring, so this copy still says the island can be explored when it is sent
    // again below.
    const Row row = RowFor("Island01");
    container.Bus().FireId("ExploreIslandCommand", Ui::UserInterfaceSignal{.Data = row});
    EXPECT_EQ(Explored(), (std::vector<std::string>{"Island01"}));
    // Island01 costs 1, so 3 maps leave 2. A second payment would leave 1.
    EXPECT_EQ(MapsLeft(), 2);
    ASSERT_EQ(refreshed.size(), 1u);
    // The signal carries a row built after the change, not the one that was tapped.
    EXPECT_TRUE(refreshed[0].CanVisit);
    // A second tap on the same row (shown before the first landed) is nothing.
    const int saves = wallet.record->forced;
    container.Bus().FireId("ExploreIslandCommand", Ui::UserInterfaceSignal{.Data = row});
    EXPECT_EQ(Explored().size(), 1u);
    EXPECT_EQ(MapsLeft(), 2);
    // The count of saves is compared as well, since a repeat that wrote unchanged values would not
    // show in the record.
    EXPECT_EQ(wallet.record->forced, saves);
}

struct RefusedExplore {
    const char* name;
    const char* island;
    double maps;
};

class ExploreRefused : public IslandTravel, public testing::WithParamInterface<RefusedExplore> {};

TEST_P(ExploreRefused, WritesNothing) {
    Maps(GetParam().maps);
    const Row row = RowFor(GetParam().island);
    const int saves = wallet.record->forced;
    Travel().ExploreIsland(row);
    EXPECT_TRUE(Explored().empty());
    EXPECT_EQ(MapsLeft(), GetParam().maps) << "never below what the player had";
    EXPECT_EQ(wallet.record->forced, saves);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExploreRefused,
                         testing::Values(RefusedExplore{"TooFewMaps", "Island03", 2},
                                         RefusedExplore{"NoMapsAtAll", "Island01", 0},
                                         RefusedExplore{"NotOneOfTheIslands", "Atlantis", 10}),
                         [](const testing::TestParamInfo<RefusedExplore>& i) { return std::string(i.param.name); });

// ---- Visiting ----

TEST_F(IslandTravel, AVisitKeepsTheDeparturePointAndAsksForTheSwitch) {
    // RowFor runs before FireId is entered and builds the travel commands on the way, so they are
    // already subscribed when the signal goes out.
    container.Bus().FireId("VisitIslandCommand", Ui::UserInterfaceSignal{.Data = RowFor("Island02")});
    EXPECT_EQ(world->saved.Position.x, 5);
    EXPECT_EQ(world->saved.Position.y, -7);
    // Lands are indices into AvailableLocations, hidden ones included: GameHub 0, PlayerHome 1,
    // Island01 2, Island02 3.
    EXPECT_EQ(switches, (std::vector<int>{3}));
}

TEST_F(IslandTravel, AReturnSpotSetByATripIsUsedOnceOnADeparture) {
    // The departure object is at (5, -7) and still in the scene, so the return spot has to win
    // over it.
    world->record.UseReturnPosition = true;
    world->record.ReturnPosition = {-3, 4, 0};
    Travel().VisitIsland(RowFor("Island01"));
    EXPECT_EQ(world->saved.Position.x, -3);
    EXPECT_EQ(world->saved.Position.y, 4);
    // Cleared in the same saved record, so the next departure goes back to using the departure
    // object.
    EXPECT_FALSE(world->saved.UseReturnPosition);
}

TEST_F(IslandTravel, WithoutADepartureObjectTheStartIsKeptAndTheReturnSpotWaits) {
    // Inactive counts as missing. The position then comes from the start at (1, 2), and the return
    // flag stays set for a later departure.
    runtime.Scenes().FindByPath("DeparturePos")->SetActive(false);
    world->record.UseReturnPosition = true;
    world->record.ReturnPosition = {-3, 4, 0};
    Travel().VisitIsland(RowFor("Island01"));
    EXPECT_EQ(world->saved.Position.x, 1);
    EXPECT_EQ(world->saved.Position.y, 2);
    EXPECT_TRUE(world->saved.UseReturnPosition);
}

TEST_F(IslandTravel, AVisitToAnIslandThatIsNoLandWritesNothing) {
    // RowFor finds no such island and hands over a bare row. The visit is then given up before the
    // position is saved, leaving an error in the log.
    Travel().VisitIsland(RowFor("Atlantis"));
    EXPECT_EQ(world->forced, 0);
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(log.Messages(Engine::LogLevel::Error).empty());
}

// ---- A trip from a scene (the home's door) ----

TEST_F(IslandTravel, ATripKeepsTheFoxsSpotNamesTheLandingSpotAndAsksForTheVisit) {
    auto& foxObject = scene->CreateObject("Fox");
    foxObject.GetTransform().localPosition = {2, 3};
    auto& fox = foxObject.AddComponent<World::FoxController>();
    auto& door = scene->CreateObject("Door").AddComponent<World::TravelBehaviour>();
    // Constructed by hand with no Travel() call, so nothing but the test's subscriber handles the
    // visit: the return flag stays set for the checks below and no switch is asked for.
    door.Construct(signals, player, world, Lend(fox), config);
    // GameHub has no row in the travel list but is a land in the config, and that is enough for a
    // door.
    door.Destination = "GameHub";
    door.DestinationTag = "CafeDock";
    std::vector<std::string> visits;
    auto sub = container.Bus().SubscribeId<Ui::UserInterfaceSignal>(
        "VisitIslandCommand",
        [&](const Ui::UserInterfaceSignal& s) { visits.push_back(std::any_cast<Row>(s.Data).Data.AssetName); });
    ASSERT_TRUE(door.Fire());
    EXPECT_TRUE(world->record.UseReturnPosition);
    EXPECT_EQ(world->record.ReturnPosition.x, 2);
    EXPECT_EQ(world->record.ReturnPosition.y, 3);
    EXPECT_EQ(player->saved.DestinationPositionTag, std::optional<std::string>("CafeDock"));
    EXPECT_EQ(visits, (std::vector<std::string>{"GameHub"}));
    // A door to an island that is no land leads nowhere and writes nothing.
    door.Destination = "Atlantis";
    const int saves = player->forced;
    // Reset by hand so that a second write of the return spot would show.
    world->record.UseReturnPosition = false;
    EXPECT_FALSE(door.Fire());
    EXPECT_EQ(player->forced, saves);
    EXPECT_FALSE(world->record.UseReturnPosition);
    EXPECT_EQ(visits.size(), 1u);
}

// ---- The switch ----

TEST_F(IslandTravel, TheSwitchRunsUnderTheCoverAndSavesTheLandBeforeTheNextLoads) {
    player->record.CurrentLand = 0;
    // The travel commands hold the world and tilemap records, and the switch command does not, so
    // without them the saves counted below would not happen.
    Travel();
    Command();
    loader->coverAlpha = [this] { return Cover().Alpha(); };
    container.Bus().Fire(SwitchLandCommand::Signal{2});
    // The switch begins inside Fire, before a frame has run, which is what blocks a second request
    // in the same frame.
    EXPECT_TRUE(Command().InTransition());
    Frames(60);
    EXPECT_EQ(loader->alphas, (std::vector<float>{1, 1})) << "the cover is up while the islands change";
    EXPECT_FALSE(Command().InTransition());
    // The cover is moved to the camera at both ends of the switch. Leaving is announced while the
    // old island is still loaded, so its records can be written, and the saved land is already 2
    // when load 2 starts.
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"cover to camera", "leaving 0", "unload 0", "load 2 saved 2",
                                                       "cover to camera"}));
    EXPECT_EQ(player->saved.CurrentLand, 2);
    EXPECT_EQ(world->forced, 1) << "the island left wrote its records before it went";
    EXPECT_EQ(tilemap->forced, 1);
    EXPECT_EQ(strip, (std::vector<bool>{false, true}));
    EXPECT_EQ(Cover().Alpha(), 0.0f);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"SwitchLand"}));
}

TEST_F(IslandTravel, ARequestDuringASwitchIsDropped) {
    Command();
    container.Bus().Fire(SwitchLandCommand::Signal{2});
    container.Bus().Fire(SwitchLandCommand::Signal{1});  // the same frame
    Frames(10);
    container.Bus().Fire(SwitchLandCommand::Signal{3});  // under the cover
    Frames(60);
    EXPECT_EQ(player->saved.CurrentLand, 2);
    // Matches at the start of the text, since "unload 0" contains "load" too.
    EXPECT_EQ(std::count_if(loader->calls.begin(), loader->calls.end(),
                            [](const std::string& c) { return c.rfind("load", 0) == 0; }),
              1);
    // Once it ended, the next one runs.
    container.Bus().Fire(SwitchLandCommand::Signal{1});
    Frames(60);
    EXPECT_EQ(player->saved.CurrentLand, 1);
}

TEST_F(IslandTravel, ALandOutsideTheListIsRefusedBeforeAnythingIsWritten) {
    // The config lists six lands, 0 to 5, so these are the first index below and the first above.
    for (int land : {-1, 6}) {
        Command();
        container.Bus().Fire(SwitchLandCommand::Signal{land});
        Frames(40);
        EXPECT_FALSE(Command().InTransition());
        // The "leaving" notes land in this list too, so empty means the old island was not told to
        // go.
        EXPECT_TRUE(loader->calls.empty()) << land;
        EXPECT_EQ(player->forced, 0) << land;
    }
}

TEST_F(IslandTravel, AFailingLoadEndsTheSwitchAndGivesTheGameBack) {
    loader->failing = 2;
    auto* events = runtime.Scenes().FindByPath("EventSystem")->GetComponent<Engine::EventSystem>();
    events->SetEnabled(false);  // as an island's celebration leaves it
    Command();
    container.Bus().Fire(SwitchLandCommand::Signal{2});
    Frames(80);
    EXPECT_FALSE(Command().InTransition());
    // The loader's exception is caught and handed to the handler with the command's name; it does
    // not escape from a frame.
    EXPECT_EQ(exceptions->logged, (std::vector<std::string>{"SwitchLand: Error loading world"}));
    EXPECT_EQ(strip.back(), true);
    EXPECT_TRUE(events->Enabled());
    EXPECT_EQ(Cover().Alpha(), 0.0f) << "the cover does not stay up";
    // A later switch runs.
    loader->failing = -1;
    // Proves the transition state was cleared as well: a leftover one would drop this request.
    container.Bus().Fire(SwitchLandCommand::Signal{1});
    Frames(60);
    EXPECT_EQ(player->saved.CurrentLand, 1);
}

TEST_F(IslandTravel, WhileSwitchingTheCoverFollowsAForcedCameraPosition) {
    Command();
    container.Bus().Fire(World::PlayerCamera::ForcePositionSignal{{9, 9}});
    EXPECT_TRUE(loader->cover.empty()) << "not outside a switch";
    container.Bus().Fire(SwitchLandCommand::Signal{2});
    // Fired before any frame has run, so the following starts with the switch itself and not once
    // the cover is up.
    container.Bus().Fire(World::PlayerCamera::ForcePositionSignal{{4, -2}});
    ASSERT_EQ(loader->cover.size(), 1u);
    EXPECT_EQ(loader->cover[0].x, 4);
    Frames(60);
    container.Bus().Fire(World::PlayerCamera::ForcePositionSignal{{1, 1}});
    EXPECT_EQ(loader->cover.size(), 1u);
}

}  // namespace
