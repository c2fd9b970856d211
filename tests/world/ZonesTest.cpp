// The island's zones and tile layers: a zone opens once (recorded in unlock order, the
// "ZoneUnlock" event and LastZoneUnlock) when its task completes and silently at later loads;
// the timed unlock paid in coins; the slime of a task clears and the toggle tiles under it
// switch; the checkerboard tiles through negative cells; props pop in; bridges mend.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/StoryEvent.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Tilemap.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"
#include "tasks/TaskData.h"
#include "world/CloudSpawner.h"
#include "world/zones/AnimateProps.h"
#include "world/zones/BridgeRepair.h"
#include "world/zones/CheckerboardTile.h"
#include "world/zones/ExploreZoneCommand.h"
#include "world/zones/GridVolume.h"
#include "world/zones/LayerTransition.h"
#include "world/zones/PersistentTilemap.h"
#include "world/zones/SlimeVolume.h"
#include "world/zones/TilemapSwapper.h"
#include "world/zones/UnlockZone.h"
#include "world/zones/ZoneTaskTrigger.h"

namespace {

using namespace Pebblefen;
using TestSupport::Lend;
using World::GridCell;
using World::UnlockZone;

// The tests run a small island scene with stub records, a hand-set wall clock and recording
// doubles, and compare records, tiles, clouds and counters with what each action should leave
// behind. A test first fills the records if it needs to, then loads the island, which binds the
// services, starts the container and runs one frame so that the zones read those records. After
// that it acts on components found by path or fires signals on the container's bus. Game time
// advances by frames and wall time by assignment, independently of each other. The task name here
// must equal the garden's TaskId in the scene.
constexpr const char* kGardenTask = "Cafe-Zone01-04CafeLivingArea-001RepairFloor";

// Two zones under their container (each with its overlay tiles and clouds), the slime over a
// strip of flowers whose toggle tiles wilt under it, props to pop in and a broken bridge. The
// grid sits off the origin so cells below zero are in play.
const char* kScene = R"(
scene: Island
objects:
  - name: Zones
    components: [{type: UnlockZones}]
    children:
      - name: Garden
        active: false
        components:
          - {type: UnlockZone, ZoneId: Zone01-Garden, TaskId: Cafe-Zone01-04CafeLivingArea-001RepairFloor, UnlockCost: 500, UnlockTimeSeconds: 3600}
          - {type: Tilemap, rows: ["#"], tiles: ["# Fog"]}
          - {type: CloudSpawner}
        children:
          - {name: Cloud, components: [{type: SpriteRenderer}]}
      - name: Beach
        active: false
        components:
          - {type: UnlockZone, ZoneId: Zone01-Beach, TaskId: "", UnlockCost: 500, UnlockTimeSeconds: 0}
          - {type: CloudSpawner}
        children:
          - {name: Cloud, components: [{type: SpriteRenderer}]}
  - name: Grid
    position: [-3, -2]
    components: [{type: TileGrid}, {type: TilemapSwapper, SourceTilemap: Grid/Slime, TargetTilemap: Grid/Flowers}]
    children:
      - name: Flowers
        components:
          - {type: Tilemap, rows: ["abz"], tiles: ["a Flower_Bloom", "b Flower_Bloom", "z Stone"]}
      - name: Slime
        components:
          - {type: Tilemap, rows: ["ss"], tiles: ["s Slime"]}
          - {type: PersistentTilemap, Id: Slime, DefaultTile: Slime}
      - name: Volume
        components:
          - {type: SlimeVolume, ParentGrid: Grid, SlimeMap: Grid/Slime, Cells: [[0, 0], [1, 0]]}
      # Under a finished task's marker, switched off at load.
      - name: Sleeping
        active: false
        components:
          - {type: SlimeVolume, ParentGrid: Grid, SlimeMap: Grid/Slime, Cells: [[1, 0]]}
      - name: Props
        components:
          - {type: Tilemap, rows: [".pq"], tiles: ["p Bench", "q Lamp"]}
      - name: PropCells
        components:
          - {type: GridVolume, ParentGrid: Grid, Cells: [[1, 0], [0, 0], [2, 0], [1, 0]]}
          - {type: AnimateProps, TargetTilemap: Grid/Props, TileParticle: Grid/Particle, AnimateHeight: 0.5, AnimateTime: 0.5, AnimateDelayBetween: 0.2}
      - name: Particle
        active: false
        components: [{type: SpriteRenderer, sortingOrder: 12}]
  # What the garden's task changes, wired to the task as its marker would run it.
  - name: GardenOpens
    components:
      - {type: ZoneTaskTrigger, Zones: [Zones/Garden], Slime: [Grid/Volume], Props: [Grid/PropCells], Bridges: [Bridge]}
  - name: Bridge
    components: [{type: BridgeRepair, pieces: [Bridge/Plank1, Bridge/Plank2]}]
    children:
      - {name: Plank1, position: [0.4, -0.3], rotation: 20}
      - {name: Plank2, position: [-0.5, 0.2], rotation: -35}
)";

// Game seconds per frame, so ten frames make one second of fades, tweens and delays.
constexpr double kFrame = 0.1;

