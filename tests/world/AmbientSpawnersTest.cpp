// The island's small living things over a scene of plain objects: which spots count as off
// camera and which index a pick takes; the random spawner's cadence (the first check fills up, a
// long absence places one per interval up to the cap); a butterfly's states (scares, idling out,
// the forage point only while resting in reach with the net, a full island keeping it idle); the
// cache locator's deals, cooldown and messages; and a cache keeping its cell across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AdventureConfig.h"
#include "data/records/CraftingState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Tilemap.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "world/spawners/Butterfly.h"
#include "world/spawners/ButterflySpawner.h"
#include "world/spawners/IItemCacheSettings.h"
#include "world/spawners/ItemCache.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/spawners/ItemCacheSpawner.h"
#include "world/spawners/RefreshItemCacheAction.h"

namespace {

using namespace Pebblefen;
using Engine::Cell;
using Engine::Vec2;
using World::BaseRandomWorldSpawner;
using World::ButterflyState;

// Only Now() carries anything here. Nothing moves it by itself: a spawner test adds seconds to
// `now` and then asks for a check, so each interval is exact. The cache locator does not read this
// time; its tests move a ManualClock instead.
class Time final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
};

// Every draw in [0, 1] gives `value`; whole numbers give the low end, or the queued ones.
class Random final : public Engine::IRandomSource {
public:
    // At 0 a draw gives the low end of its range and at 1 the high end: RangeInclusive(1.5, 2)
    // gives 1.5 or 2. Spot picks follow it too, so 0 means the first candidate and 1 the last.
    float value = 0;
    std::vector<int> ints;
    float RangeInclusive(float min, float max) override { return min + (max - min) * value; }
    // Queued numbers are handed out in order without a look at the range, so a test must queue
    // indices that fit the list being picked from. Once the queue is used up, each draw gives
    // `min`.
    int Range(int min, int maxExclusive) override {
        if (next_ < ints.size()) return ints[next_++];
        return min + 0 * maxExclusive;
    }

private:
    // The position in `ints` is never set back, so filling the list a second time after some draws
    // would skip as many entries as were already taken.
    std::size_t next_ = 0;
};

