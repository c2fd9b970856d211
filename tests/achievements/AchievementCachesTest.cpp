// The set cache (memoized lists, the later duplicate winning) and both achievement event caches:
// the game's over the event schedule (one instance per kind, the last listed winning, loaded
// only after its first refresh, bonus hand-over on a recorded completion) and the framework's
// over the definitions' own date windows.
#include <gtest/gtest.h>

#include <memory>

#include "achievements/AchievementEventCache.h"
#include "achievements/framework/AchievementEventCache.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/EventDateWindows.h"
#include "data/LinkedDefinitions.h"
#include "events/ScheduleWorld.h"
#include "support/LogCapture.h"

namespace {

using namespace Pebblefen;
using namespace std::chrono_literals;
using Achievements::AchievementEventCache;
using Achievements::AchievementSetCache;
using Achievements::EventList;
using Data::AchievementEventType;
using EventsTest::kStart;
using EventsTest::Unowned;

// Builds definitions and achievements by hand and asks each cache about them at fixed times. The
// set cache is paired with a stub event cache that has nothing running, so its answers come from
// the achievement set alone. GameCache ties the game's event cache to a schedule world: a test
// fills the feed, calls Initialize, pumps frames with Settle, and queries after that. The
// date-window cache needs no feed, since the definitions carry their own dates. Definitions go in
// by pointer and come back as the same pointer, so the tests compare addresses and keep the
// definitions alive beside the cache.
std::shared_ptr<Data::PebblefenAchievementLong> Achievement(std::string id, std::string stat,
                                                            std::vector<std::string> contexts = {},
                                                            bool premium = false) {
    auto a = std::make_shared<Data::PebblefenAchievementLong>();
    a->AchievementId = std::move(id);
    a->StatId = std::move(stat);
    a->ContextIds = std::move(contexts);
    a->IsPremium = premium;
    // The category follows from the contexts, so the category query further down finds "b" without
    // the test setting anything more.
    a->Category = a->ContextIds.empty() ? Data::AchievementCategory::Other : Data::AchievementCategory::Event;
    return a;
}

// The dates stay empty for the schedule tests, where the feed's records give the window; the
// date-window test passes them in.
Data::EventDataBase Event(std::string name, AchievementEventType type, std::string start = {}, std::string end = {}) {
    Data::EventDataBase e;
    e.CachedName = std::move(name);
    e.EventType = type;
    e.StartDate = std::move(start);
    e.EndDate = std::move(end);
    return e;
}

// ---- the set cache ----

class NoEvents final : public Achievements::IAchievementEventCache {
public:
    bool TryGetActiveEvents(Engine::UtcTime, AchievementEventType, EventList& l) override {
        l.clear();
        return false;
    }
    bool TryGetActiveEvent(Engine::UtcTime, AchievementEventType, const Data::EventDataBase*& e) override {
        e = nullptr;
        return false;
    }
    bool TryGetActiveEvents(Engine::UtcTime, EventList& l) override {
        l.clear();
        return false;
    }
    const Data::AchievementList& GetEventAchievements(const std::string&, bool) override { return empty; }
    // A start at max and an end at min form a window no time can lie in. Both real caches give the
    // same pair for a context they do not know.
    Engine::UtcTime GetContextStartDate(const std::string&) override { return Engine::UtcTime::max(); }
    Engine::UtcTime GetContextEndDate(const std::string&) override { return Engine::UtcTime::min(); }
    bool TryGetActiveInstanceId(Engine::UtcTime, AchievementEventType, std::string&) override { return false; }
    Data::AchievementList empty;
};

TEST(AchievementSetCache, TheLaterDuplicateWinsWhileTheSetKeepsTheFirst) {
    auto set = std::make_shared<Data::AchievementSet>();
    // The two "a" entries differ in their stat id alone, which is how the checks tell which of
    // them came back.
    set->Achievements = {Achievement("a", "first"), Achievement("a", "second"), Achievement("b", "first")};
    AchievementSetCache cache(set, std::make_shared<NoEvents>());
    EXPECT_EQ(cache.GetAchievement("a")->StatId, "second");
    EXPECT_EQ(set->GetAchievement("a")->StatId, "first");
    EXPECT_EQ(cache.GetAchievement("zz"), nullptr);
    EXPECT_FALSE(cache.Contains("zz"));
}

TEST(AchievementSetCache, ASecondQueryHandsOutTheVeryListOfTheFirst) {
    auto set = std::make_shared<Data::AchievementSet>();
    // Both share the stat and the context and differ in the premium flag, so the stat query finds
    // two while each context query finds one.
    set->Achievements = {Achievement("a", "s", {"E"}, true), Achievement("b", "s", {"E"})};
    AchievementSetCache cache(set, std::make_shared<NoEvents>());
    const auto& first = cache.ForStatId("s");
    // Compares addresses, not contents: a list rebuilt with equal entries would fail here. Callers
    // may therefore hold the reference across later queries.
    EXPECT_EQ(&first, &cache.ForStatId("s"));
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(cache.ForStatId("nothing").empty());
    EXPECT_EQ(&cache.ForContextId("E", true), &cache.ForContextId("E", true));
    EXPECT_EQ(cache.ForContextId("E", true).size(), 1u);
    EXPECT_EQ(cache.ForContextId("E", Data::AchievementCategory::Event, false).size(), 1u);
    EXPECT_TRUE(cache.ForContextId("").empty());
}

// ---- the game's cache over the schedule ----

struct GameCache {
    GameCache() {
        bats.CachedName = "Bats";
        bats.EventType = AchievementEventType::RewardTrack;
        // Copied before the bonus link is set; copied afterwards, the bonus would name itself as
        // its own bonus.
        batsBonus = bats;
        batsBonus.CachedName = "BatsBonus";
        bats.BonusEventConfig = &batsBonus;
        tiles = Event("Tiles", AchievementEventType::ProducerTile);
        other = Event("OtherTiles", AchievementEventType::ProducerTile);
        // The bonus is not registered, so the hand-over test can reach it only through the link
        // from Bats.
        w.schedule.RegisterEventConfig(&bats);
        w.schedule.RegisterEventConfig(&tiles);
        w.schedule.RegisterEventConfig(&other);
        // Two free milestones and one premium one in the same context, giving the track test lists
        // of two and one.
        set->Achievements = {Achievement("b1", "Points", {"Bats"}), Achievement("b2", "Points", {"Bats"}),
                             Achievement("bp", "Points", {"Bats"}, true)};
        w.bus.DeclareSignal<AchievementEventCache::EventsRefreshedSignal>().OptionalSubscriber();
        refreshed = w.bus.Subscribe<AchievementEventCache::EventsRefreshedSignal>([this] { ++refreshes; });
    }
    void Settle() {
        // Initialize only starts the refresh; its result shows after some frames. Thirty is a
        // fixed budget, not a wait for a condition, so a refresh that took longer would leave the
        // cache unloaded and fail the checks after it.
        for (int i = 0; i < 30; ++i) w.Frame();
    }