// Wall time stands still until a test assigns it. Running frames does not shorten a zone's unlock
// timer, which lets the tests expect exact remainders such as 3600 and 3000 seconds.
class FixedTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = Engine::UtcTime(std::chrono::seconds(1'900'000'000));
};

// A purse with a single balance: the currency name is ignored and gems are not tracked. It does
// not refuse an overdraft, so whether a purchase is affordable has to be decided by the caller.
class Coins final : public Framework::Rewards::ICurrencyTracker {
public:
    void ModifyGems(int, std::string_view, std::string_view) override {}
    void ModifyBalance(float amount, std::string_view reason, std::string_view transactionId) override {
        balance += amount;
        // Joined as reason/transaction/amount, with the sign kept and fractions cut off, for
        // example "ExploreZoneUnlock/None/-500". One string per charge lets a test compare the
        // whole list and so catch a double charge.
        charges.push_back(std::string(reason) + "/" + std::string(transactionId) + "/" + std::to_string(int(amount)));
    }
    float GetBalance(std::string_view) override { return balance; }
    std::string GetIcon(std::string_view) override { return {}; }
    float balance = 0;
    std::vector<std::string> charges;
};

// The island with its records; the scene loads (and its zones start) when Load() runs.
struct Island {
    Island() {
        TestSupport::SetLogQuiet(true);
        // The first name is the enabled form and the second the disabled one. The pair has to be
        // present before the load, because the covered flowers are switched during the start.
        gameData->ToggleTiles = {{"Flower_Bloom", "Flower_Wilt"}};
    }
    ~Island() { TestSupport::SetLogQuiet(false); }

    // Kept apart from the constructor so that a test can prepare the records first; the zones
    // decide at their start whether they are open, and changing a record afterwards would not
    // repeat that decision. Call it once per island.
    void Load() {
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island.yaml"), "Island",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        // The container shares these objects with the island, so a test sees what a zone wrote by
        // reading the same pointers after the load.
        container.Bind<Framework::Data::ISaveManager<Data::WorldState>>().FromInstance(world);
        container.Bind<Framework::Data::ISaveManager<Data::TaskState>>().FromInstance(tasks);
        container.Bind<Framework::Data::ISaveManager<Data::PlayerState>>().FromInstance(player);
        container.Bind<Framework::Core::ITimeProvider>().FromInstance(time);
        container.Bind<Framework::Core::IAnalyticsProvider>().FromInstance(analytics);
        container.Bind<Core::ISendAnalyticsCommand>().FromInstance(events);
        container.Bind<Data::GameData>().FromInstance(gameData);
        container.DeclareSignal<World::CloudSpawner::CloudsClearedSignal>();
        container.DeclareSignal<World::SlimeVolume::UpdateSlimeTextureSignal>();
        container.DeclareSignal<World::ExploreZoneCommand::StartUnlockSignal>();
        container.DeclareSignal<World::ExploreZoneCommand::RushSignal>();
        // Subscribed before the start: a zone that opens during the first frame announces its
        // cleared clouds right then, and a later subscription would miss it and leave the count at
        // 0.
        cleared = container.Bus().Subscribe<World::CloudSpawner::CloudsClearedSignal>([this] { ++clearedCount; });
        slimeTexture =
            container.Bus().Subscribe<World::SlimeVolume::UpdateSlimeTextureSignal>([this] { ++slimeTextureCount; });
        container.Start();
        runtime.RunFrame(kFrame);  // every component starts
    }
    // Steps whole frames, so 5 means half a second of game time. The wall clock that the unlock
    // timers read does not move.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }

    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    // Takes the object's name under Zones, not the zone's id: "Garden" finds the zone whose id is
    // "Zone01-Garden". The object must exist and carry the component.
    UnlockZone& Zone(const char* name) {
        return *Obj((std::string("Zones/") + name).c_str()).GetComponent<UnlockZone>();
    }
    World::CloudSpawner& Clouds(const char* name) {
        return *Obj((std::string("Zones/") + name).c_str()).GetComponent<World::CloudSpawner>();
    }
    Engine::Tilemap& Map(const char* path) { return *Obj(path).GetComponent<Engine::Tilemap>(); }
    // Reads the cells of row y = 0 from one x to the other, both ends included, so 0 to 2 gives
    // three entries. A cell without a tile gives an empty string and keeps its place in the list.
    std::vector<std::string> Row(const char* path, int from, int to) {
        std::vector<std::string> out;
        for (int x = from; x <= to; ++x) out.push_back(Map(path).GetTile({x, 0}));
        return out;
    }

    // Declaration order sets the lifetimes. The runtime needs the clock and the tweener needs the
    // runtime, and since members are destroyed in reverse, the container is gone before the things
    // it was lent.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Di::Container container{"Island"};
    std::shared_ptr<TestSupport::RecordStub<Data::WorldState>> world =
        std::make_shared<TestSupport::RecordStub<Data::WorldState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<RewardsTest::RecordingCommand> events = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    // Declared after the container, so both are destroyed before it and its bus. Their handlers
    // capture this island, which is why they must not outlive it.
    Di::Subscription cleared, slimeTexture;
    int clearedCount = 0;
    int slimeTextureCount = 0;
};

// Gives each test its own island, still unloaded. Tests that run a table of cases leave this one
// unloaded and make a fresh island for each case.
class ZonesTest : public testing::Test, public Island {};

// ---- Zone rules at island start ----

struct StartCase {
    const char* name;
    std::vector<std::string> recorded;  // UnlockedZones at load
    // Puts the garden's task among the completed ones before the load, as if it had been finished
    // since the island was last open.
    bool taskDone;
    bool expiredTimer;  // a timed unlock of the garden ran out while away
    bool gardenOpen;
    std::vector<std::string> unlockedAfter;
    int events;  // "ZoneUnlock" events sent
    // Stays "None" when a zone opens from the record, since only an announced unlock writes it.
    const char* lastZone;
};

// Covers the three ways a zone can open at its start: the record, its completed task and a timer
// that has run out. A zone already in the record opens without an event and without a second
// entry, even if its task is done as well.
TEST_F(ZonesTest, ZoneStartFollowsTheRecordAndTheTask) {
    const StartCase cases[] = {
        {"a new island stays covered", {}, false, false, false, {}, 0, "None"},
        {"a recorded zone opens silently", {"Zone01-Garden"}, false, false, true, {"Zone01-Garden"}, 0, "None"},
        {"a task done since the last load opens the zone, announced",
         {},
         true,
         false,
         true,
         {"Zone01-Garden"},
         1,
         "Zone01-Garden"},
        {"recorded and done: still one entry, no event",
         {"Zone01-Garden"},
         true,
         false,
         true,
         {"Zone01-Garden"},
         0,
         "None"},
        {"a run-out timer opens the zone at the next start",
         {},
         false,
         true,
         true,
         {"Zone01-Garden"},
         1,
         "Zone01-Garden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new island for each case, because a zone makes its start decision once and the records
        // and counters would otherwise carry over.
        Island fresh;
        fresh.world->record.UnlockedZones = c.recorded;
        if (c.taskDone) fresh.tasks->record.CompletedTasksHash.insert(kGardenTask);
        // The completion date is set one minute before the fixed present, so the timer counts as
        // run out when the zone starts.
        if (c.expiredTimer)
            fresh.world->record.ZoneUnlockTimers["Zone01-Garden"].PendingCompletionDate =
                std::chrono::time_point_cast<std::chrono::milliseconds>(fresh.time->now - std::chrono::minutes(1));
        fresh.Load();
        EXPECT_EQ(fresh.Zone("Garden").IsUnlocked(), c.gardenOpen);
        EXPECT_FALSE(fresh.Zone("Beach").IsUnlocked()) << "a zone without a task never opens by itself";
        EXPECT_EQ(fresh.world->record.UnlockedZones, c.unlockedAfter);
        EXPECT_EQ(fresh.events->Count("ZoneUnlock"), c.events);
        EXPECT_EQ(fresh.player->record.LastZoneUnlock, c.lastZone);
        // Every unlock, the silent one too, saves the world record and clears without a fade.
        EXPECT_EQ(fresh.world->forced, c.gardenOpen ? 1 : 0);
        EXPECT_EQ(fresh.clearedCount, c.gardenOpen ? 1 : 0);
        // The renderer stays on whether the zone is open or covered, so here the alpha is what
        // tells the two apart.
        EXPECT_EQ(fresh.Clouds("Garden").RendererOn(), true);
        EXPECT_FLOAT_EQ(fresh.Clouds("Garden").Alpha(), c.gardenOpen ? 0.0f : 1.0f);
        // The zone's own overlay goes only with an unlock at start.
        EXPECT_EQ(fresh.Zone("Garden").Overlay()->Enabled(), !c.gardenOpen);
    }
}

// Both zones are inactive in the scene. They have to be activated during the load, as their
// components would otherwise not start and no record would be applied.
TEST_F(ZonesTest, TheContainerSwitchesItsZonesOn) {
    Load();
    EXPECT_TRUE(Obj("Zones/Garden").ActiveSelf());
    EXPECT_TRUE(Obj("Zones/Beach").ActiveSelf());
}

TEST_F(ZonesTest, AnUnlockInPlayFadesTheCloudsAndIsRecordedOnce) {
    // Set before the unlock, because the event carries this number as its WorldId.
    player->record.CurrentLand = 2;
    Load();
    // The argument asks for the fade. The unlock itself is immediate: record, event and saves are
    // checked before another frame runs, and only the clouds take time.
    Zone("Garden").Unlock(true);
    EXPECT_TRUE(Zone("Garden").IsUnlocked());
    EXPECT_EQ(world->record.UnlockedZones, std::vector<std::string>{"Zone01-Garden"});
    ASSERT_EQ(events->Named("ZoneUnlock").size(), 1u);
    const auto sent = events->Named("ZoneUnlock").front().parameters;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"WorldId", "2"}));
    EXPECT_EQ(sent[1], (std::pair<std::string, std::string>{"ZoneId", "Zone01-Garden"}));
    EXPECT_EQ(player->saved.LastZoneUnlock, "Zone01-Garden") << "the player record is forced to the file";
    EXPECT_EQ(world->saved.UnlockedZones, world->record.UnlockedZones);
    // The fade runs over game time; the zone's overlay stays until the next load.
    EXPECT_EQ(clearedCount, 0);
    // Half a second in, the alpha must lie strictly between the ends, which tells a real fade from
    // a jump. The further 15 frames bring it to two seconds, enough for the fade to end.
    Frames(5);
    EXPECT_GT(Clouds("Garden").Alpha(), 0.0f);
    EXPECT_LT(Clouds("Garden").Alpha(), 1.0f);
    Frames(15);
    EXPECT_EQ(clearedCount, 1);
    // Accepts either way of hiding the clouds: the renderer off, or still on with an alpha of 0.
    EXPECT_FALSE(Clouds("Garden").RendererOn() && Clouds("Garden").Alpha() > 0);
    EXPECT_TRUE(Zone("Garden").Overlay()->Enabled());

    // The order of unlocking is kept and no zone is listed twice.
    Zone("Beach").Unlock(false);
    // Unlocking an open zone again has no effect on the records. The list keeps two entries, the
    // event count stays at 2 and the last zone remains the beach.
    Zone("Garden").Unlock(false);
    EXPECT_EQ(world->record.UnlockedZones, (std::vector<std::string>{"Zone01-Garden", "Zone01-Beach"}));
    EXPECT_EQ(events->Count("ZoneUnlock"), 2);
    EXPECT_EQ(player->record.LastZoneUnlock, "Zone01-Beach");
}