TEST(SpawnSpots, ASpotIsOffCameraOnlyOutsideTheViewOnBothAxes) {
    struct Case {
        Vec2 viewport;
        bool off;
    };
    // In the first four at most one axis leaves [0, 1]: (1.3, 0.9) is right of the view but within
    // its height and still counts as seen. (0, 1) lies on two edges, which belong to the view. The
    // last four are outside on both axes, (1.01, -0.01) only just.
    const Case cases[] = {
        {{0.5f, 0.5f}, false},  {{-0.2f, 0.5f}, false}, {{1.3f, 0.9f}, false},
        {{0.5f, -0.1f}, false}, {{0.0f, 1.0f}, false},  {{-0.2f, -0.1f}, true},
        {{1.3f, 1.2f}, true},   {{-3.0f, 4.0f}, true},  {{1.01f, -0.01f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseRandomWorldSpawner::OutsideViewport(c.viewport), c.off) << c.viewport.x << ", " << c.viewport.y;
}

TEST(SpawnSpots, APickTakesCountMinusOneSoTheLastEntryNeedsExactlyOne) {
    struct Case {
        float random;
        int count, index;
    };
    // The index is random * (count - 1) with the fraction cut off: 0.99 of 5 gives 3.96 and so 3,
    // and only 1.0 reaches 4. With 0.49 of 3 the product is 0.98 and the pick stays at 0. A count
    // of 0 also answers 0, so the index alone does not show that there is an entry to take.
    const Case cases[] = {
        {0.0f, 1, 0}, {1.0f, 1, 0},  {0.0f, 2, 0},  {0.99f, 2, 0}, {1.0f, 2, 1},
        {0.5f, 3, 1}, {0.49f, 3, 0}, {0.99f, 5, 3}, {1.0f, 5, 4},  {0.3f, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseRandomWorldSpawner::PickIndex(c.random, c.count), c.index) << c.random << " of " << c.count;
}

// A butterfly spawner over painted spots with its own camera (5 units up and down, 540 x 960
// pixels: 2.8 units left and right) at the origin; the factory makes bare butterflies.
class SpawnerScene : public ::testing::Test {
protected:
    // The map is still empty here, so no spots are searched for yet. Spots(), or a test that
    // paints its own tiles, calls FindSpawnPositions() later.
    SpawnerScene() : scene(runtime.Scenes().CreateScene("Island")) {
        auto& mapObject = scene.CreateObject("Spots");
        map = &mapObject.AddComponent<Engine::Tilemap>();
        auto& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        auto& spawnerObject = scene.CreateObject("Spawner");
        spawner = &spawnerObject.AddComponent<World::ButterflySpawner>();
        spawner->TileMap = map->SelfRef<Engine::Tilemap>();
        spawner->TileMapPropName = "ButterflySpot";
        // Stands in for the real creation of a butterfly and writes each call down. It captures
        // the fixture, so it must not be called after the fixture is gone.
        auto factory = std::make_shared<World::ButterflySpawner::ItemFactory>(
            [this](Cell cell, Vec2 world) -> std::shared_ptr<World::Butterfly> {
                // The name takes the number of butterflies made so far, which is why `made` may
                // only grow after the object exists.
                auto& object = scene.CreateObject("Butterfly" + std::to_string(made.size()));
                object.AddComponent<World::Butterfly>();
                auto butterfly = object.GetComponentShared<World::Butterfly>();
                // Cell and position are passed on before the butterfly is returned, so whoever
                // receives it finds it already placed.
                butterfly->OnSpawned(cell, world);
                made.push_back(cell);
                butterflies.push_back(butterfly.get());
                return butterfly;
            });
        spawner->Construct(time, random, factory);
        spawner->SetCamera(camera);
    }

    // Paints first and searches afterwards, so that the search sees the new tiles. Tiles from an
    // earlier call stay on the map.
    void Spots(const std::vector<Cell>& cells, const std::string& name = "ButterflySpot") {
        for (const auto& c : cells) map->SetTile(c, name);
        spawner->FindSpawnPositions();
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    // Set from `runtime` in the constructor's initializer list. Members are built in the order
    // they are declared, so `clock` and `runtime` have to stay above this line.
    Engine::Scene& scene;
    std::shared_ptr<Time> time = std::make_shared<Time>();
    std::shared_ptr<Random> random = std::make_shared<Random>();
    Engine::Tilemap* map = nullptr;
    Engine::Camera* camera = nullptr;
    World::ButterflySpawner* spawner = nullptr;
    // One cell for each factory call, in order. A cell can appear more than once, since a claimed
    // spot may be picked again.
    std::vector<Cell> made;
    // Plain pointers that own nothing; they hold good only while the butterflies' objects exist.
    std::vector<World::Butterfly*> butterflies;
};

TEST_F(SpawnerScene, SpotsAreReadByNameInRowOrderAndOnlyOffCameraOnesReceiveItems) {
    // The wanted name stands in the middle of this one and it is still accepted, so the match is
    // neither for the whole name nor for its beginning.
    map->SetTile({9, 9}, "BigButterflySpot_2");
    map->SetTile({-9, 9}, "ButterflySpot");
    map->SetTile({9, 0}, "ButterflySpot");  // off to the right, within the height: seen
    map->SetTile({0, 0}, "ButterflySpot");  // in the middle: seen
    map->SetTile({-9, -9}, "SeedPodSpot");
    spawner->FindSpawnPositions();
    // Rows run from the lowest y upwards and x ascends within a row, whatever the order of
    // painting: (9, 9) was painted first and comes last. Index picks in the other tests rely on
    // this order.
    EXPECT_EQ(spawner->SpawnPositions(), (std::vector<Cell>{{0, 0}, {9, 0}, {-9, 9}, {9, 9}}));

    spawner->MaxSpawns = 5;
    spawner->CheckRespawn();
    EXPECT_EQ(spawner->PositionsAvailable(), (std::vector<Cell>{{-9, 9}, {9, 9}}));
    // The first check fills up at once; claimed spots stay candidates, so the pick (index 0 here)
    // repeats.
    EXPECT_EQ(made, (std::vector<Cell>(5, Cell{-9, 9})));
    // Five claims on one cell are kept as five entries, one for each item, so that each can be
    // released on its own.
    EXPECT_EQ(spawner->Reserved().size(), 5u);
}

TEST_F(SpawnerScene, ACheckPlacesOneItemPerIntervalPassedUpToTheCap) {
    Spots({{-9, 9}, {9, 9}, {9, -9}});
    spawner->SpawnIntervalSeconds = 60;
    // The first check fills every place under the cap. A cap of 1 therefore leaves one item and a
    // known time of the last spawn, and raising the cap afterwards opens places that only the
    // interval can fill.
    spawner->MaxSpawns = 1;
    spawner->CheckRespawn();
    ASSERT_EQ(made.size(), 1u);
    spawner->MaxSpawns = 3;
    struct Step {
        int seconds;  // passed before the check
        std::size_t made;
    };
    // The seconds add up from step to step. The check at 60 s places nothing and must not restart
    // the interval either, or the next one, a second later, would not find 61 s passed.
    const Step steps[] = {
        {60, 1},   // exactly the interval since the last spawn: nothing yet
        {1, 2},    // 61 s: one
        {0, 2},    // the last spawn was just now
        {200, 3},  // three intervals, but one place left under the cap
        {500, 3},  // full
    };
    for (const auto& step : steps) {
        time->now += std::chrono::seconds(step.seconds);
        spawner->CheckRespawn();
        EXPECT_EQ(made.size(), step.made) << "after " << step.seconds << " s more";
    }
    EXPECT_EQ(spawner->Reserved().size(), 3u);
}

TEST_F(SpawnerScene, AfterALongAbsenceOneCheckPlacesKItemsNeverMoreThanTheCap) {
    Spots({{-9, 9}, {9, 9}});
    spawner->SpawnIntervalSeconds = 100;
    // As in the test above, a single item comes first; with the cap at 4 from the start, the first
    // check would leave nothing for the long absence to fill.
    spawner->MaxSpawns = 1;
    spawner->CheckRespawn();
    spawner->MaxSpawns = 4;
    time->now += std::chrono::seconds(250);  // two whole intervals
    spawner->CheckRespawn();
    // One item from the first check and two for the 250 s: 250 / 100 gives two whole intervals,
    // and the remaining 50 s earn nothing.
    EXPECT_EQ(made.size(), 3u);
    time->now += std::chrono::seconds(10'000);  // a hundred intervals, one place left
    spawner->CheckRespawn();
    EXPECT_EQ(made.size(), 4u);
}

TEST_F(SpawnerScene, WithEverySpotInViewNothingSpawnsAndReleasingFreesOneClaim) {
    // Both cells lie within the 5 units of height around the origin. One axis in view is enough to
    // rule a spot out.
    Spots({{0, 0}, {2, 3}});
    spawner->CheckRespawn();
    EXPECT_TRUE(made.empty());
    spawner->ClaimPoint({2, 3});
    spawner->ClaimPoint({2, 3});
    // Two claims and one release leave one claim. A release that removed every entry for the cell
    // would free a spot another item still holds.
    spawner->ReleasePoint({2, 3});
    EXPECT_EQ(spawner->Reserved(), (std::vector<Cell>{{2, 3}}));
}

// One butterfly resting on the first of three spots, a fox that the test moves, and the
// Blacksmith's net owned or not.
class ButterflyStates : public SpawnerScene {
protected:
    ButterflyStates() {
        // In row order the search lists (-9, -9) first, and a random value of 0 picks index 0, so
        // the butterfly rests there although that cell is painted last.
        Spots({{9, 9}, {-9, 9}, {-9, -9}});
        // This runs with the spawner's default cap. The scare test later expects exactly one
        // claim, so it needs this check to make a single butterfly.
        spawner->CheckRespawn();
        butterfly = butterflies.at(0);
        auto& point = scene.CreateObject("Point");
        // Hidden before it is handed over, so a point seen active later was switched on by the
        // butterfly.
        point.SetActive(false);
        butterfly->ForagePoint = point.SelfRef();
        // The net counts as owned when its recipe is among the Blacksmith's available ones. It
        // stands second here, so looking at the first entry alone would miss it.
        crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].AvailableRecipes = {
            "BlacksmithRecipe_01-FishingRod", World::Butterfly::NetRecipe};
        // The avatar is a function that reads `fox` anew on each call, so a test can move or
        // remove the fox without a second Setup. An empty value means no fox is there.
        butterfly->Setup({.craftingState = crafting, .avatar = [this] { return fox; }, .random = random});
        Tick(0);  // enters Idle
    }
    // Drives the butterfly directly, with both the running time and the step. No frame of the
    // runtime is involved, so a test can pass several seconds in one call.
    void Tick(double dt = 0.1) {
        now += dt;
        butterfly->Tick(now, dt);
    }
    // The fox `distance` units left of the butterfly, running at `speed`.
    void Fox(float distance, float speed) {
        // The distance is measured from where the butterfly is at this moment. After it has moved,
        // Fox() has to be called again before the next scare.
        const Vec2 at = Engine::WorldPositionOf(*butterfly->Owner());
        fox = World::Butterfly::AvatarReading{{at.x - distance, at.y}, {speed, 0}};
    }
    bool PointShown() const { return butterfly->ForagePoint->ActiveSelf(); }

    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    std::optional<World::Butterfly::AvatarReading> fox;
    World::Butterfly* butterfly = nullptr;
    double now = 0;
};

TEST_F(ButterflyStates, TwoScaresFleeAndReturnToTheSpotTheThirdSendsItToANewOne) {
    ASSERT_EQ(butterfly->CurrentState(), ButterflyState::Idle);
    const Cell home = butterfly->DestinationGrid();
    for (int scare = 1; scare <= 2; ++scare) {
        Fox(2, 3);
        Tick();
        EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Fleeing) << scare;
        EXPECT_FLOAT_EQ(butterfly->MovementSpeed(), 2);
        // While it flees from the first two scares the destination stays the old cell, which is
        // where it heads once the fox is gone.
        EXPECT_EQ(butterfly->DestinationGrid(), home);
        fox.reset();  // the fox goes: it flies back
        Tick();
        EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Moving);
        // At 0.1 s a tick this allows 20 seconds for the way back. A butterfly that never arrives
        // ends the loop and fails the next check instead of hanging the test.
        for (int i = 0; i < 200 && butterfly->CurrentState() == ButterflyState::Moving; ++i) Tick();
        ASSERT_EQ(butterfly->CurrentState(), ButterflyState::Idle) << scare;
        EXPECT_FLOAT_EQ(butterfly->Attempts(), static_cast<float>(scare));
    }
    Fox(2, 3);
    Tick();
    EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Fleeing);
    EXPECT_NE(butterfly->DestinationGrid(), home);
    // The count of scares starts over with the new spot, so the butterfly will again bear two
    // there.
    EXPECT_FLOAT_EQ(butterfly->Attempts(), 0);
    EXPECT_FLOAT_EQ(butterfly->MaxPlayerSpeed, 1.5f);  // a new limit in [1.5, 2] with the new spot
    // The move gives up the old cell and claims the new one. If the old claim stayed, two cells
    // would be listed and the left spot would remain taken.
    EXPECT_EQ(spawner->Reserved(), (std::vector<Cell>{butterfly->DestinationGrid()}));
}

TEST_F(ButterflyStates, ASlowOrDistantFoxScaresNothingAndAnIdleThatRunsOutFliesOn) {
    struct Case {
        float distance, speed;
    };
    // The first fox is near but slow, the second fast but far. The third runs as fast as the one
    // that scares at 2 units, but from exactly 5 it has no effect.
    for (const Case c : {Case{2, 0.5f}, Case{6, 3}, Case{5, 3}}) {
        Fox(c.distance, c.speed);
        Tick();
        EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Idle) << c.distance << " at " << c.speed;
    }
    fox.reset();
    EXPECT_EQ(butterfly->MaxIdleSeconds(), 10);
    // Three ticks of 0.1 s have passed already, so this reaches 6.3 s of the 10 and leaves 3.7.
    Tick(6);  // within the last five seconds the wings beat fast
    EXPECT_FLOAT_EQ(butterfly->AnimationSpeed(), 1);
    EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Idle);
    // 6.3 + 4.5 = 10.8 s, past the limit of 10.
    Tick(4.5);
    EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Moving);
    // Flying on after a rest is slower than fleeing, which goes at 2.
    EXPECT_FLOAT_EQ(butterfly->MovementSpeed(), 0.75f);
}

