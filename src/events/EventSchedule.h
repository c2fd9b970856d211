#pragma once
// The one service that knows which timed-event instances run. Every timed feature asks it:
//
//   auto running = co_await schedule.GetActiveResolvedEvents<Data::EventDataBase>();
//   for (const auto& e : running) ... e.EffectiveInstanceId, e.Config->Title, e.IsBonusActive
//
// It keeps the registry of event configurations (by asset name, with their classes), the feed
// of active records from the backend's "getActiveEventsV3" (fetched at most once a minute under a
// one-slot lock, so many callers at once make one call), and the saved set of completed
// instances, with which a finished instance gives way to its bonus instance of the same suffix.
//
// An instance id is a config name, "__", a suffix ("BatsRewardTrackEvent__s1"); the suffix is
// the instance's slot in time. Queries walk the cache in the feed's order and return new lists.
// The two refreshing queries are coroutines on the main thread; a failed fetch reaches their
// callers and leaves the cache as it was (the next query tries again at once).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records/EventScheduleState.h"
#include "events/ActiveEventRecord.h"
#include "events/EventConfigClass.h"
#include "events/IGrandOpeningMode.h"
#include "events/ResolvedScheduledEvent.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/IRunningEventInstances.h"
#include "ui/IEventSchedule.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class DataLoader;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Events {

// A feature's word that the player finished an instance (its effective id).
struct EventCompletedSignal {
    std::string EffectiveInstanceId;
};

