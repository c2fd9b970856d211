/*
 * Gives a test a full set of achievement services in one object, driven through the bus and
 * observed through recorded signals. AchievementWorld inherits the definitions and the declared
 * bus, so both exist before its members. The members then build the fakes, the services and the
 * commands in declaration order, and the constructor body subscribes the recorders last. A test
 * moves the clocks, fires signals through helpers such as Increment and Claim, and reads the
 * record, the rewarder and the recorded lists. The services share one record and one bus through
 * pointers that do not own them.
 */
#pragma once
// The achievements over records held in memory: the record, a clock whose universal time and
// game time the test moves, a seeded shuffle, an event cache the test fills, and every service
// from the updater to the commands, wired on one bus the way the user-interface scene wires them.
// The rewarder is a stand-in that counts what it was asked to pay (the ledger's own rewarder is
// tested beside it).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementsInitializedSignal.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementContextProvider.h"
#include "achievements/framework/AchievementEnabledCommand.h"
#include "achievements/framework/AchievementProcessorFactory.h"
#include "achievements/framework/AchievementRefreshedCommand.h"
#include "achievements/framework/AchievementRequirementsProcessor.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/AchievementUnlockedCommand.h"
#include "achievements/framework/BlockAchievementsCommand.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/IAchievementRewarder.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "achievements/framework/SendAchievementEventCommand.h"
#include "data/LinkedDefinitions.h"
#include "data/records/PlayerState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/ExperienceTracker.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"

namespace AchievementsTest {

using namespace Pebblefen;
using namespace Pebblefen::Achievements;
using namespace std::chrono_literals;
using Data::AchievementRefresh;
using Data::AchievementStatus;

// The deleter does nothing, so a service that takes a shared_ptr can be given a plain member of
// the world. The reference count keeps nothing alive here: t must outlive the pointer and its
// copies.
template <class T>
std::shared_ptr<T> Unowned(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}

// Monday 2026-12-28 12:00 UTC.
inline const Engine::UtcTime kMonday = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28)) + 12h;

// The two clocks are independent. Universal time stands still until a test assigns now, while
// AchievementWorld::Frames advances game time alone, so running frames brings no new day closer.
// The hour modifier is fixed at zero and setting it has no effect.
class TestTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return gameTime; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = kMonday;
    float gameTime = 0;
};

// The running events, as the test sets them; not loaded until `loaded`.
class TestEvents final : public IAchievementEventCache {
public:
    // The list is filled even while loaded is false; the return value alone says whether the cache
    // counts as loaded. The time argument is ignored, so whatever stands in active is running at
    // any moment.
    bool TryGetActiveEvents(Engine::UtcTime, Data::AchievementEventType t, EventList& l) override {
        l.clear();
        for (auto* e : active)
            if (e->EventType == t) l.push_back(e);
        return loaded;
    }
    // Takes the first match in the order of active. Without a match e becomes null but the result
    // is still loaded, so true with a null event means the cache is ready and nothing of that type
    // runs.
    bool TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType t, const Data::EventDataBase*& e) override {
        EventList l;
        TryGetActiveEvents(time, t, l);
        e = l.empty() ? nullptr : l.front();
        return loaded;
    }
    bool TryGetActiveEvents(Engine::UtcTime, EventList& l) override {
        l = active;
        return loaded;
    }
    const Data::AchievementList& GetEventAchievements(const std::string&, bool) override { return none; }
    Engine::UtcTime GetContextStartDate(const std::string&) override { return Engine::UtcTime::max(); }
    // Events in active share the single end, which is the far future by default. An unknown
    // context gets the earliest possible time, which compares as already over.
    Engine::UtcTime GetContextEndDate(const std::string& c) override {
        for (auto* e : active)
            if (e->CachedName == c) return end;
        return Engine::UtcTime::min();
    }
    bool TryGetActiveInstanceId(Engine::UtcTime, Data::AchievementEventType, std::string&) override { return false; }
    bool loaded = true;
    // The entries are plain pointers, so the test keeps the event definitions alive for as long as
    // they are listed here.
    EventList active;
    Engine::UtcTime end = Engine::UtcTime::max();
    Data::AchievementList none;
};

class CountingRewarder final : public IAchievementRewarder {
public:
    void ApplyReward(const std::string& id, const std::any&, const std::string& reason, const std::string&,
                     const std::string&, std::function<void()> onComplete) override {
        paid.push_back(id);
        reasons.push_back(reason);
        // The callback runs before ApplyReward returns, which lets a claim finish within one bus
        // call. An empty one is skipped, because calling an empty std::function throws.
        if (onComplete) onComplete();
    }
    // Entry i of both lists belongs to the same payment, in the order paid; a reward paid twice
    // appears twice.
    std::vector<std::string> paid, reasons;
};