TEST_F(ButterflyStates, TheForagePointShowsOnlyWhileRestingInReachWithTheNet) {
    struct Case {
        float distance;
        bool net, shown;
    };
    // The reach includes its limit: at 4 units the point shows, at 4.5 it does not. The case
    // without the net must stay last, because it clears the crafting record for good.
    const Case cases[] = {{3, true, true}, {4, true, true}, {4.5f, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        if (!c.net) crafting->record.CraftBuildingState.clear();
        // A standing fox scares nothing at any of these distances, so the butterfly keeps resting
        // and only reach and net decide.
        Fox(c.distance, 0);
        Tick();
        EXPECT_EQ(PointShown(), c.shown) << c.distance << (c.net ? " with" : " without") << " the net";
    }
    // The clear() in the loop removed the Blacksmith's whole entry; the index operator makes it
    // anew.
    crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].AvailableRecipes = {World::Butterfly::NetRecipe};
    Fox(3, 0);
    Tick();
    // The point has to be visible first, or finding it hidden after the scare would prove nothing.
    ASSERT_TRUE(PointShown());
    Fox(3, 3);  // scared off: the point goes as it leaves its rest
    Tick();
    EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Fleeing);
    EXPECT_FALSE(PointShown());
}

TEST_F(ButterflyStates, WithEverySpotHeldItStaysIdleWhereItIs) {
    const Cell home = butterfly->DestinationGrid();
    // Home is left out because the butterfly's own spawn claimed it already. With these claims all
    // three spots are held.
    for (const auto& cell : spawner->SpawnPositions())
        if (cell != home) spawner->ClaimPoint(cell);
    // Created before the tick, so that it catches what the tick logs.
    TestSupport::LogCapture log;
    const Vec2 at = Engine::WorldPositionOf(*butterfly->Owner());
    Tick(11);  // the idle runs out, but no spot is free
    EXPECT_EQ(butterfly->CurrentState(), ButterflyState::Idle);
    EXPECT_EQ(butterfly->DestinationGrid(), home);
    EXPECT_FLOAT_EQ(Engine::WorldPositionOf(*butterfly->Owner()).x, at.x);
    bool logged = false;
    for (const auto& e : log.Entries()) logged |= e.message.find("No spawn positions available!") != std::string::npos;
    EXPECT_TRUE(logged);
    // Asked directly, the spawner throws when no spot is free. No exception left the tick above;
    // it ended in a log entry and a butterfly still at rest.
    EXPECT_THROW(spawner->GetRandomAvailable(), World::ButterflySpawner::NoSpawnPositions);
}

