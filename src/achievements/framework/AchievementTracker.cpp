/*
 * Moves achievements between saved statuses and keeps the map of running processors in step with
 * them. After Initialize, the updater's state-changed event drives the work: a due roll comes
 * first, then each processor is asked whether its target is reached, and a completed command is
 * fired for those not yet Completed. Rolls, unlocks, claims and blocks all start and stop
 * processors through AddProcessor and RemoveProcessor. The save record is shared with the updater
 * and the commands, so statuses are read from it afresh and not cached here.
 */
#include "achievements/framework/AchievementTracker.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementProcessorFactory.h"
#include "achievements/framework/AchievementRefreshedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/IAchievementContextProvider.h"
#include "achievements/framework/IAchievementProcessor.h"
#include "achievements/framework/LiveAchievementState.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

using Data::AchievementRefresh;
using Data::AchievementStatus;

namespace {
// Default-constructed, so it is the empty context that BelongsTo tests for.
const std::string kGlobalContext;

// The achievement belongs to the rolled context: the global one takes those without contexts.
bool BelongsTo(const Data::AchievementDataBase& a, const std::string& context) {
    if (context.empty() && a.ContextIds.empty()) return true;
    return a.InContext(context);
}
}  // namespace

AchievementTracker::AchievementTracker(std::shared_ptr<AchievementProcessorFactory> factory,
                                       std::shared_ptr<Record> saveData, std::shared_ptr<AchievementSetCache> setCache,
                                       std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<AchievementStateUpdater> updater,
                                       std::shared_ptr<IAchievementContextProvider> contextProvider,
                                       std::shared_ptr<Framework::Core::ITimeProvider> time,
                                       std::shared_ptr<Engine::IRandomSource> random)
    : factory_(std::move(factory)),
      saveData_(std::move(saveData)),
      setCache_(std::move(setCache)),
      signals_(std::move(signals)),
      updater_(std::move(updater)),
      contextProvider_(std::move(contextProvider)),
      time_(std::move(time)),
      random_(std::move(random)) {
    if (!factory_ || !saveData_ || !setCache_ || !signals_ || !updater_ || !contextProvider_ || !time_ || !random_)
        throw std::invalid_argument("AchievementTracker is missing a service");
}

AchievementTracker::~AchievementTracker() {
    // The handler captures this and the updater is shared, so it may outlive the tracker. An id of
    // 0 means Initialize never registered a handler.
    if (stateChangedListener_) updater_->RemoveOnAchievementStateChanged(stateChangedListener_);
}

void AchievementTracker::Initialize() {
    if (isInitialized_) return;
    Engine::Log::Info("Initializing AchievementTracker");
    // Rolling first means the loop below starts processors from the statuses of the current day
    // and week. Those the roll has already started are skipped by AddProcessor.
    RefreshAchievementsIfNecessary();
    for (const auto& [id, status] : ActiveAchievements()) AddProcessor(id);
    saveData_->ForceSave();
    // Checks once without waiting for an event, because the loaded record may already hold a
    // reached target.
    ProcessActiveAchievements(LiveAchievementState(*saveData_, time_));
    stateChangedListener_ =
        updater_->AddOnAchievementStateChanged([this](AchievementState& state) { ProcessActiveAchievements(state); });
    isInitialized_ = true;
}

AchievementStatus AchievementTracker::StatusOf(const std::string& id) const {
    // A missing entry reads as Blocked here. Callers that must tell "none" from Blocked, such as
    // ClaimAchievement and the roll, ask the record directly.
    return saveData_->Data().GetStatus(id).value_or(AchievementStatus::Blocked);
}

std::vector<std::pair<std::string, AchievementStatus>> AchievementTracker::ActiveAchievements() {
    std::vector<std::pair<std::string, AchievementStatus>> out;
    const auto statuses = saveData_->Data().AchievementStatuses;  // a roll below may change the map
    for (const auto& [id, status] : statuses) {
        const auto* a = setCache_->GetAchievement(id);
        if (!a) continue;
        // Completed ones pass without a context check, so a reached achievement still counts as
        // running after its context has ended and can be claimed. Blocked and Claimed ones match
        // neither branch.
        if (status == AchievementStatus::Completed) {
            out.emplace_back(id, status);
        } else if (status == AchievementStatus::Unlocked) {
            bool current = a->ContextIds.empty();
            if (!current) {
                const auto contexts = contextProvider_->GetContexts();
                current = std::any_of(contexts.begin(), contexts.end(),
                                      [&](const std::string& c) { return a->InContext(c); });
            }
            if (current) out.emplace_back(id, status);
        }
    }
    return out;  // the map's order is the ids' order
}