TEST_F(ZonesTest, TheTimerReadsTheRecord) {
    Load();
    auto& zone = Zone("Garden");
    EXPECT_FALSE(zone.IsExploring());
    // Without a timer the full duration from the scene is reported, so the same call serves for
    // showing how long an unlock would take.
    EXPECT_DOUBLE_EQ(zone.TimeRemaining().count(), 3600.0);
    int updates = 0;
    const auto id = zone.AddOnUpdate([&] { ++updates; });
    EXPECT_DOUBLE_EQ(zone.StartUnlock().count(), 3600.0);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(zone.IsExploring());
    // A requested save, not a forced one: starting the timer does not have to reach the file at
    // once, while an unlock does.
    EXPECT_EQ(world->requests, 1);
    // The zone does not choose an id for itself. The command that plans the notification sets it,
    // so starting the timer directly leaves it empty.
    EXPECT_EQ(zone.NotificationId(), "");
    time->now += std::chrono::minutes(10);
    // Computed from the stored completion date and the wall clock: 3600 - 600 = 3000 seconds.
    EXPECT_DOUBLE_EQ(zone.TimeRemaining().count(), 3000.0);
    // Moves the completion date back without a lower limit: 3000 - 3600 = -600. Callers have to
    // expect a negative remainder.
    zone.SubtractMinutes(60);
    EXPECT_DOUBLE_EQ(zone.TimeRemaining().count(), -600.0) << "a rush past the end leaves the timer in the past";
    EXPECT_EQ(world->requests, 1) << "taking minutes off saves nothing";
    // Removed before the unlock, so the final count of 1 shows that the listener is no longer
    // called. It also shows that taking minutes off did not call it.
    zone.RemoveOnUpdate(id);
    zone.Unlock(false);
    EXPECT_EQ(updates, 1);
}