// ---- Item caches ------------------------------------------------------------------------------

class CacheSettings final : public World::IItemCacheSettings {
public:
    bool enabled = true;
    // `perCache` is how many completed islands it takes for one cache. The cooldown is in minutes,
    // and the test that asks after 239 and after 241 minutes depends on the 240.
    int perCache = 3, cooldown = 240;
    bool ItemCachesEnabled() override { return enabled; }
    int ItemCachesMinCompletedIslands() override { return perCache; }
    int ItemCacheCooldownInMinutes() override { return cooldown; }
};

class CacheLocator : public ::testing::Test {
protected:
    // Both the number and the order matter to the tests: five islands divided by perCache give the
    // caches due, and a picked index of 0 means GameHub, 1 Island01.
    CacheLocator() { players->record.CompletedIslands = {"GameHub", "Island01", "Island02", "Island03", "Island04"}; }
    // Each call makes a new locator over the same records, settings and clock. What one locator
    // stored is therefore found by the next, as after a restart.
    World::ItemCacheLocator Locator() { return World::ItemCacheLocator(caches, players, settings, clock, random); }

    std::shared_ptr<TestSupport::RecordStub<Data::ItemCacheState>> caches =
        std::make_shared<TestSupport::RecordStub<Data::ItemCacheState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> players =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<CacheSettings> settings = std::make_shared<CacheSettings>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Random> random = std::make_shared<Random>();
};