inline std::shared_ptr<Data::PebblefenAchievementLong> Long(std::string id, std::string stat, std::int64_t target,
                                                            AchievementRefresh refresh = AchievementRefresh::Never) {
    auto a = std::make_shared<Data::PebblefenAchievementLong>();
    a->AchievementId = std::move(id);
    a->StatId = std::move(stat);
    a->TargetAmount = target;
    a->Refresh = refresh;
    Data::RewardData coins;
    coins.Type = Data::RewardType::Gold;
    coins.Value = "10";
    a->Rewards = {coins};
    return a;
}

// The bus with every signal the world's services hear, declared before they subscribe.
struct DeclaredBus {
    // The signals marked optional may have no listener. The seven declared without that mark each
    // have a matching command object in AchievementWorld, so a new command needs its signal
    // declared here as well.
    DeclaredBus() {
        bus.DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>().OptionalSubscriber();
        bus.DeclareSignal<RefreshAchievementsSignal>().OptionalSubscriber();
        bus.DeclareSignal<AchievementsInitializedSignal>().OptionalSubscriber();
        bus.DeclareSignal<AchievementEnabledCommand::Signal>();
        bus.DeclareSignal<AchievementUnlockedCommand::Signal>();
        bus.DeclareSignal<AchievementCompletedCommand::Signal>();
        bus.DeclareSignal<AchievementClaimedCommand::Signal>();
        bus.DeclareSignal<AchievementRefreshedCommand::Signal>();
        bus.DeclareSignal<BlockAchievementsCommand::Signal>();
        bus.DeclareSignal<ClearAchievementsCommand::Signal>();
        bus.DeclareSignal<Rewards::ExperienceTracker::XpUpdatedSignal>().OptionalSubscriber();
    }
    Di::SignalBus bus{"UserInterface"};
};

// The definitions, filled before the caches that read them are made.
struct DefinedSet {
    // The member initializer has already allocated set when this body runs. The services built
    // later receive this same pointer, so they share one object with the test and not a copy.
    DefinedSet(Data::AchievementList achievements, int daily, int weekly) {
        set->Achievements = std::move(achievements);
        set->DailyRefreshLimit = daily;
        set->WeeklyRefreshLimit = weekly;
    }
    std::shared_ptr<Data::AchievementSet> set = std::make_shared<Data::AchievementSet>();
};

// Destruction runs backwards: the subscriptions go first, then the commands and services, then the
// fakes and the record, and the bus and the definitions last. The unowned pointers depend on this,
// since a service may still hold one while it is being destroyed.
struct AchievementWorld : DefinedSet, DeclaredBus {
    // The callbacks capture this, so a world must stay at the address where it was built. They are
    // subscribed after the members exist, so a signal fired while a service is being constructed
    // is not recorded.
    explicit AchievementWorld(Data::AchievementList achievements, int daily = 3, int weekly = 2)
        : DefinedSet(std::move(achievements), daily, weekly) {
        refreshes = bus.Subscribe<RefreshAchievementsSignal>([this](const RefreshAchievementsSignal& s) {
            if (s.IsRefreshAll())
                ++refreshAll;
            else
                statRefreshes.push_back(s);
        });
        completions = bus.Subscribe<AchievementCompletedCommand::Signal>(
            [this](const AchievementCompletedCommand::Signal& s) { completed.push_back(s.Achievement); });
        rolls = bus.Subscribe<AchievementRefreshedCommand::Signal>(
            [this](const AchievementRefreshedCommand::Signal& s) { rolled.push_back(s.Refresh); });
        initialized = bus.Subscribe<AchievementsInitializedSignal>([this] { ++initializedCount; });
    }