// ---- The timed unlock ----

struct ExploreCase {
    const char* name;
    const char* zone;
    float balance;
    // The timer and its notification are put in place by the test itself, so a charge seen
    // afterwards can only come from the request.
    bool timer;            // a timer is running before the request
    int timerMinutesLeft;  // its rest (negative: run out)
    bool unlocked;
    float balanceAfter;
    // Read only for the cases that start without a timer. With one, the test checks instead that
    // the existing notification is unchanged.
    bool notificationPlanned;
};

// The cost is 500 in both zones, so 499 is refused and 500 is just enough. The beach has a
// duration of 0 and opens at once, leaving 800 - 500 = 300. A timer that exists means the unlock
// was already paid: a running one changes nothing and a run-out one opens the zone for free.
TEST_F(ZonesTest, StartingTheTimedUnlock) {
    const ExploreCase cases[] = {
        {"too few coins: nothing", "Garden", 499, false, 0, false, 499, false},
        {"enough coins: charged, timer and notification", "Garden", 500, false, 0, false, 0, true},
        {"no duration: charged and open at once", "Beach", 800, false, 0, true, 300, false},
        {"a running timer is not charged again", "Garden", 900, true, 30, false, 900, true},
        {"a run-out timer opens without a charge", "Garden", 900, true, -5, true, 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Island fresh;
        const std::string id = std::string("Zone01-") + c.zone;
        fresh.Load();
        auto coins = std::make_shared<Coins>();
        coins->balance = c.balance;
        auto notes = std::make_shared<RewardsTest::RecordingNotifications>();
        if (c.timer) {
            // Set after the load: a timer run out at load would open the zone there.
            fresh.world->record.ZoneUnlockTimers[id].PendingCompletionDate =
                std::chrono::time_point_cast<std::chrono::milliseconds>(fresh.time->now +
                                                                        std::chrono::minutes(c.timerMinutesLeft));
            fresh.world->record.ZoneUnlockTimers[id].NotificationId = "explore_" + id;
            // The double maps a notification's id to its delay. Seeding it with the timer's
            // remaining minutes makes any new planning visible as a changed value.
            notes->scheduled["explore_" + id] = std::chrono::minutes(c.timerMinutesLeft);
        }
        // Made after the load, when the signals are declared, and declared after the island, so it
        // is destroyed before the bus it listens on.
        World::ExploreZoneCommand command(Lend(fresh.container.Bus()), coins, notes);
        auto& zone = fresh.Zone(c.zone);
        // The signal is handled within this call. The results are checked straight away, without
        // running a frame.
        fresh.container.Bus().Fire(World::ExploreZoneCommand::StartUnlockSignal{&zone});
        EXPECT_EQ(zone.IsUnlocked(), c.unlocked);
        EXPECT_FLOAT_EQ(coins->balance, c.balanceAfter);
        // The list is compared only when the balance should change, and it must then hold exactly
        // one charge.
        if (c.balance != c.balanceAfter) {
            EXPECT_EQ(coins->charges, std::vector<std::string>{"ExploreZoneUnlock/None/-500"});
        }
        if (c.timer) {
            EXPECT_EQ(notes->scheduled.at("explore_" + id), std::chrono::minutes(c.timerMinutesLeft))
                << "the timer's notification is left as it was";
        } else {
            EXPECT_EQ(notes->scheduled.count("explore_" + id) > 0, c.notificationPlanned);
        }
        if (c.notificationPlanned && !c.timer) {
            // The delay is the full duration from the scene: 3600 s is 3,600,000 ms. The id is
            // also stored on the zone, which links the timer to its notification.
            EXPECT_EQ(notes->scheduled.at("explore_" + id), std::chrono::milliseconds(3'600'000));
            EXPECT_EQ(zone.NotificationId(), "explore_" + id);
        }
    }
}

// The text is the same wording for a zone whatever its state, and the id is "explore_" followed by
// the zone's id. The other tests look notifications up by that id.
TEST_F(ZonesTest, TheNotificationOfAZone) {
    Load();
    const auto n = World::ExploreZoneCommand::GetNotification(Zone("Garden"));
    EXPECT_EQ(n.Identifier, "explore_Zone01-Garden");
    EXPECT_EQ(n.Title, "Exploration Complete");
    EXPECT_EQ(n.Subtitle, "Your brave explorers have found new lands!");
    EXPECT_EQ(n.Body, "Come back and check out their incredible discovery");
}

TEST_F(ZonesTest, RushingATimer) {
    Load();
    auto coins = std::make_shared<Coins>();
    coins->balance = 1000;
    auto notes = std::make_shared<RewardsTest::RecordingNotifications>();
    World::ExploreZoneCommand command(Lend(container.Bus()), coins, notes);
    auto& zone = Zone("Garden");
    // Pays 500 of the 1000 coins and starts a timer of 60 minutes. The rushes below work on that
    // timer and the wall clock stays put.
    container.Bus().Fire(World::ExploreZoneCommand::StartUnlockSignal{&zone});
    ASSERT_TRUE(zone.IsExploring());

    // Minutes off: the notification moves; past the end it is planned with a negative delay and
    // the zone stays locked.
    container.Bus().Fire(World::ExploreZoneCommand::RushSignal{false, 20, &zone});
    // 60 - 20 = 40 minutes. The notification keeps its id, so the new delay replaces the old one.
    EXPECT_EQ(notes->scheduled.at("explore_Zone01-Garden"), std::chrono::minutes(40));
    container.Bus().Fire(World::ExploreZoneCommand::RushSignal{false, 100, &zone});
    // 40 - 100 = -60 minutes. Taking minutes off does not unlock by itself even when nothing is
    // left.
    EXPECT_EQ(notes->scheduled.at("explore_Zone01-Garden"), std::chrono::minutes(-60));
    EXPECT_FALSE(zone.IsUnlocked());

    // Rush all: the notification goes, the zone opens, the timer entry stays.
    container.Bus().Fire(World::ExploreZoneCommand::RushSignal{true, 0, &zone});
    EXPECT_TRUE(zone.IsUnlocked());
    EXPECT_EQ(notes->scheduled.count("explore_Zone01-Garden"), 0u);
    EXPECT_EQ(world->record.ZoneUnlockTimers.count("Zone01-Garden"), 1u);
    EXPECT_FLOAT_EQ(coins->balance, 500) << "charged once";
}

// ---- Cells and tiles ----

TEST_F(ZonesTest, AGridVolumeKeepsEachCellOnceAndMovesWithItsObject) {
    Load();
    auto& volume = *Obj("Grid/PropCells").GetComponent<World::GridVolume>();
    // Four cells are listed and three are kept. The first occurrence holds its place, which the
    // props rely on for their order.
    EXPECT_EQ(volume.Positions.size(), 3u) << "the scene lists cell (1, 0) twice";
    volume.AddPosition({-1, -2, 0});
    volume.AddPosition({-1, -2, 0});
    EXPECT_EQ(volume.Positions.size(), 4u);
    EXPECT_TRUE(volume.HasPosition({-1, -2, 0}));
    EXPECT_FALSE(volume.HasPosition({-1, -2, 1})) << "z counts";
    // The points are local: moving the object moves the cells.
    Obj("Grid/PropCells").GetTransform().localPosition = {1, 0};
    EXPECT_FALSE(volume.HasPosition({-1, -2, 0}));
    EXPECT_TRUE(volume.HasPosition({0, -2, 0}));
    // The stored point is turned into a world point and then into a cell. The last one stored is
    // the cell added above, shifted by the object's move.
    const World::GridCell moved = volume.WorldToCell(volume.WorldPoint(volume.Positions.back()));
    EXPECT_EQ(moved, (World::GridCell{0, -2, 0}));
    // Removal also takes the cell where the point lies now, not the one it was added with.
    volume.RemovePosition({0, -2, 0});
    EXPECT_EQ(volume.Positions.size(), 3u);
    volume.Clear();
    EXPECT_TRUE(volume.Positions.empty());
}

struct IndexCase {
    int x, y, index;
};

// Every row fits three times |x| mod 3 plus |y| mod 3, so the pattern is mirrored at zero and does
// not repeat evenly across it. For (5, -7) that is 3 * 2 + 1 = 7, and for (-1, 2) it is 3 * 1 + 2
// = 5.
TEST(CheckerboardTileTest, TheIndexRunsThroughNegativeCells) {
    const IndexCase cases[] = {{0, 0, 0},   {1, 0, 3},  {2, 2, 8},   {3, 4, 1},  {-1, 2, 5},
                               {-1, -1, 4}, {-3, 0, 0}, {-4, -5, 5}, {0, -2, 2}, {5, -7, 7}};
    for (const auto& c : cases) EXPECT_EQ(World::CheckerboardIndex(c.x, c.y), c.index) << c.x << ", " << c.y;
}

TEST(CheckerboardTileTest, TheColourTileShadesItsEntryByNoise) {
    World::CheckerboardTile tile;
    // Only red differs between the entries, at a tenth of the index, so a wrong pick shows in the
    // colour. Entry 5 has 0.5 in all four channels.
    for (int i = 0; i < 9; ++i) tile.colors.push_back({0.1f * static_cast<float>(i), 0.5f, 0.5f, 0.5f});
    tile.ApplyNoise = false;
    EXPECT_EQ(tile.ColorAt({-1, 2}, 10, 10), tile.colors[5]);
    tile.ApplyNoise = true;
    tile.NoiseMagnitude = 0.8f;
    const Engine::Color c = tile.ColorAt({-1, 2}, 10, 10);
    // The cell is divided by ten and shifted by ten, so cell (-1, 2) samples the noise at (9.9,
    // 10.2).
    const float noise = World::PerlinNoise(10 + -1 / 10.0f, 10 + 2 / 10.0f);
    // Half the magnitude is taken off so that the shade goes both ways, from -0.4 to 0.4. A noise
    // of 0.75 would give 0.6 - 0.4 = 0.2 and a red of 0.7.
    const float f = noise * 0.8f - 0.4f;
    EXPECT_FLOAT_EQ(c.r, 0.5f + f);
    EXPECT_FLOAT_EQ(c.g, 0.5f + f);
    EXPECT_FLOAT_EQ(c.a, 1.5f) << "alpha raised by one";
    // The noise is smooth and stays within 0 to 1.
    for (float x = 0; x < 4; x += 0.37f) {
        const float n = World::PerlinNoise(x, x * 0.5f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        // A step of 0.001 may change the value by at most 0.01, which rules out jumps between
        // neighbouring samples.
        EXPECT_NEAR(n, World::PerlinNoise(x + 0.001f, x * 0.5f), 0.01f);
    }
    // Too few colours: white, no crash.
    tile.colors.resize(4);
    // Cell (1, 1) has index 3 + 1 = 4, the first one past the four colours that are left.
    EXPECT_EQ(tile.ColorAt({1, 1}, 4, 4), Engine::Color::White());
}

TEST(CheckerboardTileTest, TheSpriteTilePicksItsEntryOnTheMap) {
    auto object = Engine::GameObject::Create("Ground");
    auto& map = object->AddComponent<Engine::Tilemap>();
    map.rows = {"cc"};
    map.tiles = {"c Checker"};
    // Shifts the row one cell to the left, so its two characters lie at x = -1 and x = 0. This
    // brings a negative cell into the lookup.
    map.origin = {-1, 0};
    auto& tile = object->AddComponent<World::CheckerboardSpriteTile>();
    tile.Name = "Checker";
    for (int i = 0; i < 9; ++i) tile.sprites.push_back("Grass_" + std::to_string(i));
    map.atlas = "Atlas/Ground";
    // The tile is matched by its name, and the index for (-1, 0) is 3 * 1 + 0 = 3. The map puts
    // its atlas in front of the chosen sprite.
    EXPECT_EQ(map.GetSpriteAddress({-1, 0}), "Atlas/Ground/Grass_3");
    EXPECT_EQ(map.GetSpriteAddress({0, 0}), "Atlas/Ground/Grass_0");
    EXPECT_EQ(map.GetSpriteAddress({1, 0}), "") << "outside the rows";
}

// The checkerboard here affects only the colour; the sprite is the same in every cell. An empty
// sprite falls back to the tile's name, and one set later takes effect at the next lookup.
TEST(CheckerboardTileTest, TheColourTileDrawsItsOwnSprite) {
    auto object = Engine::GameObject::Create("Lawn");
    auto& map = object->AddComponent<Engine::Tilemap>();
    map.atlas = "Atlas/Ground";
    map.rows = {"l"};
    map.tiles = {"l Lawn"};
    auto& tile = object->AddComponent<World::CheckerboardTile>();
    tile.Name = "Lawn";
    tile.colors.assign(9, Engine::Color::White());
    EXPECT_EQ(map.GetSpriteAddress({0, 0}), "Atlas/Ground/Lawn") << "its name without a sprite";
    tile.sprite = "Grass_15";
    EXPECT_EQ(map.GetSpriteAddress({0, 0}), "Atlas/Ground/Grass_15");
}

// ---- Slime and toggle tiles ----

struct SwapCase {
    const char* name;
    const char* target;  // the target's tile in the cell before
    bool covered;        // the slime covers the cell
    const char* after;
};

// The slime map decides which form of a pair the flower map should show. The update works from the
// present state and not from a change, so running it on a cell that is already right leaves it
// alone.
TEST_F(ZonesTest, TheSwapperShowsTheFormOfWhatCoversTheCell) {
    const SwapCase cases[] = {
        {"covered: the disabled form", "Flower_Bloom", true, "Flower_Wilt"},
        {"cleared: the enabled form", "Flower_Wilt", false, "Flower_Bloom"},
        {"covered and already disabled: unchanged", "Flower_Wilt", true, "Flower_Wilt"},
        {"cleared and already enabled: unchanged", "Flower_Bloom", false, "Flower_Bloom"},
        {"no pair: unchanged", "Stone", true, "Stone"},
        {"no target tile: nothing", "", true, ""},
    };
    Load();
    auto& swapper = *Obj("Grid").GetComponent<World::TilemapSwapper>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes both maps at the same cell, which lies outside the scene's strip, so no
        // case depends on the one before it.
        Map("Grid/Flowers").SetTile({5, 5}, c.target);
        Map("Grid/Slime").SetTile({5, 5}, c.covered ? "Slime" : "");
        swapper.UpdateToggleTile({5, 5});
        EXPECT_EQ(Map("Grid/Flowers").GetTile({5, 5}), c.after);
    }
}

// The scene paints these flowers in bloom. The slime covers the first two cells, which wilt during
// the load, and the stone belongs to no pair.
TEST_F(ZonesTest, AtStartTheCoveredFlowersWilt) {
    Load();
    EXPECT_EQ(Row("Grid/Flowers", 0, 2), (std::vector<std::string>{"Flower_Wilt", "Flower_Wilt", "Stone"}));
}

TEST_F(ZonesTest, ClearingTheSlimeLetsTheFlowersBloom) {
    Load();
    auto& slime = *Obj("Grid/Volume").GetComponent<World::SlimeVolume>();
    // Removing a tile also updates the flower under it within the same call, so the maps can be
    // compared without running a frame.
    slime.RemoveSlime();
    EXPECT_EQ(Row("Grid/Slime", 0, 1), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Row("Grid/Flowers", 0, 2), (std::vector<std::string>{"Flower_Bloom", "Flower_Bloom", "Stone"}));
    EXPECT_EQ(slimeTextureCount, 1);
    // Without particles (a completed task at load) nothing is announced.
    slime.RemoveSlime(false);
    EXPECT_EQ(slimeTextureCount, 1);
}

// The volume's object is inactive, so its start has not run and the removal cannot rely on
// anything prepared there. It holds cell (1, 0) alone, and the slime on (0, 0) stays.
TEST_F(ZonesTest, AVolumeThatNeverWokeStillClearsItsCells) {
    Load();
    Obj("Grid/Sleeping").GetComponent<World::SlimeVolume>()->RemoveSlime(false);
    EXPECT_EQ(Row("Grid/Slime", 0, 1), (std::vector<std::string>{"Slime", ""}));
    EXPECT_EQ(Row("Grid/Flowers", 0, 1), (std::vector<std::string>{"Flower_Wilt", "Flower_Bloom"}));
}

TEST_F(ZonesTest, SlimeAddedAndRemovedCellByCell) {
    Load();
    auto& slime = *Obj("Grid/Volume").GetComponent<World::SlimeVolume>();
    // The volume remembers the z it was given while the slime map is flat. The two therefore
    // disagree about z on purpose, and lookups in the volume need the original 3.
    slime.AddPosition({2, 0, 3});
    EXPECT_EQ(Map("Grid/Slime").GetTile({2, 0}), "Slime") << "the tile lies at z 0";
    EXPECT_TRUE(slime.HasPosition({2, 0, 3}));
    slime.RemovePosition({0, 0, 0});
    EXPECT_EQ(Map("Grid/Slime").GetTile({0, 0}), "");
    EXPECT_EQ(Map("Grid/Flowers").GetTile({0, 0}), "Flower_Bloom");
    EXPECT_EQ(Map("Grid/Flowers").GetTile({1, 0}), "Flower_Wilt");
    // Clearing with an offset clears the cells one to the left of the volume's (1, 0) and (2, 0).
    slime.Clear({-1, 0, 0});
    // The offset applies to the tiles only. The volume forgets all its cells even though the slime
    // on (2, 0) is still there.
    EXPECT_TRUE(slime.Positions.empty());
    EXPECT_EQ(Map("Grid/Slime").GetTile({1, 0}), "");
    EXPECT_EQ(Map("Grid/Slime").GetTile({2, 0}), "Slime");
    EXPECT_EQ(Map("Grid/Flowers").GetTile({1, 0}), "Flower_Bloom");
}

TEST_F(ZonesTest, CollectingTheSlimeAroundTheVolume) {
    Load();
    auto& slime = *Obj("Grid/Volume").GetComponent<World::SlimeVolume>();
    // The volume's object stands on cell (3, 2) of the grid: move it to the slime's first cell.
    Obj("Grid/Volume").GetTransform().localPosition = {0.5f, 0.5f};
    slime.CollectRadius(2);
    // Cells (0..1, 0..1, 0..1) holding slime: (0, 0) and (1, 0) at z 0 and z 1.
    EXPECT_EQ(slime.Positions.size(), 4u);
    EXPECT_TRUE(slime.HasPosition({1, 0, 1}));
    EXPECT_FALSE(slime.HasPosition({0, 1, 0}));
}

// ---- Props and bridges ----

TEST_F(ZonesTest, PropsAreHiddenAtStartAndPopInOneAfterAnother) {
    Load();
    // The tiles are taken off the map at the start and kept by the component, which puts them back
    // later. Until then the map shows nothing in these cells.
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "", ""}));
    auto& props = *Obj("Grid/PropCells").GetComponent<World::AnimateProps>();
    ASSERT_EQ(props.SavedTiles().size(), 3u);
    EXPECT_EQ(props.SavedTiles()[0].second.tile, "Bench") << "in the volume's order";
    // The volume lists (1, 0), (0, 0) and (2, 0), and the middle one has no prop. It is still
    // saved, so the list stays in step with the volume.
    EXPECT_EQ(props.SavedTiles()[1].second.tile, "");
    // Runs up to the first wait inside this call, so the first copy can be inspected before a
    // frame has passed.
    auto run = runtime.Scheduler().Start(props.Animate());
    // The bench's copy grows above its cell; the empty cell is skipped without a wait.
    auto copies = Obj("Grid/PropCells").GetComponentsInChildren<Engine::SpriteRenderer>();
    ASSERT_EQ(copies.size(), 1u);
    // Comes from the particle object that the scene names as the pattern for the copies.
    EXPECT_EQ(copies[0]->sortingOrder, 12);
    EXPECT_EQ(copies[0]->Owner()->GetTransform().localScale, (Engine::Vec2{0, 0}));
    // 0.3 s is past the delay of 0.2 s but short of the 0.5 s a prop takes to grow, so both copies
    // exist at once.
    Frames(3);
    EXPECT_EQ(Obj("Grid/PropCells").GetComponentsInChildren<Engine::SpriteRenderer>().size(), 2u)
        << "the lamp follows after the delay";
    // The lamp starts at about 0.2 s and needs 0.5 s, so 1.3 s in total is ample. By then the real
    // tiles have replaced the copies.
    Frames(10);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "Bench", "Lamp"}));
    EXPECT_TRUE(Obj("Grid/PropCells").GetComponentsInChildren<Engine::SpriteRenderer>().empty());
}