TEST_F(CacheLocator, TheMostCachesAreTheCompletedIslandsPerSettingTruncated) {
    struct Case {
        int completed, perCache, max;
    };
    // Whole-number division: 5 / 3 gives 1 and 2 / 3 gives 0. A setting of 0 answers 0 caches and
    // must be caught before the division.
    const Case cases[] = {{5, 3, 1}, {6, 3, 2}, {2, 3, 0}, {5, 0, 0}, {5, 1, 5}, {0, 3, 0}};
    for (const auto& c : cases) {
        // The same name repeated still counts each time, so the maximum depends on the number of
        // entries and not on distinct islands.
        players->record.CompletedIslands.assign(static_cast<std::size_t>(c.completed), "Island");
        settings->perCache = c.perCache;
        EXPECT_EQ(Locator().GetMaxCacheLocations(), c.max) << c.completed << " / " << c.perCache;
    }
}

TEST_F(CacheLocator, AnAskDealsDueCachesToCompletedIslandsAndARepeatedPickPlacesNothing) {
    settings->perCache = 2;  // five completed: two caches
    random->ints = {1, 1};   // the same island twice
    TestSupport::LogCapture log;
    auto locator = Locator();
    const auto [world, cell] = locator.GetCache("Island01");
    ASSERT_TRUE(world);
    EXPECT_EQ(*world, "Island01");
    // A zero vector is what a freshly dealt cache has for a cell, until StoreLocation writes the
    // real one.
    EXPECT_EQ(cell, (Data::Vector3Int{}));
    EXPECT_EQ(caches->saved.Positions, (std::vector<Data::ItemCacheState::CachePosition>{{"Island01", {}}}));
    std::vector<std::string> messages;
    for (const auto& e : log.Entries()) messages.push_back(e.message);
    // Two caches are due and so two picks are made. The first deals Island01, the second meets the
    // island that already has one and is only reported.
    EXPECT_EQ(messages, (std::vector<std::string>{"New item cache on Island01", "No item cache spawned"}));
    EXPECT_FALSE(locator.GetCache("Island09").first);  // no completed island of that name
}