    AchievementState& State() { return record.record; }
    std::optional<AchievementStatus> Status(const std::string& id) { return State().GetStatus(id); }
    void Enable() {
        AchievementEnabledCommand::Signal s;
        s.IsEnabled = true;
        bus.Fire(s);
    }
    void Increment(const std::string& id, std::int64_t amount = 1, bool force = false) {
        AchievementStateUpdater::Signal::IncrementLongStat s;
        s.Id = id;
        s.Amount = amount;
        s.ForceSave = force;
        bus.Fire(s);
    }
    // Frames of the game clock, each running the updater's tick.
    void Frames(float seconds, float step = 0.25f) {
        // The game clock moves before the tick, so the updater sees the new time. A part of a step
        // counts as a whole one: 1 second at 0.25 gives 4 ticks, while 0.6 gives 3 ticks and moves
        // the clock by 0.75. The step must be above zero or the loop does not end.
        for (float t = 0; t < seconds; t += step) {
            time.gameTime += step;
            updater->Tick();
        }
    }
    bool Claim(const std::string& id, bool skipReward = false) {
        bool success = false;
        AchievementClaimedCommand::Signal s;
        s.Achievement = id;
        s.SkipReward = skipReward;
        // The callback writes to a local of Claim, so it has to run, if at all, before Fire
        // returns. CountingRewarder completes at once, which fits this. False means that no
        // success was reported.
        s.OnSuccess = [&success] { success = true; };
        bus.Fire(s);
        return success;
    }

    // Member initializers run in declaration order, whatever order the constructor suggests. The
    // record, the clock and the fakes must therefore stay above the services that take them, and
    // the updater and the contexts above the tracker.
    TestSupport::RecordStub<AchievementState> record;
    TestSupport::RecordStub<Data::PlayerState> player;
    TestTime time;
    // The fixed seed makes the tracker's draws repeat from run to run, so a test can expect a
    // given pick. Another seed, or an extra draw, may change the picks that follow.
    Engine::SeededRandom random{7};
    TestEvents events;
    TestSupport::RecordingAnalytics analyticsProvider;
    std::shared_ptr<AchievementSetCache> setCache =
        std::make_shared<AchievementSetCache>(set, Unowned<IAchievementEventCache>(events));
    std::shared_ptr<AchievementStateUpdater> updater = std::make_shared<AchievementStateUpdater>(
        Unowned(record), setCache, Unowned(bus), Unowned<Framework::Core::ITimeProvider>(time));
    std::shared_ptr<AchievementProcessorFactory> factory =
        std::make_shared<AchievementProcessorFactory>(Unowned(record), setCache);
    std::shared_ptr<AchievementContextProvider> contexts =
        std::make_shared<AchievementContextProvider>(setCache, Unowned<Framework::Core::ITimeProvider>(time));
    std::shared_ptr<AchievementTracker> tracker = std::make_shared<AchievementTracker>(
        factory, Unowned(record), setCache, Unowned(bus), updater, contexts,
        Unowned<Framework::Core::ITimeProvider>(time), Unowned<Engine::IRandomSource>(random));
    std::shared_ptr<AchievementRequirementsProcessor> requirements = std::make_shared<AchievementRequirementsProcessor>(
        Unowned(record), set, Unowned(bus), Unowned<Framework::Core::ITimeProvider>(time));
    std::shared_ptr<SendAchievementEventCommand> analytics = std::make_shared<SendAchievementEventCommand>(
        Di::Optional<Framework::Core::IAnalyticsProvider>(
            Unowned<Framework::Core::IAnalyticsProvider>(analyticsProvider)),
        setCache, Unowned(record), Unowned<Framework::Core::ITimeProvider>(time));
    CountingRewarder rewarder;
    // The commands copy the shared pointers they are given, so they must be declared below them;
    // placed above the tracker or analytics, a command would copy a pointer that is not yet
    // constructed.
    AchievementEnabledCommand enabledCommand{Unowned(bus), updater, requirements, tracker};
    AchievementUnlockedCommand unlockedCommand{Unowned(bus), tracker, setCache, analytics};
    AchievementCompletedCommand completedCommand{Unowned(bus), Unowned(record), analytics,
                                                 Unowned<Framework::Core::ITimeProvider>(time)};
    AchievementClaimedCommand claimedCommand{
        Unowned(bus), tracker,      Unowned<IAchievementRewarder>(rewarder),      Unowned(record),
        analytics,    requirements, Unowned<Framework::Core::ITimeProvider>(time)};
    AchievementRefreshedCommand refreshedCommand{Unowned(bus)};
    BlockAchievementsCommand blockCommand{Unowned(bus), setCache, Unowned(record), tracker,
                                          Unowned<Framework::Core::ITimeProvider>(time)};
    ClearAchievementsCommand clearCommand{Unowned(bus), setCache, Unowned(record), tracker};

    int refreshAll = 0;
    int initializedCount = 0;
    std::vector<RefreshAchievementsSignal> statRefreshes;
    std::vector<std::string> completed;
    std::vector<AchievementRefresh> rolled;
    // Declared last so that they are destroyed first, before the counters and lists their
    // callbacks write to.
    Di::Subscription refreshes, completions, rolls, initialized;
};

}  // namespace AchievementsTest
