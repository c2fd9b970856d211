/*
 * Keeps a cache of the backend's active event records and answers queries by matching the part of
 * each record id before "__" to a registered configuration. Initialize fills the registry,
 * subscribes to completions and starts a poll; polls and refreshing queries meet in
 * RefreshRawEventsIfStale, where one coroutine at a time fetches and rewrites the cache.
 * Resolution combines a cached record with the saved completion ids to choose between a config and
 * its bonus. A completion is saved and then marks the cache stale, so the next refresh fetches
 * again. Coroutines that resume after a wait check alive_ before they touch members.
 */
#include "events/EventSchedule.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Events {

namespace {

// The comma depends on the text so far, not on the position, so leading empty parts leave no
// comma: {"a","b"} gives "a,b" and {"","b"} gives "b".
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// "2026-12-28T21:30:05.123Z".
std::string FormatMilliseconds(Engine::UtcTime time) {
    // Floor rounds towards the past even for times before 1970, so the remainder ms - day is never
    // negative and hh_mm_ss gets a time within the day.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch());
    const auto day = std::chrono::floor<std::chrono::days>(ms);
    const std::chrono::year_month_day date{std::chrono::sys_days(day)};
    const std::chrono::hh_mm_ss<std::chrono::milliseconds> clock{ms - day};
    // A four-digit year takes 24 characters and the terminating zero, and snprintf cuts longer
    // text instead of writing past the array.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace

EventSchedule::EventSchedule(std::shared_ptr<Accounts::ServerFunctions> server,
                             std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<StateRecord> state,
                             std::shared_ptr<Data::DataLoader> definitions, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IGrandOpeningMode> grandOpening,
                             Di::Optional<Core::ISendAnalyticsCommand> analytics,
                             Di::Optional<Core::IServerSettings> settings,
                             Di::Optional<Framework::Core::IntervalTimers> timers)
    : server_(std::move(server)),
      time_(std::move(time)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      scheduler_(std::move(scheduler)),
      signals_(std::move(signals)),
      grandOpening_(std::move(grandOpening)),
      analytics_(std::move(analytics)),
      settings_(std::move(settings)),
      timers_(std::move(timers)) {
    // The definitions and the signal bus are not demanded here: like the optional services they
    // may be null, and each use tests them first.
    if (!server_ || !time_ || !state_ || !scheduler_ || !grandOpening_)
        throw std::invalid_argument(
            "EventSchedule needs the server functions, the time, its record, the scheduler "
            "and the grand-opening mode");
    // These callbacks capture this and read the live members when called, so the mode must not
    // keep them beyond this object's life; the destructor replaces them.
    GrandOpeningScheduleAccess access;
    access.CachedEvents = [this] { return events_; };
    access.PassthroughConfigs = [this] { return serverPassthroughConfigs_; };
    // Resolution already steps past completed instances that have a bonus, so the Bonus() test
    // matters only when the chain stopped at MaxBonusChainDepth on a completed config that has yet
    // another bonus.
    access.IsUnfinished = [this](const ActiveEventRecord& record) {
        const auto resolved = ResolveScheduledEvent(record);
        return resolved && (!IsEventCompleted(resolved->EffectiveInstanceId) || resolved->EffectiveConfig.Bonus());
    };
    grandOpening_->Attach(std::move(access));
}

// Hands the mode an empty access in place of the callbacks that capture this. The constructor has
// checked the pointer, and when it throws, this destructor does not run.
EventSchedule::~EventSchedule() { grandOpening_->Attach({}); }

// Definitions come first: the first refresh may read the passthrough names through the access
// given to the grand-opening mode, and queries can match records only to registered configs.
void EventSchedule::Initialize() {
    RegisterDefinitions();
    if (signals_)
        completed_ =
            signals_->Subscribe<EventCompletedSignal>([this](const EventCompletedSignal& s) { OnEventCompleted(s); });
    if (timers_) minuteListener_ = timers_->AddOnOneMinute([this] { StartPoll(); });
    StartPoll();
}

void EventSchedule::Dispose() {
    completed_ = {};
    // Zero stands for no listener; resetting the id below makes a second Dispose skip the removal.
    if (timers_ && minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
}

void EventSchedule::StartPoll() {
    // The lambda takes the schedule as a parameter instead of capturing it: parameters are kept in
    // the coroutine's frame, while captures would live in the lambda object, which is gone once
    // StartPoll returns.
    auto poll = [](EventSchedule* self) -> Async::Task<void> {
        try {
            co_await self->RefreshRawEventsIfStale();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[EventSchedule] The event feed did not refresh: ") + e.what());
        }
    };
    scheduler_->Start(poll(this), Async::Lifetime(alive_), "EventSchedule.Poll");
}

void EventSchedule::RegisterDefinitions() {
    if (!definitions_) return;
    const Data::DataLoader& d = *definitions_;
    RegisterEventConfig(&d.CommunityEventData());
    RegisterEventConfig(&d.PvpCommunityEventData());
    RegisterEventConfig(&d.CosmeticProgressionEventData());
    RegisterEventConfig(&d.EndgameEventData());
    RegisterEventConfig(&d.CardPackEventData());
    RegisterEventConfig(&d.BonusButtonEventData());
    RegisterEventConfig(&d.ThriftShopEventData());
    RegisterEventConfig(&d.DuelEventData());
    // The collections' server records pass into a grand-opening schedule whatever it holds.
    for (const auto& collection : d.GameData().AvailableCollections) {
        // RegisterEventConfig would ignore an empty name by itself, but the passthrough list below
        // would still take it.
        if (collection.CachedName.empty()) continue;
        RegisterEventConfig(&collection);
        serverPassthroughConfigs_.push_back(collection.CachedName);
    }
    for (const auto& event : d.AchievementEventData()) RegisterEventConfig(&event);
    // The grand-opening rows name their events by address; each is one of those above.
    for (const auto& row : d.GrandOpeningScheduleData().EventRows)
        if (!row.EventConfig.empty() && !FindConfig(row.EventConfig))
            Engine::Log::Warning("[EventSchedule] Grand-opening row names no event config: " + row.EventConfig);
}

// Entries are only appended, never removed or reordered, so the positions in configIndex_ stay
// right when the vector grows. The position is taken before the push: with three configs stored,
// the next one gets 3.
void EventSchedule::RegisterEventConfig(const EventConfig& config) {
    if (!config.Asset || !config.Class || config.Name.empty()) return;
    if (configIndex_.count(config.Name)) return;
    configIndex_.emplace(config.Name, configs_.size());
    configs_.push_back(config);
    catalog_.emplace(config.Name, config.Class);
}

// The pointer leads into configs_, and a later registration may move that storage, so copy the
// entry before calling anything that can register.
const EventConfig* EventSchedule::FindConfig(std::string_view name) const {
    auto it = configIndex_.find(name);
    return it == configIndex_.end() ? nullptr : &configs_[it->second];
}

// "BatsRewardTrackEvent__s1" gives "BatsRewardTrackEvent" with hasSuffix true. With no "__" the
// split is npos, and substr then returns the whole id. The result views the caller's text and
// lives no longer than it.
std::string_view EventSchedule::ConfigNameOf(std::string_view id, bool& hasSuffix) {
    const std::size_t split = id.find("__");
    hasSuffix = split != std::string_view::npos;
    return id.substr(0, split);
}

// The result has at least one part, so parts[0] exists even for an empty id. "A__s1__x" gives "A",
// "s1", "x"; "A__" gives "A" and an empty suffix, which still counts as a second part.
std::vector<std::string> EventSchedule::SplitInstanceId(std::string_view id) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = id.find("__", at);
        if (next == std::string_view::npos) {
            parts.emplace_back(id.substr(at));
            return parts;
        }
        parts.emplace_back(id.substr(at, next - at));
        at = next + 2;
    }
}

// ---- The refresh ------------------------------------------------------------------------------

nlohmann::json EventSchedule::BuildScheduleRequestPayload(bool grandOpening) const {
    // Either modifier alone counts as a shift, and negative values do too.
    const bool shifted = time_->ModifierHours() != 0 || time_->ModifierMinutes() != 0;
    if (!shifted && !grandOpening) return nullptr;
    std::vector<std::string> members;
    if (shifted) members.push_back("\"now\":" + nlohmann::json(FormatMilliseconds(time_->Now())).dump());
    if (grandOpening) members.push_back("\"grandOpening\":true");
    // The text converts to a JSON string value, not an object: the argument is a string that
    // itself holds JSON, such as {"now":"2026-12-28T21:30:05.123Z","grandOpening":true}.
    return "{" + Join(members) + "}";
}

// The payload is taken by value so that the coroutine's frame owns it while the call is pending.
Async::Task<ActiveEvents> EventSchedule::FetchFeed(nlohmann::json payload) {
    const nlohmann::json reply = co_await server_->Call<nlohmann::json>(FunctionName, std::move(payload));
    co_return ActiveEvents::FromJson(reply);
}

Async::Task<void> EventSchedule::RefreshRawEventsIfStale() {
    // This copy and the lock live in the coroutine's frame, so both can still be used after a wait
    // during which the schedule was destroyed.
    std::weak_ptr<int> alive = alive_;
    std::shared_ptr<bool> lock = refreshing_;
    // One refresh at a time: a waiter that wakes to find the slot taken again waits on.
    while (*lock) {
        auto free = [lock] { return !*lock; };
        co_await scheduler_->WaitUntil(free);
    }
    // Throwing, not returning, matters: the query templates go on to read the cache after this
    // co_await, and the exception stops them from touching a destroyed schedule.
    if (alive.expired()) throw std::runtime_error("The event schedule is gone");
    *lock = true;
    // Frees the slot on every way out: the early co_return, an exception, or destruction of the
    // suspended frame. It holds its own share of the flag because the schedule may be gone by
    // then.
    struct Release {
        std::shared_ptr<bool> lock;
        ~Release() { *lock = false; }
    } release{lock};

    GrandOpeningDays days;
    const bool mode = grandOpening_->IsInGrandOpeningMode(days);
    if (analytics_) analytics_->SetInGrandOpening(grandOpening_->IsInGrandOpeningJourney());
    // With a last update at 12:00:00 the cache is still fresh at exactly 12:01:00 and stale just
    // after. An invalidated cache holds the minimum time; adding seconds to it cannot overflow,
    // and the sum lies far in the past.
    const bool stale = lastUpdate_ + std::chrono::seconds(UpdateIntervalInSeconds) < time_->Now();
    // A caller that waited for the slot usually leaves here, since the refresh before it has just
    // moved lastUpdate_. A change of mode refetches even a fresh cache.
    if (!stale && mode == isGrandOpeningActive_) co_return;
    isGrandOpeningActive_ = mode;
    const bool exclusive = mode && grandOpening_->UseExclusiveEvents();
    nlohmann::json payload = BuildScheduleRequestPayload(exclusive);

    if (mode) {
        // The built events go in before the request, so immediate queries see them while the reply
        // is pending. Among built records with the same id, the last one wins.
        ReplaceCache(grandOpening_->BuildGrandOpeningEvents(days), false);
        ActiveEvents reply = co_await FetchFeed(std::move(payload));
        if (alive.expired()) throw std::runtime_error("The event schedule is gone");
        // A passing record with the id of a built event takes over its place; others are appended.
        for (const auto& record : reply.Events)
            if (grandOpening_->IsGrandOpeningPassthrough(record, exclusive)) Store(record);
    } else {
        ActiveEvents reply = co_await FetchFeed(std::move(payload));
        if (alive.expired()) throw std::runtime_error("The event schedule is gone");
        Engine::Log::Info(FunctionName);
        const bool awaiting = grandOpening_->IsAwaitingGrandOpeningStart();
        // The setting is read only while the start is awaited; without a settings service the
        // answer is false.
        const bool liveExclusive =
            awaiting && settings_ && settings_->GetCachedValue<bool>("GrandOpeningExclusiveEvents");
        std::vector<ActiveEventRecord> kept;
        for (auto& record : reply.Events) {
            // Exclusive records are dropped whenever the mode is off, even if they would pass the
            // passthrough test.
            if (record.IsExclusive()) continue;
            if (awaiting && !grandOpening_->IsGrandOpeningPassthrough(record, liveExclusive)) continue;
            kept.push_back(std::move(record));
        }
        // A duplicate id throws here before the cache is touched, which also skips the time stamp
        // below.
        ReplaceCache(std::move(kept), true);
    }
    // Reached only after success, so a failed fetch does not make the cache count as fresh.
    lastUpdate_ = time_->Now();
}

void EventSchedule::Store(const ActiveEventRecord& record) {
    auto it = eventIndex_.find(record.Id);
    if (it != eventIndex_.end()) {
        events_[it->second] = record;
        return;
    }
    eventIndex_.emplace(record.Id, events_.size());
    events_.push_back(record);
}

// Builds the new list and index aside and moves them in at the end, so a throw on a duplicate
// leaves the old cache whole. Without the uniqueness demand, ids A, B, A give two records: the
// second A in first place, then B.
void EventSchedule::ReplaceCache(std::vector<ActiveEventRecord> records, bool idsMustBeUnique) {
    std::vector<ActiveEventRecord> events;
    std::unordered_map<std::string, std::size_t> index;
    for (auto& record : records) {
        auto it = index.find(record.Id);
        if (it == index.end()) {
            index.emplace(record.Id, events.size());
            events.push_back(std::move(record));
        } else if (idsMustBeUnique) {
            throw FeedReplyError("The event feed holds two records with the id '" + record.Id + "'");
        } else {
            events[it->second] = std::move(record);
        }
    }
    events_ = std::move(events);
    eventIndex_ = std::move(index);
}

void EventSchedule::InvalidateCache() { lastUpdate_ = Engine::UtcTime::min(); }

// ---- Queries ----------------------------------------------------------------------------------

std::vector<ActiveEventRecord> EventSchedule::ActiveEventsOf(const EventConfigClass& c) const {
    // Both lists serve only the log: every cached id, and the names of all registered configs of
    // the class, whether or not they have a record.
    std::vector<std::string> ids, names;
    for (const auto& config : configs_)
        if (config.IsA(c)) names.push_back(config.Name);
    std::vector<ActiveEventRecord> out;
    for (const auto& record : events_) {
        ids.push_back(record.Id);
        bool hasSuffix = false;
        // The suffix flag is ignored here, so a record whose id is a bare config name is returned
        // too, unlike in the resolved queries.
        const EventConfig* config = FindConfig(ConfigNameOf(record.Id, hasSuffix));
        if (config && config->IsA(c)) out.push_back(record);
    }
    Engine::Log::Info("[GO_DBG] GetActiveEvents<" + std::string(c.Name) +
                      ">: IsGrandOpeningActive=" + (isGrandOpeningActive_ ? "True" : "False") + " events=[" +
                      Join(ids) + "] filtered=[" + Join(names) + "]");
    std::vector<std::string> result;
    for (const auto& r : out) result.push_back(r.Id);
    Engine::Log::Info("[GO_DBG] GetActiveEvents<" + std::string(c.Name) + ">: result=[" + Join(result) + "]");
    return out;
}

std::vector<ResolvedScheduledEvent<>> EventSchedule::ResolvedEventsOf(const EventConfigClass& c) {
    Engine::Log::Info("[EventSchedule] GetActiveResolvedEvents called for " + std::string(c.Name));
    // Runs before the loop, so resolution sees only completions whose suffix is still in the
    // cache.
    PruneCompletionSet();
    const auto& completed = state_->Data().CompletedEffectiveInstanceIds;
    Engine::Log::Info("[EventSchedule] GetActiveResolvedEvents: completedIds=" +
                      Join(std::vector<std::string>(completed.begin(), completed.end())));
    std::vector<ResolvedScheduledEvent<>> out;
    for (const auto& record : events_) {
        bool hasSuffix = false;
        const EventConfig* config = FindConfig(ConfigNameOf(record.Id, hasSuffix));
        if (!hasSuffix || !config || !config->IsA(c)) continue;
        // Resolving may register a bonus and move configs_, so the config pointer must not be read
        // after this call.
        auto resolved = ResolveScheduledEvent(record);
        // The class is tested again because a bonus may be of another class than the config it
        // follows.
        if (!resolved || !resolved->EffectiveConfig.IsA(c)) continue;
        Engine::Log::Info("[EventSchedule] Resolved " + record.Id + " -> effectiveId=" + resolved->EffectiveInstanceId +
                          " isBonusActive=" + (resolved->IsBonusActive ? "True" : "False"));
        out.push_back(std::move(*resolved));
    }
    return out;
}

const EventConfig* EventSchedule::ActiveConfigOf(const EventConfigClass& c, Engine::UtcTime now) const {
    for (const auto& record : events_) {
        // The end is exclusive: a record ending at 12:00 no longer counts at 12:00. The start date
        // is not tested.
        if (!(now < record.EndDate)) continue;
        bool hasSuffix = false;
        const EventConfig* config = FindConfig(ConfigNameOf(record.Id, hasSuffix));
        if (hasSuffix && config && config->IsA(c)) return config;
    }
    return nullptr;
}

// Follows bonuses from the record's config for as long as the current instance is completed. If A
// has bonus B and "A__s1" is completed, the record "A__s1" resolves to "B__s1" with IsBonusActive
// true; otherwise it stays "A__s1". Parts after the suffix are ignored, so "A__s1__x" also gives
// "A__s1".
std::optional<ResolvedScheduledEvent<>> EventSchedule::ResolveScheduledEvent(const ActiveEventRecord& record) {
    const auto parts = SplitInstanceId(record.Id);
    if (parts.size() < 2) return std::nullopt;
    const EventConfig* found = FindConfig(parts[0]);
    if (!found) return std::nullopt;
    const EventConfig source = *found;  // registering a bonus may move the registry
    const std::string& suffix = parts[1];
    const auto& completed = state_->Data().CompletedEffectiveInstanceIds;

    EventConfig current = source;
    // The bound also ends a chain that loops, such as A and B naming each other as bonus with both
    // completed.
    for (int step = 0; step < MaxBonusChainDepth; ++step) {
        const Data::EventDataBase* bonus = current.Bonus();
        if (!bonus) break;
        if (!completed.count(current.Name + "__" + suffix)) break;
        EventConfig next = EventConfig::Of(*bonus, bonus->CachedName);
        // Makes the bonus findable by name from now on; a name already registered keeps its first
        // entry.
        RegisterEventConfig(next);
        current = next;
    }
    ResolvedScheduledEvent<> out;
    out.Record = record;
    out.SourceConfigName = source.Name;
    out.SourceConfig = source;
    out.EffectiveConfigName = current.Name;
    out.EffectiveConfig = current;
    out.EffectiveConfigType = current.Class;
    out.EffectiveInstanceId = current.Name + "__" + suffix;
    out.IsBonusActive = current.Name != source.Name;
    return out;
}

// Matches only the instance each record resolves to now: once "A__s1" has given way to its bonus
// "B__s1", asking for "A__s1" finds nothing.
std::optional<ResolvedScheduledEvent<>> EventSchedule::TryGetResolvedEvent(const std::string& effectiveInstanceId) {
    for (const auto& record : events_) {
        auto resolved = ResolveScheduledEvent(record);
        if (resolved && resolved->EffectiveInstanceId == effectiveInstanceId) return resolved;
    }
    return std::nullopt;
}

bool EventSchedule::IsEventCompleted(const std::string& effectiveInstanceId) const {
    return state_->Data().CompletedEffectiveInstanceIds.count(effectiveInstanceId) != 0;
}

bool EventSchedule::IsGrandOpeningCohort() const { return grandOpening_->IsGrandOpeningCohort(); }

std::vector<std::string> EventSchedule::ActiveEventIds() const {
    const auto now = time_->Now();
    std::vector<std::string> ids;
    for (const auto& record : events_)
        if (now < record.EndDate) ids.push_back(record.Id);
    return ids;
}

// Returns the feed's own id of the first match; bonuses are not followed, so this can differ from
// the effective id.
std::optional<std::string> EventSchedule::RunningInstanceId(std::string_view configName, Engine::UtcTime now) const {
    for (const auto& record : events_)
        if (now < record.EndDate && GetEventPrefix(record.Id) == configName) return record.Id;
    return std::nullopt;
}

// ---- Completions ------------------------------------------------------------------------------

void EventSchedule::OnEventCompleted(const EventCompletedSignal& signal) {
    const std::string& id = signal.EffectiveInstanceId;
    Engine::Log::Info("[EventSchedule] OnEventCompleted: " + id);
    if (id.empty()) return;
    // The insert succeeds only the first time, so a repeated signal neither saves nor fires again.
    if (state_->Data().CompletedEffectiveInstanceIds.insert(id).second) {
        state_->ForceSave();
        InvalidateCache();
        // Fired after the save and the invalidation, so a listener finds the completion stored and
        // a refreshing query from it fetches anew.
        if (signals_) signals_->Fire(CompletionRecordedSignal{});
    }
    // Stands outside the block above, so an instance that was already recorded can still end the
    // grand opening; the first test keeps this to one time.
    if (!grandOpening_->HasGrandOpeningEndedEarly() && grandOpening_->IsGrandOpeningEndingConfig(GetEventPrefix(id))) {
        grandOpening_->MarkGrandOpeningEndedEarly();
        grandOpening_->FireGrandOpeningAnalytics("GrandOpeningWindDownStarted", id);
        InvalidateCache();
        Engine::Log::Info("[GO_DBG] Grand Opening ended early by: " + id);
    }
}

void EventSchedule::PruneCompletionSet() {
    auto& completed = state_->Data().CompletedEffectiveInstanceIds;
    if (completed.empty()) return;
    // Completions are matched by suffix, not by whole id, because a completed bonus such as
    // "B__s1" may have no record of its own. With "A__s1" cached, "A__s1" and "B__s1" stay and
    // "A__s0" goes. An empty cache has no suffixes, so every completion is removed.
    std::set<std::string> slots;
    for (const auto& record : events_) {
        const auto parts = SplitInstanceId(record.Id);
        if (parts.size() >= 2) slots.insert(parts[1]);
    }
    bool removed = false;
    // The loop header does not advance: erase returns the next element, and stepping again would
    // skip it.
    for (auto it = completed.begin(); it != completed.end();) {
        const auto parts = SplitInstanceId(*it);
        if (it->empty() || parts.size() < 2 || !slots.count(parts[1])) {
            it = completed.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // One save covers all removals, and none is made when nothing changed.
    if (removed) state_->ForceSave();
}

}  // namespace Pebblefen::Events