TEST_F(CacheLocator, DisabledCachesAnswerNoneAndDealNone) {
    settings->enabled = false;
    // With one island per cache five would be due, so that none is dealt comes from the switch
    // alone.
    settings->perCache = 1;
    auto locator = Locator();
    EXPECT_FALSE(locator.GetCache("GameHub").first);
    EXPECT_TRUE(caches->record.Positions.empty());
    EXPECT_EQ(caches->forced, 0);
}

TEST_F(CacheLocator, ACollectedCacheStartsACooldownOfDeviceTimeAndResetEndsIt) {
    settings->perCache = 5;  // one cache
    auto locator = Locator();
    ASSERT_TRUE(locator.GetCache("GameHub").first);
    locator.StoreLocation("GameHub", {4, 7, 0});
    EXPECT_EQ(locator.GetCache("GameHub").second, (Data::Vector3Int{4, 7, 0}));
    // Releasing removes the entry and notes the time, from which the cooldown counts.
    locator.ReleaseLocation("GameHub");
    EXPECT_TRUE(caches->saved.Positions.empty());
    // One minute short of the 240. The ask that follows must not restart the cooldown, since two
    // more minutes are expected to end it.
    clock->SetUtc(clock->UtcNow() + std::chrono::minutes(239));
    EXPECT_FALSE(locator.GetCache("GameHub").first);
    clock->SetUtc(clock->UtcNow() + std::chrono::minutes(2));
    EXPECT_TRUE(locator.GetCache("GameHub").first);
    locator.ReleaseLocation("GameHub");
    // The clock has not moved since the release, so without the reset the next ask would fall into
    // a new cooldown.
    locator.Reset();
    EXPECT_EQ(caches->saved.LastReleaseTime, Framework::Data::SaveTime::min());
    EXPECT_TRUE(locator.GetCache("GameHub").first);  // dealt at once
}