TEST_F(ZonesTest, PropsRestoredAtOnce) {
    Load();
    auto& props = *Obj("Grid/PropCells").GetComponent<World::AnimateProps>();
    props.Restore();
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "Bench", "Lamp"}));
    // Hides the props again, as they were after the load, and the saved tiles are what a later
    // showing uses.
    props.Reset();
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ZonesTest, TheBridgeMends) {
    Load();
    auto& bridge = *Obj("Bridge").GetComponent<World::BridgeRepair>();
    bridge.Repair();
    // Half a second is partway and 1.1 s in total is past the end. The planks are then compared
    // with a tolerance because they arrive through a tween.
    Frames(5);
    EXPECT_NE(Obj("Bridge/Plank1").GetTransform().localPosition, (Engine::Vec2{0, 0})) << "under way";
    Frames(6);
    for (const char* plank : {"Bridge/Plank1", "Bridge/Plank2"}) {
        EXPECT_NEAR(Obj(plank).GetTransform().localPosition.x, 0, 1e-4);
        EXPECT_NEAR(Obj(plank).GetTransform().localPosition.y, 0, 1e-4);
        EXPECT_NEAR(Obj(plank).GetTransform().localRotation, 0, 1e-3);
    }
}

// The pieces are set directly, so the values can be compared exactly and no tween may be left
// running.
TEST_F(ZonesTest, TheBridgeMendedWithoutAnimation) {
    Load();
    Obj("Bridge").GetComponent<World::BridgeRepair>()->RepairNoAnimation();
    EXPECT_EQ(Obj("Bridge/Plank2").GetTransform().localPosition, (Engine::Vec2{0, 0}));
    EXPECT_EQ(Obj("Bridge/Plank2").GetTransform().localRotation, 0);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// Only the name is filled in, which is enough for the trigger in this scene.
Data::StoryTaskDefinition GardenTask() {
    Data::StoryTaskDefinition definition;
    definition.CachedName = kGardenTask;
    return definition;
}

// The task is not put into the task record, so the zone opens because of the trigger and not
// through its own check. Zone, slime and signal are done as soon as the routine starts, before the
// first frame.
TEST_F(ZonesTest, TheTasksCompletionOpensTheZoneClearsTheSlimePopsThePropsAndMendsTheBridge) {
    Load();
    const Tasks::TaskData task(GardenTask());
    auto& trigger = *Obj("GardenOpens").GetComponent<World::ZoneTaskTrigger>();
    auto run = runtime.Scheduler().Start(trigger.OnTaskCompleted(task));
    EXPECT_TRUE(Zone("Garden").IsUnlocked());
    EXPECT_EQ(events->Count("ZoneUnlock"), 1);
    EXPECT_EQ(Row("Grid/Flowers", 0, 1), (std::vector<std::string>{"Flower_Bloom", "Flower_Bloom"}));
    EXPECT_EQ(slimeTextureCount, 1);
    // The completion waits for the props and the fade.
    Frames(10);
    EXPECT_FALSE(run.IsDone());
    Frames(20);
    // Three seconds in total leave room for the fade and for the props, which need about 0.7 s.
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(clearedCount, 1);
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "Bench", "Lamp"}));
    EXPECT_NEAR(Obj("Bridge/Plank1").GetTransform().localRotation, 0, 1e-3);
}