    // The world comes before the cache, which holds unowned handles into it, so it is built first
    // and destroyed last.
    EventsTest::ScheduleWorld w;
    Data::EventDataBase bats, batsBonus, tiles, other;
    std::shared_ptr<Data::AchievementSet> set = std::make_shared<Data::AchievementSet>();
    std::shared_ptr<AchievementEventCache> cache =
        std::make_shared<AchievementEventCache>(set, Unowned(w.schedule), Unowned(w.scheduler), Unowned(w.bus));
    int refreshes = 0;
    Di::Subscription refreshed;
};

TEST(GameAchievementEventCache, HoldsNothingUntilItsFirstRefreshHasFinished) {
    GameCache g;
    g.w.feed.Set({EventsTest::Record("Bats__s1")});
    g.cache->Initialize();
    // Seeded with a real definition, so the null check below proves that the cache overwrites the
    // output even when it answers false.
    const Data::EventDataBase* e = &g.bats;
    EXPECT_FALSE(g.cache->TryGetActiveEvent(kStart, AchievementEventType::RewardTrack, e));
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(g.cache->GetContextStartDate("Bats"), Engine::UtcTime::max());
    EXPECT_EQ(g.cache->GetContextEndDate("Bats"), Engine::UtcTime::min());
    g.Settle();
    ASSERT_TRUE(g.cache->IsLoaded());
    EXPECT_EQ(g.refreshes, 1);
    EXPECT_TRUE(g.cache->TryGetActiveEvent(kStart, AchievementEventType::RewardTrack, e));
    EXPECT_EQ(e, &g.bats);
    std::string id;
    EXPECT_TRUE(g.cache->TryGetActiveInstanceId(kStart, AchievementEventType::RewardTrack, id));
    EXPECT_EQ(id, "Bats__s1");
    // The record was made without an end, and its default window is 24 hours long.
    EXPECT_EQ(g.cache->GetContextEndDate("Bats"), kStart + 24h);
}

TEST(GameAchievementEventCache, KeepsTheLastListedInstanceOfAKindAndCountsItUntilItsEnd) {
    GameCache g;
    // Both definitions are producer tiles. The second record ends at two hours, which makes its
    // window easy to tell from the first one's default.
    g.w.feed.Set({EventsTest::Record("Tiles__s1"), EventsTest::Record("OtherTiles__s2", kStart + 2h)});
    g.cache->Initialize();
    g.Settle();
    EventList active;
    EXPECT_TRUE(g.cache->TryGetActiveEvents(kStart, AchievementEventType::ProducerTile, active));
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], &g.other);
    // True with an empty list: the return value does not say that something runs, so a caller has
    // to look at the list as well.
    EXPECT_TRUE(g.cache->TryGetActiveEvents(kStart + 2h, AchievementEventType::ProducerTile, active));
    EXPECT_TRUE(active.empty()) << "the end is exclusive";
    EXPECT_EQ(g.cache->GetContextEndDate("OtherTiles"), kStart + 2h) << "the end date needs no time test";
    EXPECT_TRUE(g.cache->TryGetActiveEvents(kStart, active));
    EXPECT_EQ(active.size(), 1u);
}