// The parameter is unnamed and unused: the state is reached through saveData_, which lets
// Initialize and the updater's event share this method.
void AchievementTracker::ProcessActiveAchievements(AchievementState&) {
    RefreshAchievementsIfNecessary();
    // Ids are collected before anything is fired, since a handler of the command may add or remove
    // processors and so change the map being walked.
    std::vector<std::string> completed;
    for (const auto& [id, processor] : activeAchievementProcessors_)
        if (processor->IsCompleted()) completed.push_back(id);
    for (const auto& id : completed) {
        // A Completed achievement keeps its processor until it is claimed, so without this test a
        // processor that still reports completion would fire the command on every check.
        if (saveData_->Data().GetStatus(id) == AchievementStatus::Completed) continue;
        AchievementCompletedCommand::Signal signal;
        signal.Achievement = id;
        signals_->Fire(signal);
    }
}

// Does nothing when the id already has a processor, has no definition, or the factory returns
// none, so callers need not check first. An existing processor is kept as it is, not restarted.
void AchievementTracker::AddProcessor(const std::string& id) {
    if (activeAchievementProcessors_.count(id)) return;
    const auto* definition = setCache_->GetAchievement(id);
    if (!definition) return;
    auto processor = factory_->Create(*definition);
    if (!processor) return;
    // Initialized before it enters the map, so completion checks and progress queries through the
    // map find only initialized processors.
    processor->Initialize();
    activeAchievementProcessors_[id] = std::move(processor);
}

void AchievementTracker::RemoveProcessor(const std::string& id) {
    auto it = activeAchievementProcessors_.find(id);
    if (it != activeAchievementProcessors_.end()) {
        // Taken out of the map before Destroy runs, so any lookup made meanwhile no longer finds
        // it.
        auto processor = std::move(it->second);
        activeAchievementProcessors_.erase(it);
        processor->Destroy();
    }
    auto& snapshots = saveData_->Data().AchievementSnapshots;
    // The snapshot goes even when no processor was running. The record is written only if there
    // was a snapshot to erase.
    if (snapshots.erase(id)) saveData_->ForceSave();
}

// Rounds down to midnight UTC: 17:30 on a Wednesday gives 00:00 of that Wednesday.
Engine::UtcTime AchievementTracker::StartOfToday() const { return std::chrono::floor<std::chrono::days>(time_->Now()); }

Engine::UtcTime AchievementTracker::StartOfWeek() const {
    const auto today = std::chrono::floor<std::chrono::days>(time_->Now());
    const unsigned weekday = std::chrono::weekday(today).c_encoding();  // Sunday 0
    // Wednesday is 3, so it goes back three days to Sunday; on a Sunday it subtracts 0 and gives
    // today.
    return today - std::chrono::days(weekday);
}

bool AchievementTracker::CheckRoll(AchievementRefresh refreshType, Engine::UtcTime boundary, int limit) {
    auto& state = LiveAchievementState(*saveData_, time_);
    auto contexts = contextProvider_->GetContexts();
    // The global context is added to the provider's list, so it is checked even when no other
    // context is current.
    contexts.push_back(kGlobalContext);
    bool rolled = false;
    // Compared at the record's resolution: a never-refreshed context holds the earliest time,
    // which the clock's finer resolution cannot hold.
    const auto due = std::chrono::time_point_cast<AchievementState::Time::duration>(boundary);
    for (const auto& context : contexts) {
        // Each context is judged on its own. For a daily roll, a last refresh at 23:50 yesterday
        // is before today's 00:00 and rolls; one at 00:05 today does not.
        if (state.GetLastRefresh(refreshType, context) < due) {
            RefreshAchievements(refreshType, limit, context);
            rolled = true;
        }
    }
    // One signal covers all contexts that rolled, fired after the last of them has its new
    // statuses.
    if (rolled) {
        AchievementRefreshedCommand::Signal signal;
        signal.Refresh = refreshType;
        signals_->Fire(signal);
    }
    return rolled;
}