class EventSchedule final : public Ui::IEventSchedule,
                            public Rewards::IRunningEventInstances,
                            public Di::IInitializable,
                            public Di::IDisposable {
public:
    static constexpr int UpdateIntervalInSeconds = 60;
    static constexpr int MaxBonusChainDepth = 8;
    static constexpr const char* FunctionName = "getActiveEventsV3";

    // A newly completed instance has been saved.
    struct CompletionRecordedSignal {};

    using StateRecord = Framework::Data::ISaveManager<Data::EventScheduleState>;
    using Interfaces = Di::Interfaces<Ui::IEventSchedule, Rewards::IRunningEventInstances>;
    using Deps = Di::Deps<Accounts::ServerFunctions, Framework::Core::ITimeProvider, StateRecord, Data::DataLoader,
                          Async::Scheduler, Di::SignalBus, IGrandOpeningMode, Di::Optional<Core::ISendAnalyticsCommand>,
                          Di::Optional<Core::IServerSettings>, Di::Optional<Framework::Core::IntervalTimers>>;

    EventSchedule(std::shared_ptr<Accounts::ServerFunctions> server,
                  std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<StateRecord> state,
                  std::shared_ptr<Data::DataLoader> definitions, std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IGrandOpeningMode> grandOpening,
                  Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                  Di::Optional<Core::IServerSettings> settings = {},
                  Di::Optional<Framework::Core::IntervalTimers> timers = {});
    ~EventSchedule() override;

    // Registers the configurations of the definitions and hears completions; then fetches the
    // feed once and, with the interval timers, polls it every minute for the readers of the
    // cache (the view loader, the rewards), which do not refresh it themselves.
    void Initialize() override;
    void Dispose() override;

    // ---- The registry ----
    // Ignores a null config and a name already taken: the first registration of a name wins.
    void RegisterEventConfig(const EventConfig& config);
    template <class T>
    void RegisterEventConfig(const T* config) {
        if (config) RegisterEventConfig(EventConfig::Of(*config, config->CachedName));
    }
    // Asset name -> class of every registered configuration.
    const std::unordered_map<std::string, const EventConfigClass*>& EventCatalog() const { return catalog_; }

    // ---- Refreshing queries ----
    // The cached records whose config is registered with a TConfig (or a class derived from it),
    // in cache order; no date test.
    template <class TConfig>
    Async::Task<std::vector<ActiveEventRecord>> GetActiveEvents() {
        co_await RefreshRawEventsIfStale();
        co_return ActiveEventsOf(ClassOf<TConfig>());
    }
    // Each cached record of a TConfig resolved through its bonus chain; records whose resolution
    // fails or whose effective config is no TConfig are left out. Prunes the completions first.
    template <class TConfig>
    Async::Task<std::vector<ResolvedScheduledEvent<TConfig>>> GetActiveResolvedEvents() {
        co_await RefreshRawEventsIfStale();
        auto untyped = ResolvedEventsOf(ClassOf<TConfig>());
        std::vector<ResolvedScheduledEvent<TConfig>> out;
        out.reserve(untyped.size());
        for (auto& e : untyped) out.push_back(Typed<TConfig>(std::move(e)));
        co_return out;
    }
    // The fetch the two queries above start with: waits for the lock, then calls the backend
    // when the cache is stale or the grand-opening mode changed.
    Async::Task<void> RefreshRawEventsIfStale();

    // ---- Immediate queries (the current cache) ----
    // The config of the first cached record with now < EndDate, a suffix and a TConfig config.
    template <class TConfig>
    const TConfig* TryGetActiveConfig(Engine::UtcTime now) const {
        const EventConfig* c = ActiveConfigOf(ClassOf<TConfig>(), now);
        return c ? c->As<TConfig>() : nullptr;
    }
    template <class TConfig>
    const TConfig* GetConfig(const std::string& configName) const {
        const EventConfig* c = FindConfig(configName);
        return c ? c->As<TConfig>() : nullptr;
    }
    std::optional<ResolvedScheduledEvent<>> TryGetResolvedEvent(const std::string& effectiveInstanceId);
    // Resolution of one record; none when its id has no suffix or its config is not registered.
    // Each bonus config the chain steps onto is registered on the way.
    std::optional<ResolvedScheduledEvent<>> ResolveScheduledEvent(const ActiveEventRecord& record);
    template <class TConfig>
    std::optional<ResolvedScheduledEvent<TConfig>> ResolveScheduledEvent(const ActiveEventRecord& record) {
        auto untyped = ResolveScheduledEvent(record);
        if (!untyped || !untyped->EffectiveConfig.IsA(ClassOf<TConfig>())) return std::nullopt;
        return Typed<TConfig>(std::move(*untyped));
    }
    bool IsEventCompleted(const std::string& effectiveInstanceId) const;
    // The next refreshing query fetches, whatever the cache's age.
    void InvalidateCache();

    const std::vector<ActiveEventRecord>& Events() const { return events_; }
    bool IsGrandOpeningActive() const override { return isGrandOpeningActive_; }
    bool IsGrandOpeningCohort() const;
    // Config names whose feed records always pass into a grand-opening schedule (the collections).
    const std::vector<std::string>& ServerPassthroughConfigs() const { return serverPassthroughConfigs_; }
    Engine::UtcTime LastUpdate() const { return lastUpdate_; }

    // The request's argument: null, or JSON text with "now" (under a debug time shift) and
    // "grandOpening" (exclusive grand opening).
    nlohmann::json BuildScheduleRequestPayload(bool grandOpening) const;
    // Splits an id at every "__": part 0 is the config name, part 1 the suffix.
    static std::vector<std::string> SplitInstanceId(std::string_view id);

    // Ui::IEventSchedule: the ids of the cached records that have not ended.
    std::vector<std::string> ActiveEventIds() const override;
    // Rewards::IRunningEventInstances.
    std::optional<std::string> RunningInstanceId(std::string_view configName, Engine::UtcTime now) const override;

    // What the completion signal does (public for the features' tests).
    void OnEventCompleted(const EventCompletedSignal& signal);

private:
    template <class TConfig>
    static ResolvedScheduledEvent<TConfig> Typed(ResolvedScheduledEvent<>&& e) {
        ResolvedScheduledEvent<TConfig> out;
        static_cast<ResolvedScheduledEvent<>&>(out) = std::move(e);
        out.Config = out.EffectiveConfig.template As<TConfig>();
        return out;
    }
    const EventConfig* FindConfig(std::string_view name) const;
    // Part 0 of an id and whether it has a suffix, without splitting it.
    static std::string_view ConfigNameOf(std::string_view id, bool& hasSuffix);
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<ActiveEventRecord> ActiveEventsOf(const EventConfigClass& c) const;
    std::vector<ResolvedScheduledEvent<>> ResolvedEventsOf(const EventConfigClass& c);
    const EventConfig* ActiveConfigOf(const EventConfigClass& c, Engine::UtcTime now) const;
    void PruneCompletionSet();
    void RegisterDefinitions();
    void Store(const ActiveEventRecord& record);
    void ReplaceCache(std::vector<ActiveEventRecord> records, bool idsMustBeUnique);
    Async::Task<ActiveEvents> FetchFeed(nlohmann::json payload);
    // A refresh on nobody's behalf: its failure is logged, not thrown.
    void StartPoll();

    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<StateRecord> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IGrandOpeningMode> grandOpening_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    std::uint64_t minuteListener_ = 0;

    // The registry: configs in registration order, found by name.
    std::vector<EventConfig> configs_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> configIndex_;
    std::unordered_map<std::string, const EventConfigClass*> catalog_;
    std::vector<std::string> serverPassthroughConfigs_;

    // The cache, in insertion order; replacing a record keeps its place.
    std::vector<ActiveEventRecord> events_;
    std::unordered_map<std::string, std::size_t> eventIndex_;
    Engine::UtcTime lastUpdate_ = Engine::UtcTime::min();
    bool isGrandOpeningActive_ = false;
    // The one-slot lock of the refresh; shared with the waiters' polls.
    std::shared_ptr<bool> refreshing_ = std::make_shared<bool>(false);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Di::Subscription completed_;
};

}  // namespace Pebblefen::Events