TEST_F(CacheLocator, StoringOrReleasingAnIslandWithoutAnEntryChangesNothingAndSaysSo) {
    // No cache has been dealt, so the list of entries is empty and both calls below have nothing
    // to find.
    auto locator = Locator();
    TestSupport::LogCapture log;
    locator.StoreLocation("Island09", {1, 1, 0});
    locator.ReleaseLocation("Island09");
    std::vector<std::string> messages;
    for (const auto& e : log.Entries()) messages.push_back(e.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Attempting to store location for an invalid world",
                                                  "Could not find the location to release"}));
    // A call that finds no entry must not save either.
    EXPECT_EQ(caches->forced, 0);
}

// The hub's cache spawner over three cache spots (one the fox cannot reach, one of another kind)
// and the locator over records that outlive the spawner, as the saved files outlive a run.
class CacheSpawner : public CacheLocator {
protected:
    CacheSpawner() : scene(runtime.Scenes().CreateScene("GameHub")) {
        // Five completed islands at five per cache make exactly one cache due, and a draw of 0
        // gives it to GameHub, this scene's island.
        settings->perCache = 5;
        config->CurrentVariant = "Cafe";
        config->Variants["Cafe"].AvailableLocations = {Data::IslandData{.AssetName = "GameHub"}};
        auto& mapObject = scene.CreateObject("Spots");
        map = &mapObject.AddComponent<Engine::Tilemap>();
        map->SetTile({1, 1}, "CacheSpot");
        // Starts with "CacheSpot" and so passes the prefix list, unlike "SeedPodSpot" below.
        map->SetTile({5, 1}, "CacheSpotSand");
        map->SetTile({8, 8}, "CacheSpot");  // over the water
        map->SetTile({3, 3}, "SeedPodSpot");
    }

    // Plays one run of the game: a new spawner object and a new locator over the records that the
    // earlier runs left behind.
    World::ItemCacheSpawner& Start(std::vector<std::string> include = {"CacheSpot"}) {
        auto& object = scene.CreateObject("CacheSpawner" + std::to_string(runs));
        auto& spawner = object.AddComponent<World::ItemCacheSpawner>();
        spawner.TileMap = map->SelfRef<Engine::Tilemap>();
        spawner.TileMapPropPrefixesToInclude = std::move(include);
        auto factory = std::make_shared<World::ItemCacheSpawner::ItemFactory>(
            [this](Cell cell, Vec2 world) -> std::shared_ptr<World::ItemCache> {
                auto& cache = scene.CreateObject("ItemCache");
                cache.AddComponent<World::ItemCache>();
                auto item = cache.GetComponentShared<World::ItemCache>();
                item->OnSpawned(cell, world);
                placed.push_back(cell);
                return item;
            });
        // Kept so that a test can reach the locator of the latest spawner through locators.back().
        locators.push_back(std::make_shared<World::ItemCacheLocator>(Locator()));
        // Everything has to be handed over before Start(), which already looks for the cache and
        // places it. The reachable test refuses x from 8 on, and with it the spot at (8, 8).
        spawner.Setup({.factory = factory,
                       .locator = locators.back(),
                       .playerState = players,
                       .adventureConfig = config,
                       .signals = signals,
                       .random = random,
                       .reachable = [](Vec2 at) { return at.x < 8; }});
        ++runs;
        // The tests of this fixture run no frames, so the start is called by hand.
        spawner.Start();
        return spawner;
    }

    // Before the runtime: the spawners leave the bus as the scene goes.
    std::shared_ptr<Di::SignalBus> signals = [] {
        // Both signals are declared while the bus is built, before a spawner or the refresh action
        // is given it.
        auto bus = std::make_shared<Di::SignalBus>("Island");
        bus->DeclareSignal<World::ItemCacheSpawner::RefreshSignal>();
        bus->DeclareSignal<World::ItemCacheSpawner::DespawnSignal>();
        return bus;
    }();
    Engine::ManualClock frameClock;
    // Members go in reverse order of declaration, so the runtime and its scene are gone before
    // `signals`. It must also stand above `scene`, which is taken from it.
    Engine::Runtime runtime{frameClock};
    Engine::Scene& scene;
    std::shared_ptr<Data::AdventureConfig> config = std::make_shared<Data::AdventureConfig>();
    std::vector<std::shared_ptr<World::ItemCacheLocator>> locators;
    Engine::Tilemap* map = nullptr;
    std::vector<Cell> placed;
    int runs = 0;
};