// No frame runs after the call, so slime, props and bridge must reach their end state inside it.
// The task is missing from the record here, which is why the garden stays locked.
TEST_F(ZonesTest, AFinishedTaskAtLoadPutsItsEndStateBackAtOnce) {
    Load();
    const Tasks::TaskData task(GardenTask());
    Obj("GardenOpens").GetComponent<World::ZoneTaskTrigger>()->OnCompleteOnStart(task);
    EXPECT_EQ(Row("Grid/Slime", 0, 1), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(slimeTextureCount, 0) << "no particles, no signal at load";
    EXPECT_EQ(Row("Grid/Props", 0, 2), (std::vector<std::string>{"", "Bench", "Lamp"}));
    EXPECT_EQ(Obj("Bridge/Plank2").GetTransform().localPosition, (Engine::Vec2{0, 0}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    EXPECT_FALSE(Zone("Garden").IsUnlocked()) << "a zone opens by itself at its start";
}

// There is no runtime here: the objects stand alone and the test calls the update itself. Entering
// the area raises the walker by one and gives the roof its swapped order, and leaving undoes both.
TEST(LayerTransitionTest, WalkingThroughSwapsTheDrawingOrder) {
    auto area = Engine::GameObject::Create("Arch");
    auto fox = Engine::GameObject::Create("Fox");
    auto& foxSprite = fox->AddComponent<Engine::SpriteRenderer>();
    foxSprite.sortingOrder = 10;
    auto roofObject = Engine::GameObject::Create("Roof");
    auto& roof = roofObject->AddComponent<Engine::SpriteRenderer>();
    roof.sortingOrder = 20;
    auto& t = area->AddComponent<World::LayerTransition>();
    t.Size = {2, 2};
    t.OriginalSortOrder = 20;
    t.SwapTargetSortOrder = 5;
    t.SwapTargets = {roof.SelfRef<Engine::SpriteRenderer>()};
    t.Watched = {fox->SelfRef()};
    fox->GetTransform().localPosition = {3, 0};
    t.Update();
    EXPECT_EQ(roof.sortingOrder, 20);
    fox->GetTransform().localPosition = {0.5f, 0.5f};
    t.Update();
    // A second update while still inside must change nothing; raising on each update would give
    // 12.
    t.Update();
    EXPECT_EQ(foxSprite.sortingOrder, 11) << "raised once";
    EXPECT_EQ(roof.sortingOrder, 5);
    fox->GetTransform().localPosition = {0, -3};
    t.Update();
    EXPECT_EQ(foxSprite.sortingOrder, 10);
    EXPECT_EQ(roof.sortingOrder, 20);
}

// ---- The tilemap's painted cells ----

TEST(PaintedTilemapTest, PaintedCellsOverTheRows) {
    auto object = Engine::GameObject::Create("Map");
    auto& map = object->AddComponent<Engine::Tilemap>();
    // With two rows the first is y = 1 and the last y = 0, so (1, 1) is Rock and (1, 0) falls on
    // the dot, an empty cell.
    map.rows = {"ab", "a."};  // top row first
    map.tiles = {"a Sand", "b Rock"};
    EXPECT_EQ(map.GetTile({0, 0}), "Sand");
    EXPECT_EQ(map.GetTile({1, 1}), "Rock");
    EXPECT_EQ(map.GetTile({1, 0}), "");
    map.SetTile({1, 0}, "Shell");
    map.SetTile({0, 1}, "");
    map.SetTile({-2, -3}, "Shell");
    EXPECT_EQ(map.GetTile({1, 0}), "Shell");
    EXPECT_FALSE(map.HasTile({0, 1}));
    // Both corners are inclusive and cover rows and painted cells together. The low corner comes
    // from the tile painted at (-2, -3) and the high one from the rows.
    const auto [lo, hi] = map.CellBounds();
    EXPECT_EQ(lo, (Engine::Cell{-2, -3}));
    EXPECT_EQ(hi, (Engine::Cell{1, 1}));
    map.SetTransformMatrix({1, 0}, {{0.1f, 0}, {0.5f, 0.5f}});
    EXPECT_EQ(map.GetTransformMatrix({1, 0}).scale, (Engine::Vec2{0.5f, 0.5f}));
    // A cell whose transform was not set reads as the default one.
    EXPECT_EQ(map.GetTransformMatrix({0, 0}), Engine::TileTransform{});
}

}  // namespace