bool AchievementTracker::RefreshAchievementsIfNecessary() {
    // Both checks are stored before they are combined: joining the calls directly with || would
    // skip the weekly roll whenever the daily one happened.
    const bool daily = CheckRoll(AchievementRefresh::Daily, StartOfToday(), setCache_->DailyRefreshLimit());
    const bool weekly = CheckRoll(AchievementRefresh::Weekly, StartOfWeek(), setCache_->WeeklyRefreshLimit());
    if (daily || weekly) saveData_->ForceSave();
    return daily || weekly;
}

void AchievementTracker::RefreshAchievements(AchievementRefresh refreshType, int limit, const std::string& context) {
    auto& state = LiveAchievementState(*saveData_, time_);
    std::vector<const Data::AchievementDataBase*> waiting, pool;
    for (const auto& a : setCache_->Achievements()) {
        if (a->Refresh != refreshType || !BelongsTo(*a, context)) continue;
        const auto status = state.GetStatus(a->AchievementId);
        // Without a saved status an achievement has not been unlocked yet and stays out of the
        // draw. ProcessUnlockedAchievements lets it in by saving it as Blocked. Claimed ones land
        // in the pool, so they can be drawn again.
        if (!status) continue;
        (*status == AchievementStatus::Completed ? waiting : pool).push_back(a.get());
    }
    // Statistics held by achievements that are reached but unclaimed; the draw below leaves them
    // out.
    std::vector<std::string> reserved;
    for (const auto* a : waiting)
        if (std::find(reserved.begin(), reserved.end(), a->StatId) == reserved.end()) reserved.push_back(a->StatId);

    // The whole pool is stopped before the draw. An achievement drawn twice running thus gets a
    // new processor, where AddProcessor would otherwise have kept the old one.
    for (const auto* a : pool) {
        state.SetAchievementStatus(a->AchievementId, AchievementStatus::Blocked);
        RemoveProcessor(a->AchievementId);
    }
    state.RefreshSnapshot(refreshType, context);

    // Each statistic is listed once, so one with three achievements is no likelier to be drawn
    // than one with a single achievement.
    std::vector<std::string> candidates;
    for (const auto* a : pool)
        if (std::find(reserved.begin(), reserved.end(), a->StatId) == reserved.end() &&
            std::find(candidates.begin(), candidates.end(), a->StatId) == candidates.end())
            candidates.push_back(a->StatId);
    for (int i = 0; i + 1 < static_cast<int>(candidates.size()); ++i) {
        // A Fisher-Yates shuffle: position i swaps with itself or a later one. The index needs
        // Range to stay below its upper bound. With four candidates i runs from 0 to 2, and lists
        // of zero or one skip the loop.
        const int j = random_->Range(i, static_cast<int>(candidates.size()));
        std::swap(candidates[i], candidates[j]);
    }
    // A negative limit counts as 0, and a limit of 3 with two candidates takes 2.
    const auto taken = std::min<std::size_t>(std::max(limit, 0), candidates.size());
    for (std::size_t i = 0; i < taken; ++i)
        for (const auto* a : pool)
            if (a->StatId == candidates[i]) {
                // The limit counts statistics, not achievements: with limit 2, drawing one
                // statistic with three achievements and one with a single achievement unlocks
                // four.
                state.SetAchievementStatus(a->AchievementId, AchievementStatus::Unlocked);
                AddProcessor(a->AchievementId);
            }
    // The reached ones kept their status through the roll; this starts a processor for any that
    // has none yet.
    for (const auto* a : waiting) AddProcessor(a->AchievementId);
}

// Rolls the global and current contexts without asking whether a roll is due, then fires one
// signal and saves.
void AchievementTracker::DebugRefreshAchievements(AchievementRefresh refreshType, int limit) {
    RefreshAchievements(refreshType, limit, kGlobalContext);
    for (const auto& context : contextProvider_->GetContexts()) RefreshAchievements(refreshType, limit, context);
    AchievementRefreshedCommand::Signal signal;
    signal.Refresh = refreshType;
    signals_->Fire(signal);
    saveData_->ForceSave();
}