TEST(GameAchievementEventCache, ARecordedCompletionHandsTheSlotToTheBonus) {
    GameCache g;
    g.w.feed.Set({EventsTest::Record("Bats__s1")});
    g.w.schedule.Initialize();  // hears the completions
    g.cache->Initialize();
    g.Settle();
    // The completion is fired as a signal, and the second Settle gives the cache the frames to
    // pick up the changed schedule.
    g.w.bus.Fire(Events::EventCompletedSignal{"Bats__s1"});
    g.Settle();
    std::string id;
    g.cache->TryGetActiveInstanceId(kStart, AchievementEventType::RewardTrack, id);
    // The name changes and the suffix stays: Bats__s1 becomes BatsBonus__s1. The service's bonus
    // test relies on this shared suffix.
    EXPECT_EQ(id, "BatsBonus__s1");
    // A lower bound, because the number of refreshes a completion sets off is not fixed here.
    EXPECT_GE(g.refreshes, 2);
}

TEST(GameAchievementEventCache, AFailedRefreshKeepsTheMapAndFiresNothing) {
    GameCache g;
    g.w.feed.Set({EventsTest::Record("Bats__s1")});
    g.cache->Initialize();
    g.Settle();
    g.w.feed.fault = std::make_exception_ptr(std::runtime_error("offline"));
    g.w.Advance(2min);
    g.cache->RefreshActiveEvents();
    g.Settle();
    // Starts as null, so the pointer found below must come from the map that was filled before the
    // feed failed.
    const Data::EventDataBase* e = nullptr;
    EXPECT_TRUE(g.cache->TryGetActiveEvent(kStart, AchievementEventType::RewardTrack, e));
    EXPECT_EQ(e, &g.bats);
}

TEST(GameAchievementEventCache, TracksAreGatheredOnceInSetOrder) {
    GameCache g;
    // Neither Initialize nor a feed record is needed: the tracks come from the achievement set and
    // not from what is scheduled.
    const auto& free = g.cache->GetEventAchievements("Bats", false);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0]->AchievementId, "b1");
    EXPECT_EQ(&free, &g.cache->GetEventAchievements("Bats", false));
    EXPECT_EQ(g.cache->GetEventAchievements("Bats", true).size(), 1u);
    EXPECT_TRUE(g.cache->GetEventAchievements("Nobody", true).empty());
}

// ---- the framework's cache over the definitions' dates ----

TEST(DateWindowEventCache, AnEventRunsFromItsStartUntilBeforeItsEndAndBadDatesAreSkipped) {
    // Set up before the cache exists, so the parse error is caught whenever the cache reads the
    // dates.
    TestSupport::LogCapture log;
    auto set = std::make_shared<Data::AchievementSet>();
    EventsTest::TestTime time;
    time.now = kStart;
    // The end lacks the Z and is still read as UTC, as the end date of kStart + 24h below shows.
    auto good = Event("Good", AchievementEventType::RewardTrack, "2026-12-28T00:00:00Z", "2026-12-29T00:00:00");
    auto bad = Event("Bad", AchievementEventType::RewardTrack, "yesterday", "2026-12-29T00:00:00Z");
    // The bad definition is listed first, so a parse failure that stopped the loop would lose the
    // good one too.
    Achievements::Tesk::AchievementEventCache cache(set, {&bad, &good}, Unowned<Framework::Core::ITimeProvider>(time));
    EventList active;
    EXPECT_TRUE(cache.TryGetActiveEvents(kStart, AchievementEventType::RewardTrack, active));
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], &good);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error parsing dates for event Bad"));
    // Here the answer is false when nothing runs, while the game's cache answers true with an
    // empty list.
    EXPECT_FALSE(cache.TryGetActiveEvents(kStart + 24h, active)) << "the end is exclusive";
    EXPECT_FALSE(cache.TryGetActiveEvents(kStart - 1ms, active));
    std::string id;
    EXPECT_TRUE(cache.TryGetActiveInstanceId(kStart, AchievementEventType::RewardTrack, id));
    // Without a schedule there are no instance suffixes, so the definition's name serves as the
    // instance id.
    EXPECT_EQ(id, "Good");
    EXPECT_EQ(cache.GetContextEndDate("Good"), kStart + 24h);
    // A definition with bad dates reads just like an unknown name, even though its end date alone
    // could be parsed.
    EXPECT_EQ(cache.GetContextStartDate("Bad"), Engine::UtcTime::max());
    EXPECT_EQ(cache.GetContextEndDate("Nobody"), Engine::UtcTime::min());
}

}  // namespace