TEST_F(CacheSpawner, ANewCacheTakesAReachableSpotAndARestartPutsItBackOnTheSameCell) {
    random->value = 1;  // the last reachable spot
    auto& first = Start();
    EXPECT_EQ(first.SpawnPositions(), (std::vector<Cell>{{1, 1}, {5, 1}}));
    ASSERT_EQ(placed, (std::vector<Cell>{{5, 1}}));
    // The chosen cell was written back into the entry, and this is what the second run finds.
    EXPECT_EQ(caches->saved.Positions,
              (std::vector<Data::ItemCacheState::CachePosition>{{"GameHub", Data::Vector3Int{5, 1, 0}}}));
    runtime.Destroy(*first.Owner());
    random->value = 0;               // a new pick would take the first spot
    caches->record = caches->saved;  // the next start reads the file
    auto& second = Start();
    // Had the stored cell been ignored, the second placement would be at (1, 1).
    EXPECT_EQ(placed, (std::vector<Cell>{{5, 1}, {5, 1}}));
    EXPECT_TRUE(second.SpawnPositions().empty());  // a stored cell needs no search
    ASSERT_NE(second.SpawnedItemCache(), nullptr);
    EXPECT_EQ(second.SpawnedItemCache()->DestinationGrid(), (Cell{5, 1}));
}

TEST_F(CacheSpawner, CollectingReleasesTheEntryAndWithNoSpotTheEntryStaysUnplaced) {
    auto& spawner = Start();
    ASSERT_NE(spawner.SpawnedItemCache(), nullptr);
    // Collecting the item is enough: the entry disappears from the records without any call to the
    // locator by the test.
    spawner.SpawnedItemCache()->Collect();
    EXPECT_TRUE(caches->saved.Positions.empty());
    EXPECT_NE(caches->saved.LastReleaseTime, Framework::Data::SaveTime::min());

    // Dealt afresh to a spawner whose prefix lists are both empty: no spot qualifies and the
    // entry stays without a cell.
    locators.back()->Reset();
    placed.clear();
    // The braces pass an empty list. Start() without an argument would use "CacheSpot" and find
    // spots.
    auto& bare = Start({});
    EXPECT_TRUE(bare.SpawnPositions().empty());
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(caches->saved.Positions,
              (std::vector<Data::ItemCacheState::CachePosition>{{"GameHub", Data::Vector3Int{}}}));
}

TEST_F(CacheSpawner, TheDebugRefreshTakesTheCacheAwayAndDealsAfreshWithoutCooldown) {
    auto& spawner = Start();
    ASSERT_NE(spawner.SpawnedItemCache(), nullptr);
    spawner.SpawnedItemCache()->Collect();  // collected: the cooldown runs
    // The cooldown is still running, so this refresh must place nothing and `placed` stays at one.
    spawner.Refresh();
    ASSERT_EQ(placed.size(), 1u);
    // The first cache took (1, 1) with a value of 0. Now the last spot is picked, so the new cache
    // can be told from the old one.
    random->value = 1;
    // The action is given the bus and the locator but not the spawner. A second placement shows
    // that its signals reached the spawner.
    World::RefreshItemCacheAction(signals, locators.back()).Invoke();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed.back(), (Cell{5, 1}));
    EXPECT_EQ(caches->saved.Positions,
              (std::vector<Data::ItemCacheState::CachePosition>{{"GameHub", Data::Vector3Int{5, 1, 0}}}));
    EXPECT_EQ(caches->saved.LastReleaseTime, Framework::Data::SaveTime::min());
}

TEST_F(CacheSpawner, AnIslandOutsideTheAdventureGetsNoCache) {
    // The adventure's variant lists a single location, so land 3 is not one of them. No entry is
    // dealt either, though a cache is due and GameHub is completed.
    players->record.CurrentLand = 3;
    Start();
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(caches->record.Positions.empty());
}

}  // namespace