Engine::UtcTime AchievementTracker::GetNextAchievementRefresh(AchievementRefresh refreshType,
                                                              const std::string& context) {
    Engine::UtcTime next;
    switch (refreshType) {
        case AchievementRefresh::Daily: next = StartOfToday() + std::chrono::days(1); break;
        case AchievementRefresh::Weekly: next = StartOfWeek() + std::chrono::days(7); break;
        // Returns before the context's end date is looked at, so that date does not shorten this
        // answer.
        case AchievementRefresh::Never: return Engine::UtcTime::max();
        default:
            Engine::Log::Error("Refresh type " + Data::ToString(refreshType) + " not supported");
            return Engine::UtcTime::max();
    }
    const auto end = contextProvider_->GetContextEndDate(context);
    // The earlier of the two wins. On Wednesday at 17:30 the next daily roll is Thursday 00:00,
    // but a context ending Wednesday at 20:00 gives 20:00.
    return end < next ? end : next;
}

void AchievementTracker::ProcessUnlockedAchievements(const std::vector<std::string>& ids) {
    auto& state = LiveAchievementState(*saveData_, time_);
    for (const auto& id : ids) {
        const auto* a = setCache_->GetAchievement(id);
        if (!a) continue;
        if (a->Refresh == AchievementRefresh::Daily || a->Refresh == AchievementRefresh::Weekly) {
            // Saved as Blocked and not started: having a status is what puts it in the pool of a
            // later roll.
            state.SetAchievementStatus(id, AchievementStatus::Blocked);
        } else if (isInitialized_) {
            AddProcessor(id);
            // Only a missing status is filled in, so announcing an unlock again does not reset a
            // Completed or Claimed one.
            if (!state.GetStatus(id)) state.SetAchievementStatus(id, AchievementStatus::Unlocked);
        }
    }
    saveData_->ForceSave();
    // The statistic may already have reached the new achievement's target, so completion is
    // checked at once.
    if (isInitialized_) ProcessActiveAchievements(state);
}

bool AchievementTracker::ClaimAchievement(const std::string& id) {
    const auto status = saveData_->Data().GetStatus(id);
    // An empty optional also differs from Completed, so an id without a saved status is refused
    // too.
    if (status != AchievementStatus::Completed) {
        Engine::Log::Error("Attempted to claim " + id + " but its status is " +
                           (status ? Data::ToString(*status) : std::string("none")));
        return false;
    }
    // Ends the processor and snapshot only; the status is not set to Claimed in this method.
    RemoveProcessor(id);
    saveData_->ForceSave();
    return true;
}

// The status is left to the caller: BlockAchievementsCommand sets Blocked before it calls this.
void AchievementTracker::BlockAchievement(const std::string& id) { RemoveProcessor(id); }

AchievementStatus AchievementTracker::GetProgress(const std::string& id, std::int64_t& current, std::int64_t& max) {
    auto it = activeAchievementProcessors_.find(id);
    if (it != activeAchievementProcessors_.end()) {
        it->second->GetProgress(current, max);
    } else if (const auto* a =
                   dynamic_cast<const Data::AchievementStatData<std::int64_t>*>(setCache_->GetAchievement(id));
               a && a->Type == Data::AchievementType::StatLong) {
        current = a->DefaultValue;
        max = a->TargetAmount;
    } else {
        current = max = 0;
    }
    return StatusOf(id);
}

std::vector<std::pair<std::string, AchievementStatus>> AchievementTracker::GetEventAchievements(
    const std::string& contextId, bool isPremium) {
    std::vector<std::pair<std::string, AchievementStatus>> out;
    // Achievements without a saved status are listed too, as Blocked.
    for (const auto& a : setCache_->ForContextId(contextId, Data::AchievementCategory::Event, isPremium))
        out.emplace_back(a->AchievementId, StatusOf(a->AchievementId));
    return out;
}

bool AchievementTracker::IsEventAchievementsAllClaimed(const std::string& contextId, bool isPremium) {
    for (const auto& [id, status] : GetEventAchievements(contextId, isPremium))
        if (saveData_->Data().GetStatus(id) != AchievementStatus::Claimed) return false;
    return true;
}

bool AchievementTracker::HasPremiumEventTrack(const std::string& eventName) {
    const auto& tracks = saveData_->Data().PremiumEventTracks;
    return std::find(tracks.begin(), tracks.end(), eventName) != tracks.end();
}

}  // namespace Pebblefen::Achievements
