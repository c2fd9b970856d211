/*
 * Runs the community event that follows the end of the story: it starts or resumes a scheduled
 * instance, counts its points, uploads the total, shows the group's leaderboard and pays the rank
 * prize. Initialize leads through Init to InitAttempt; from then on minute ticks, a return from
 * pause and a timer near the end go through RefreshActiveEvent, whose passes queue behind one
 * another. The saved record holds the current instance and the score and group of each instance;
 * the end date, leaderboard rows and button live only in memory. Work that resumes after a wait
 * must first check that its owner token is still alive.
 */
#include "community/EndgameEvent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "accounts/ServerFunctions.h"
#include "board/CheckedRound.h"
#include "board/MergeArea.h"
#include "board/RewardQueueButton.h"
#include "community/AbstractCommunityEvent.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityScorePayload.h"
#include "community/EndgameEventView.h"
#include "community/IRankedRewards.h"
#include "community/LeaderboardRows.h"
#include "community/RankedRewardService.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/StoryProgress.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/EndgameEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "social/Social.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/TaskMarker.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/TabManager.h"

namespace Pebblefen::Community {

// The score reply's reader, shared with the group events' engine (found through the namespace).
void from_json(const nlohmann::json& j, AbstractCommunityEvent::UpdateEventScore& reply);

namespace {
bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Time left until `end`, none once it has passed; an end not known yet (the minimum time) is
// compared, never subtracted from, so it cannot overflow.
Framework::Core::TimeSpan Remaining(Engine::UtcTime end, Engine::UtcTime now) {
    if (!(now < end)) return Framework::Core::TimeSpan::zero();
    return std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now);
}
}  // namespace

EndgameEvent::EndgameEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                           std::shared_ptr<Data::DataLoader> definitions, std::shared_ptr<Data::IStoryDataLoader> story,
                           Di::Optional<IRankedEventDefinitions> pastDefinitions, Di::Optional<Social::Social> social,
                           Di::Optional<Ui::TabManager> tabs, Di::Optional<Tasks::ITaskRegistry> registry,
                           Di::Optional<Board::Later<Board::RewardQueueButton>> rewardQueue,
                           Di::Optional<Data::IWorldLoaded> worldLoaded)
    : services_(std::move(services)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      story_(std::move(story)),
      pastDefinitions_(std::move(pastDefinitions)),
      social_(std::move(social)),
      tabs_(std::move(tabs)),
      registry_(std::move(registry)),
      rewardQueue_(std::move(rewardQueue)),
      worldLoaded_(std::move(worldLoaded)) {
    // These four are used without a check later; the other collaborators are optional and tested
    // before use.
    if (!services_ || !state_ || !definitions_ || !story_)
        throw std::invalid_argument("EndgameEvent needs its services, record, definitions and story");
}

EndgameEvent::~EndgameEvent() { Dispose(); }

const Data::EndgameEventData& EndgameEvent::Definition() const { return definitions_->EndgameEventData(); }

// An instance can outlast the definition it ran with, so past variants are searched when the
// current prefix doesn't match; null means no definition is known, and callers must handle it.
const Data::EndgameEventData* EndgameEvent::DefinitionFor(const std::string& instanceId) const {
    const std::string prefix = Events::EventSchedule::GetEventPrefix(instanceId);
    if (Definition().CachedName == prefix) return &Definition();
    return pastDefinitions_ ? pastDefinitions_->Endgame(prefix) : nullptr;
}

// ---- Start and end -------------------------------------------------------------------------------

void EndgameEvent::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::weak_ptr<void> owner(alive_);
    if (tabs_) {
        tabs_->RegisterTab(TabId, Definition().TabIcon, false, Ui::TabManager::TabSide::Left);
        // Dispose doesn't take this handler off the tab, so a click after destruction must find
        // the weak token expired.
        std::weak_ptr<int> alive = alive_;
        tabs_->AddClickHandler(TabId, [this, alive] {
            if (!alive.expired()) TabClick();
        });
    }
    auto& bus = *services_->signals;
    taskCompleted_ = bus.Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
        [this](const Tasks::TaskMarker::TaskCompletedSignal& s) { CheckTaskCompleted(s.TaskId); }, owner);
    currency_ = bus.Subscribe<Rewards::CurrencyTracker::CurrencySignal>(
        [this](const Rewards::CurrencyTracker::CurrencySignal& s) { HandleCurrency(s.Type, s.Amount); }, owner);
    activity_ = bus.Subscribe<EventActivityChangedSignal>(
        [this](const EventActivityChangedSignal& s) { OnEventActivityChanged(s.IsActive); }, owner);
    showInventory_ = bus.Subscribe<Board::MergeArea::ShowInventorySignal>([this] { RefreshEventScores(); }, owner);
    leaderboardUpdated_ = bus.Subscribe<LeaderboardUpdated>([this] { RefreshEventScores(); }, owner);
    claim_ =
        bus.Subscribe<ClaimEndgameRewardSignal>([this](const ClaimEndgameRewardSignal& s) { ClaimReward(s); }, owner);
    // The start condition also holds later without a completed task: once the island's tasks
    // are loaded, or once the reward queue has been emptied.
    if (worldLoaded_) worldLoadedSubscription_ = worldLoaded_->OnWorldLoaded([this] { Init(); });
    // Besides waiting for the start condition, this tick retries a failed start, because
    // InitAttempt then clears isInited_.
    if (services_->timers)
        waitingListener_ = services_->timers->AddOnOneMinute([this] {
            if (!isInited_ && !isInitInProgress_) Init();
        });
    Init();
}

void EndgameEvent::Dispose() {
    taskCompleted_ = {};
    currency_ = {};
    activity_ = {};
    showInventory_ = {};
    leaderboardUpdated_ = {};
    claim_ = {};
    availability_ = {};
    showView_ = {};
    worldLoadedSubscription_ = {};
    // Zero marks a listener that was never added; resetting the ids below lets Dispose run again
    // from the destructor without removing anything twice.
    if (services_->timers) {
        if (waitingListener_) services_->timers->RemoveOnOneMinute(waitingListener_);
        if (secondListener_) services_->timers->RemoveOnOneSecond(secondListener_);
        if (minuteListener_) services_->timers->RemoveOnOneMinute(minuteListener_);
    }
    if (services_->lifecycle && pauseListener_) services_->lifecycle->RemoveOnApplicationPaused(pauseListener_);
    secondListener_ = minuteListener_ = pauseListener_ = waitingListener_ = 0;
    ClearFeedListener();
    endTimer_.reset();
    isInited_ = false;
}

// Each condition counts only when its collaborator is present. The first one that fails is logged
// and the later ones aren't evaluated.
bool EndgameEvent::StartConditionHolds() const {
    const char* missing = nullptr;
    if (registry_ && registry_->AllTaskMarkers().empty()) missing = "no task markers yet";
    if (!missing && social_ && !social_->IsEnabled()) missing = "the social features are off";
    if (!missing && rewardQueue_)
        if (auto* queue = (*rewardQueue_).Get(); queue && queue->IsEnabled()) missing = "rewards wait in the queue";
    if (missing) Engine::Log::Info(std::string("[EndgameEvent] Waiting: ") + missing);
    return missing == nullptr;
}

void EndgameEvent::Init() {
    if (isInited_ || isInitInProgress_) return;
    // A saved running event skips the start condition: it must be resumed or ended even if, say,
    // rewards are waiting in the queue now.
    if (state_->Data().IsActive()) {
        Engine::Log::Info("Existing event is running");
    } else if (!StartConditionHolds()) {
        Engine::Log::Info("Endgame Event not ready yet");
        return;
    }
    // Both flags are set before the coroutine starts. IsActive needs isInited_ for the first
    // button update, and isInitInProgress_ blocks a second start and sends the first refresh
    // through full activation.
    isInited_ = true;
    isInitInProgress_ = true;
    services_->scheduler->Start(InitAttempt(), Async::Lifetime(alive_), "EndgameEvent.Init");
}

Async::Task<void> EndgameEvent::InitAttempt() {
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<void> owner(alive_);
    if (IsActive()) UpdateEventAvailability();
    // Subscribed before the refresh, since the activation inside it fires this signal and the
    // button depends on it.
    availability_ =
        services_->signals->Subscribe<EventActivityChangedSignal>([this] { UpdateEventAvailability(); }, owner);
    showView_ = services_->signals->Subscribe<ShowEventViewSignal>([this] { ShowEventView(); }, owner);
    try {
        co_await RefreshActiveEvent();
    } catch (const std::exception& e) {
        // The weak token lives in the coroutine's frame, so it can be tested even when the event
        // object is gone.
        if (alive.expired()) co_return;
        // The next completed task starts it again.
        Engine::Log::Exception(e);
        availability_ = {};
        showView_ = {};
        isInited_ = false;
        isInitInProgress_ = false;
        // With isInited_ false IsActive is false too, so this drops the button again, while a
        // saved instance is kept for the next attempt.
        UpdateEventAvailability();
        co_return;
    }
    if (alive.expired()) co_return;
    // Periodic refreshes begin only after one refresh ended without an error; until then the
    // one-minute retry in Initialize does the work.
    if (services_->timers && !minuteListener_)
        minuteListener_ = services_->timers->AddOnOneMinute([this] { OnOneMinute(); });
    if (services_->lifecycle && !pauseListener_)
        pauseListener_ =
            services_->lifecycle->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    isInitInProgress_ = false;
}

// ---- The refresh chain ----------------------------------------------------------------------------

Async::Handle<void> EndgameEvent::RefreshActiveEvent() {
    // The old handle goes into the new task before refreshChain_ is replaced, so each refresh
    // waits for the one before it and passes don't normally overlap. The returned handle lets
    // InitAttempt see a failure.
    refreshChain_ =
        services_->scheduler->Start(RefreshAfter(refreshChain_), Async::Lifetime(alive_), "EndgameEvent.Refresh");
    return refreshChain_;
}

void EndgameEvent::OnOneMinute() { RefreshActiveEvent(); }

void EndgameEvent::OnApplicationPaused(bool paused) {
    if (paused) return;
    Engine::Log::Info("Refreshing active event");
    RefreshActiveEvent();
}

Async::Task<void> EndgameEvent::RefreshAfter(Async::Handle<void> previous) {
    std::weak_ptr<int> alive = alive_;
    if (previous.IsValid() && !previous.IsDone()) {
        bool inTime = false;
        try {
            // Past the limit the older pass keeps running beside the new one; that way a hung
            // request can't block all later refreshes.
            inTime = co_await services_->scheduler->WithTimeout(previous, RefreshWaitLimit);
        } catch (const std::exception& e) {
            // A failed predecessor has finished, so it must not be reported as still running.
            inTime = true;
            Engine::Log::Exception(e);
        }
        if (alive.expired()) co_return;
        if (!inTime) Engine::Log::Warning("EndgameEvent: previous event refresh still running, refreshing anyway");
    } else if (previous.IsFaulted()) {
        try {
            // Awaiting a faulted handle rethrows its exception, which brings it to the log without
            // stopping this refresh.
            co_await previous;
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
    }
    co_await RefreshActiveEventPass();
}

Async::Task<std::vector<Events::ActiveEventRecord>> EndgameEvent::GetScheduledActiveEvents() {
    if (!services_->schedule) co_return std::vector<Events::ActiveEventRecord>{};
    co_return co_await services_->schedule->GetActiveEvents<Data::EndgameEventData>();
}

// One pass compares the saved instance with the schedule. Nothing scheduled ends the saved one;
// the same instance, already activated, only takes a new end date; any other case ends a different
// old instance and then activates the scheduled one. An exception leaves the steps after it undone
// for a later pass to repeat.
Async::Task<void> EndgameEvent::RefreshActiveEventPass() {
    std::weak_ptr<int> alive = alive_;
    auto records = co_await GetScheduledActiveEvents();
    if (alive.expired()) co_return;
    auto active = ActiveEventInstance();
    if (records.empty()) {
        if (!active) co_return;
        EnsureEndedEventEndDate();
        co_await ProcessEndOfEvent();
        if (alive.expired()) co_return;
        ClearInstance();
        co_return;
    }
    const Events::ActiveEventRecord record = records.front();
    const bool same = active && *active == record.Id;
    // activatedInstance_ is set only after the score upload below went through, so an activation
    // cut short by an error runs in full on the next pass instead of stopping at the end date.
    if (same && !isInitInProgress_ && activatedInstance_ == record.Id) {
        // Activated in this run: only its end date can move.
        activeEventEndDate_ = record.EndDate;
    } else {
        if (active && !same) {
            // With A saved and B scheduled, A is closed completely first, because both would share
            // the end date, the leaderboard listener and the saved instance id.
            EnsureEndedEventEndDate();
            co_await ProcessEndOfEvent();
            if (alive.expired()) co_return;
            ClearInstance();
            active.reset();
        }
        const auto left = Data::StoryProgress::IncompleteTasks(*story_, services_->tasks->Data());
        for (const auto& name : left) Engine::Log::Info("Task Incomplete " + name);
        // active is empty here also when an old instance has just ended, so a new one needs a
        // finished story. A resumed instance goes on even if new tasks have appeared.
        if (!active && !left.empty()) {
            Engine::Log::Info("Tasks are available, no new event will start");
            co_return;
        }
        // A repeated activation counts as active, not as a new start, since the instance id was
        // already saved.
        SendAnalytics(Core::ToString(same ? Core::PebblefenEvents::EventActive : Core::PebblefenEvents::EventStart),
                      record.Id);
        activatedInstance_.reset();
        auto& data = state_->Data();
        data.ActiveEventInstance = record.Id;
        activeEventEndDate_ = record.EndDate;
        ClearFeedListener();
        // try_emplace keeps the score of a resumed instance and creates a default entry for a new
        // one; GetActiveEventScore and the window look the entry up by this id.
        data.ActiveEvents.try_emplace(record.Id);
        // Stored at once: orders pay the event's points from here on.
        ForceSaveState();
        // If this throws, activatedInstance_ stays empty and the signal isn't fired, yet the
        // instance is saved and already counts points.
        co_await SendEventScore(record.Id, state_->Data().ActiveEvents[record.Id].Score);
        if (alive.expired()) co_return;
        activatedInstance_ = record.Id;
        // Starts the button and the one-second countdown through the subscribers, so the end date
        // must be set by now.
        services_->signals->Fire(EventActivityChangedSignal{true});
        if (tabs_) {
            tabs_->ShowTab(TabId);
            tabs_->SetTabImage(TabId, Definition().TabIcon);
            tabs_->SetTimeRemaining(TabId, Remaining(activeEventEndDate_, services_->time->Now()));
        }
        ForceSaveState();
    }
    // Minute ticks alone could miss the end by almost a minute. With 42 s left a timer refreshes
    // at the end; with 75 s left this is left to a later pass, which will find less than 60.
    const double remaining = std::chrono::duration<double>(activeEventEndDate_ - services_->time->Now()).count();
    if (remaining > 0.0 && remaining < 60.0) SetEndTimer(remaining);
}

// Order matters: the id is cleared before the signal, so listeners asking IsActive see false. The
// ActiveEvents entry stays, because ClaimReward reads its score and group after the instance is
// closed.
void EndgameEvent::ClearInstance() {
    state_->Data().ActiveEventInstance.reset();
    activatedInstance_.reset();
    activeEventEndDate_ = Engine::UtcTime::min();
    ClearFeedListener();
    services_->signals->Fire(EventActivityChangedSignal{false});
    ForceSaveState();
}

void EndgameEvent::SetEndTimer(double seconds) {
    // A new token replaces the old one, so a pass that repeats this leaves one pending timer, with
    // the newest end date.
    endTimer_ = std::make_shared<int>(0);
    // The object comes in as an argument because a coroutine's parameters are copied into its
    // frame, while captures would die with this local lambda.
    auto fire = [](EndgameEvent* self, double wait) -> Async::Task<void> {
        co_await self->services_->scheduler->Delay(wait);
        self->RefreshActiveEvent();
    };
    services_->scheduler->Start(fire(this, seconds), Async::Lifetime(endTimer_), "EndgameEvent.EndTimer");
}

void EndgameEvent::EnsureEndedEventEndDate() {
    // The end date isn't saved, so after a restart past the end it is still the minimum time; the
    // end window then gets the current time as the end.
    if (activeEventEndDate_ == Engine::UtcTime::min()) activeEventEndDate_ = services_->time->Now();
}

void EndgameEvent::ClearFeedListener() { feedListener_.Remove(); }

void EndgameEvent::ForceSaveState() { state_->ForceSave(); }

// ---- The end ------------------------------------------------------------------------------------------

Async::Task<void> EndgameEvent::ProcessEndOfEvent() {
    if (tabs_) tabs_->HideTab(TabId);
    auto active = ActiveEventInstance();
    if (!active) co_return;
    const std::string id = *active;
    const std::string prefix = Events::EventSchedule::GetEventPrefix(id);
    const Data::EndgameEventData* definition = DefinitionFor(id);
    SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), id);
    if (!definition) {
        Engine::Log::Warning(prefix + " event config was not found");
        co_return;
    }
    const auto& entries = state_->Data().ActiveEvents;
    auto it = entries.find(id);
    const int score = it == entries.end() ? 0 : it->second.Score;
    // Below the registration score the player has no place in a group, so there is no rank to show
    // or claim.
    if (score < definition->GroupRegistrationScore) co_return;
    if (services_->ranked && services_->ranked->IsRankClaimed(id)) {
        Engine::Log::Info("[EndgameEvent] rank for " + id + " already claimed; skipping the end view");
        co_return;
    }
    std::weak_ptr<int> alive = alive_;
    // The final total goes up and, if no listener runs, the leaderboard is loaded before the
    // window opens. An exception here leaves the pass before ClearInstance, so the instance stays
    // saved and its end is tried again.
    co_await SendEventScore(id, score);
    if (alive.expired()) co_return;
    // The end window's claim is the player's own: the recovery leaves the instance alone.
    if (services_->ranked) services_->ranked->BeginForegroundClaim(id);
    // Must come before the caller's ClearInstance: the window's data is gathered now, with the end
    // date still set.
    ShowEventView(*definition, id, false, true);
}

// The index counts from 0 and the rank from 1: in a list of 10, index 2 asks for rank 3, while -1
// or 14 falls back to rank 10, the last prize.
std::vector<Data::RewardData> EndgameEvent::PrizeFor(const Data::EndgameEventData& definition, int index) {
    const auto& list = definition.LeaderboardRewards;
    if (list.empty()) return {};
    const bool inList = index >= 0 && static_cast<std::size_t>(index) < list.size();
    return RankedRewardService::GetEndgameRankRewards(definition, inList ? index + 1 : static_cast<int>(list.size()));
}

void EndgameEvent::ClaimReward(const ClaimEndgameRewardSignal& signal) {
    const std::string& id = signal.InstanceId;
    // The prize comes from the definition the instance ran with, a past variant's too.
    const Data::EndgameEventData* definition = DefinitionFor(id);
    if (!definition) {
        Engine::Log::Warning("EndgameEvent.ClaimReward: " + Events::EventSchedule::GetEventPrefix(id) +
                             " event config was not found, ignoring claim");
        return;
    }
    if (definition->LeaderboardRewards.empty()) {
        Engine::Log::Warning("EndgameEvent.ClaimReward: no LeaderboardRewards configured, ignoring claim");
        return;
    }
    auto ranked = services_->ranked;
    if (ranked && ranked->IsRankClaimed(id)) {
        ranked->TryClaim(id);
        Engine::Log::Info("EndgameEvent.ClaimReward: rank rewards for " + id + " were already granted");
        return;
    }
    // The key is what makes a second grant recognisable, so without one no prize is paid.
    const auto key = Rewards::RewardClaimKeys::Rank(id);
    if (!key) {
        Engine::Log::Warning("EndgameEvent.ClaimReward: no claim key for " + id + ", ignoring claim");
        return;
    }
    Rewards::RewardSet set;
    set.EventInstanceId = id;
    set.TitleKey = RewardTitleKey;
    set.Reason = Reason;
    set.EventId = Events::EventSchedule::GetEventPrefix(id);
    set.Rewards = PrizeFor(*definition, signal.Index);
    // One ledger row under the rank key, written with the recovery's mark: the prize is paid
    // once, whichever path comes first.
    bool granted = false;
    {
        // The braces keep the grant and the mark inside one commit scope and close it before the
        // analytics below.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        // False means the key was used before; the mark below is set either way.
        granted = services_->ledger->Grant(set, {*key});
        if (ranked) ranked->TryClaim(id);
    }
    if (!granted) {
        Engine::Log::Info("EndgameEvent.ClaimReward: rank rewards for " + id + " were already granted");
        return;
    }
    // The prize is already paid, so a failure while reporting it is only logged.
    try {
        const auto& entries = state_->Data().ActiveEvents;
        auto it = entries.find(id);
        if (it == entries.end()) throw std::out_of_range("No saved entry for " + id);
        if (services_->analytics) {
            Framework::Core::EventParameters p{{"Reason", Reason},
                                               {"Type", "Event"},
                                               {"Level", std::to_string(signal.Index + 1)},
                                               {"Balance", std::to_string(it->second.Score)},
                                               {"EventId", definition->CachedName},
                                               {"EventInstanceId", id},
                                               {"GroupId", it->second.GroupId.value_or("")}};
            services_->analytics->Invoke(Core::ToString(Core::PebblefenEvents::RewardClaimed), p);
        }
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
    }
}

// ---- Analytics -------------------------------------------------------------------------------------

void EndgameEvent::SendAnalytics(const char* event, const std::string& instanceId) {
    if (!services_->analytics) return;
    Framework::Core::EventParameters parameters{{"EventId", Events::EventSchedule::GetEventPrefix(instanceId)},
                                                {"EventInstanceId", instanceId}};
    services_->analytics->Invoke(event, parameters);
}

// ---- Score -----------------------------------------------------------------------------------------

bool EndgameEvent::IsActive() const { return isInited_ && ActiveEventInstance().has_value(); }

std::optional<std::string> EndgameEvent::ActiveEventInstance() const {
    const auto& id = state_->Data().ActiveEventInstance;
    return HasText(id) ? id : std::nullopt;
}

// Before a refresh has set an end date it is the minimum time, so this is true then.
bool EndgameEvent::IsExpired() const { return services_->time->Now() > activeEventEndDate_; }

// For callers that know an event is running; without a current instance or its entry it throws
// instead of returning 0.
int EndgameEvent::GetActiveEventScore() const {
    auto id = ActiveEventInstance();
    if (!id) throw std::logic_error("No end-of-content instance is active");
    const auto& entries = state_->Data().ActiveEvents;
    auto it = entries.find(*id);
    if (it == entries.end()) throw std::logic_error("No saved entry for " + *id);
    return it->second.Score;
}

void EndgameEvent::HandleCurrency(Data::CurrencyType type, float amount) {
    if (type != Data::CurrencyType::EndgamePoints) return;
    // The balance change, its fraction dropped; a change that is no number adds nothing.
    const auto value = Board::RoundHalfEven(std::trunc(static_cast<double>(amount)));
    // 2.9 has become 2 and -2.9 has become -2, so a negative change lowers the score as well.
    if (!value) return;
    IncrementEventScore(*value);
    RefreshEventScores();
}

std::optional<std::vector<int>> EndgameEvent::IncrementEventScore(int value) {
    // Asks for the saved instance and not for IsActive, so points still count when a start attempt
    // has failed.
    auto id = ActiveEventInstance();
    if (!id) return std::nullopt;
    auto& entry = state_->Data().ActiveEvents[*id];
    // Added in 64 bits, so a score near the int maximum can't overflow, then held in range: 5 with
    // -8 gives 0.
    const long long sum = static_cast<long long>(entry.Score) + value;
    entry.Score = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    // Saved before the upload, so the record stays ahead of the server and a lost upload loses no
    // points.
    ForceSaveState();
    auto upload = [](EndgameEvent* self, std::string eventId, int total) -> Async::Task<void> {
        try {
            co_await self->SendEventScore(std::move(eventId), total);
        } catch (const std::exception& e) {
            // The next upload carries the total again.
            Engine::Log::Warning(std::string("[EndgameEvent] The score upload failed: ") + e.what());
        }
    };
    services_->scheduler->Start(upload(this, *id, entry.Score), Async::Lifetime(alive_), "EndgameEvent.Upload");
    // An empty list says the points were counted; nullopt says no event took them.
    return std::vector<int>{};
}

// ---- Upload and leaderboard --------------------------------------------------------------------------

Async::Task<void> EndgameEvent::SendEventScore(std::string eventId, int score) {
    // Below the registration score this returns without a request, so the player joins no group
    // yet.
    if (score < Definition().GroupRegistrationScore) co_return;
    std::weak_ptr<int> alive = alive_;
    const auto payload = CommunityScorePayload::Build(services_->users->User(), eventId, score);
    const auto reply = co_await services_->server->Call<AbstractCommunityEvent::UpdateEventScore>(
        AbstractCommunityEvent::UpdateEventScoreFunction, payload);
    if (alive.expired()) co_return;
    // The group names a document path: a reply that is not one segment is not followed.
    if (!IsSinglePathSegment(reply.group)) {
        Engine::Log::Warning("[EndgameEvent] The score reply named no valid group for " + eventId);
        co_return;
    }
    auto& entry = state_->Data().ActiveEvents[eventId];
    if (entry.GroupId != reply.group) {
        entry.GroupId = reply.group;
        ForceSaveState();
    }
    if (services_->ranked) {
        // activeEventEndDate_ belongs to the current instance, so for another one the minimum time
        // is passed as an unknown end.
        const bool running = ActiveEventInstance() == eventId;
        const auto end = running ? std::chrono::time_point_cast<std::chrono::milliseconds>(activeEventEndDate_)
                                 : Framework::Data::SaveTime::min();
        services_->ranked->RecordParticipation(Data::RankedRewardState::EventKind::Endgame, eventId, reply.group, score,
                                               end);
    }
    co_await CacheGroupScores();
}

// Opens the group's leaderboard once per instance: a first read fills the rows, so callers
// awaiting this have them, and a listener keeps them current until ClearFeedListener.
Async::Task<void> EndgameEvent::CacheGroupScores() {
    if (feedListener_.Active()) co_return;
    auto id = ActiveEventInstance();
    if (!id) co_return;
    const auto& entries = state_->Data().ActiveEvents;
    auto it = entries.find(*id);
    if (it == entries.end() || !HasText(it->second.GroupId)) co_return;
    const std::string group = *it->second.GroupId;
    // Both values go into the document path, so one that is not a single segment is refused.
    if (!IsSinglePathSegment(group) || !IsSinglePathSegment(*id)) co_return;
    std::weak_ptr<int> alive = alive_;
    auto users = services_->documents->Collection(GroupUsersPath(*id, group));
    const auto first = co_await users.GetSnapshotAsync();
    // Another upload may have opened the listener during the read, or the instance may have
    // changed; going on would make a second listener or show the wrong group.
    if (alive.expired() || feedListener_.Active()) co_return;
    if (ActiveEventInstance() != id) co_return;
    UpdateGroupScores(first.Documents);
    std::weak_ptr<int> owner = alive_;
    feedListener_ = users.Listen(
        [this, owner](const Backend::QuerySnapshot& s) {
            if (!owner.expired()) UpdateGroupScores(s.Documents);
        },
        [](const Backend::DocumentException& e) {
            Engine::Log::Warning(std::string("[EndgameEvent] The leaderboard read failed: ") + e.what());
        });
}

// The rows are sorted before they are stored, because OwnPosition takes the index in scores_ as
// the place. The signal then updates the button's rank.
void EndgameEvent::UpdateGroupScores(const std::vector<Backend::DocumentSnapshot>& documents) {
    std::vector<CommunityEventRecord> rows;
    rows.reserve(documents.size());
    for (const auto& doc : documents) rows.push_back(CommunityEventRecord::FromSnapshot(doc));
    LeaderboardRows::Sort(rows);
    scores_ = std::move(rows);
    services_->signals->Fire(LeaderboardUpdated{});
}

std::string EndgameEvent::OwnUserId() const {
    if (!services_->auth) return {};
    auto user = services_->auth->CurrentUser();
    return user ? user->UserId : std::string();
}

// Counts from 0; nothing is returned when no user is signed in or the player has no row yet.
std::optional<std::size_t> EndgameEvent::OwnPosition() const {
    const std::string own = OwnUserId();
    if (own.empty()) return std::nullopt;
    for (std::size_t i = 0; i < scores_.size(); ++i)
        if (scores_[i].UserId == own) return i;
    return std::nullopt;
}

// ---- The strip button and the tab ---------------------------------------------------------------------

std::string EndgameEvent::GetOrdinalSuffix(int n) {
    const std::string text = std::to_string(n);
    const auto endsWith = [&text](std::string_view tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Tested before the last digit: 11 and 112 take th, while 21 takes st and 102 takes nd.
    if (endsWith("11") || endsWith("12") || endsWith("13")) return "th";
    if (endsWith("1")) return "st";
    if (endsWith("2")) return "nd";
    if (endsWith("3")) return "rd";
    return "th";
}

Ui::EventButton* EndgameEvent::EventButton() const { return slot_.Get(); }

void EndgameEvent::UpdateEventAvailability() {
    Orders::IEventButtonStrip* strip = services_->strip ? services_->strip->Get() : nullptr;
    if (IsActive()) {
        // Only a Want that answers true starts a button, which keeps repeated signals from making
        // a second.
        if (slot_.Want())
            services_->scheduler->Start(EnableEventButton(), Async::Lifetime(slot_.Generation()),
                                        "EndgameEvent.Button");
    } else if (slot_.IsWanted()) {
        slot_.Drop(strip);
    }
    if (strip) strip->MarkStripDirty();
}

Async::Task<void> EndgameEvent::EnableEventButton() {
    // Taken before the wait: if the slot is dropped meanwhile, this token expires and the button
    // below is no longer wanted.
    std::weak_ptr<int> generation = slot_.Generation();
    Orders::IEventButtonStrip* strip = services_->strip ? services_->strip->Get() : nullptr;
    if (!strip) {
        Engine::Log::Warning("[EndgameEvent] No card strip holds the event button");
        co_return;
    }
    Ui::EventButton* button = nullptr;
    try {
        button = co_await strip->InstantiateEventButton(ButtonTemplate, ButtonKey, std::nullopt, 0);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[EndgameEvent] The event button was not made: ") + e.what());
        co_return;
    }
    if (generation.expired()) {
        // The slot never adopted this button, so it is destroyed here by its key. The strip is
        // fetched again as it may have gone during the wait.
        if (auto* s = services_->strip ? services_->strip->Get() : nullptr) s->DestroyEventButton(ButtonKey);
        co_return;
    }
    slot_.Adopt(
        *button, ButtonKey, [this] { ShowEventView(); }, alive_);
    RefreshEventScores();
    OnOneSecond();
}

void EndgameEvent::OnEventActivityChanged(bool isActive) {
    if (!services_->timers) return;
    // Testing the id keeps repeated signals from adding a second listener or removing one twice.
    if (isActive && !secondListener_) {
        secondListener_ = services_->timers->AddOnOneSecond([this] { OnOneSecond(); });
    } else if (!isActive && secondListener_) {
        services_->timers->RemoveOnOneSecond(secondListener_);
        secondListener_ = 0;
    }
}

void EndgameEvent::OnOneSecond() {
    auto* button = EventButton();
    if (!IsActive()) {
        if (button)
            if (auto* t = button->TimeRemaining.Get(); t && t->Owner()) t->Owner()->SetActive(false);
        return;
    }
    const auto left = Remaining(activeEventEndDate_, services_->time->Now());
    if (button) button->SetTimeRemaining(left);
    if (tabs_) tabs_->SetTimeRemaining(TabId, left);
}

void EndgameEvent::RefreshEventScores() {
    auto id = ActiveEventInstance();
    if (!id) return;
    const auto& entries = state_->Data().ActiveEvents;
    auto it = entries.find(*id);
    if (it == entries.end()) return;
    auto* button = EventButton();
    if (!button) return;
    const auto own = OwnPosition();
    // 0 means the player isn't among the loaded rows and appears as 0th; index 0 appears as 1st.
    const int place = own ? static_cast<int>(*own) + 1 : 0;
    if (auto* rank = button->Rank.Get()) rank->text = std::to_string(place) + GetOrdinalSuffix(place);
    if (auto* progress = button->Progress.Get()) progress->text = std::to_string(it->second.Score);
}

// ---- The window ------------------------------------------------------------------------------------------

void EndgameEvent::ShowEventView() { ShowEventView(false); }

void EndgameEvent::ShowEventView(bool refreshDataOnly) {
    // Without an instance the empty id makes the overload below return without a window.
    ShowEventView(Definition(), ActiveEventInstance().value_or(""), refreshDataOnly, false);
}

EndgameEventViewData EndgameEvent::BuildViewData(const Data::EndgameEventData& definition,
                                                 const std::string& instanceId, bool isEventEnded) const {
    EndgameEventViewData d;
    auto& e = d.Event;
    e.EventId = instanceId;
    e.IsEventEnded = isEventEnded;
    e.Banner = definition.Banner;
    e.CurrencySprite = definition.CurrencySprite;
    e.CurrencySpriteName = definition.CurrencySpriteName;
    e.GroupRegistrationScore = definition.GroupRegistrationScore;
    const auto& entries = state_->Data().ActiveEvents;
    if (auto it = entries.find(instanceId); it != entries.end()) {
        e.PersonalScore = it->second.Score;
        e.PersonalRewardsCollected = it->second.NextPersonalRewardIndex;
    }
    e.SharedRewardTrack = definition.LeaderboardRewards;
    // Taken from the current instance, whichever id is passed, so an ended event must be shown
    // before ClearInstance.
    d.EventEndDate = activeEventEndDate_;
    d.LeaderboardItems =
        LeaderboardRows::Items(scores_, OwnUserId(), definition.LeaderboardSprites, services_->users.get());
    return d;
}

void EndgameEvent::ShowEventView(const Data::EndgameEventData& definition, const std::string& instanceId,
                                 bool refreshDataOnly, bool isEventEnded) {
    if (instanceId.empty()) return;
    const auto& entries = state_->Data().ActiveEvents;
    auto it = entries.find(instanceId);
    if (it == entries.end()) return;
    auto data = BuildViewData(definition, instanceId, isEventEnded);
    // Refreshing an open window's data isn't a new screen view, so only real openings are
    // reported.
    if (!refreshDataOnly && services_->analytics) {
        const auto own = OwnPosition();
        Framework::Core::EventParameters p{{"Reason", Reason},
                                           {"Type", "Event"},
                                           {"Level", std::to_string(own ? *own + 1 : 0)},
                                           {"Balance", std::to_string(it->second.Score)},
                                           {"EventId", definition.CachedName},
                                           {"EventInstanceId", instanceId},
                                           {"GroupId", it->second.GroupId.value_or("")}};
        services_->analytics->Invoke(Core::ToString(Core::PebblefenEvents::ScreenView), p);
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<EndgameEventView>();
    show.Data = std::move(data);
    show.RefreshDataOnly = refreshDataOnly;
    show.OverlayClickClosesView = false;
    show.Priority = isEventEnded ? -100 : 0;
    services_->signals->Fire(show);
}

// ---- The end of the story -------------------------------------------------------------------------------

void EndgameEvent::CheckTaskCompleted(const std::string& taskId) {
    if (!taskId.empty()) {
        const auto& tasks = services_->tasks->Data();
        auto count = tasks.TaskCompletionCount.find(taskId);
        // The story's last task, completed for the first time (a repeatable one repeats later).
        const bool firstCompletion = count == tasks.TaskCompletionCount.end() || count->second <= 1;
        // A task outside the story has no area and never triggers the notice, even when the story
        // is already done.
        if (auto area = Data::StoryProgress::AreaOf(*story_, taskId);
            area && firstCompletion && Data::StoryProgress::IsStoryDone(*story_, tasks))
            services_->scheduler->Start(ShowContentEnd(*area), Async::Lifetime(alive_), "EndgameEvent.ContentEnd");
    }
    // Any completed task may be the one that meets the start condition; Init returns at once if
    // the event has started already.
    Init();
}

Async::Task<void> EndgameEvent::ShowContentEnd(std::string area) {
    // The notice follows the area's completion, recorded once its celebration has run.
    auto tasks = services_->tasks;
    // Captures the shared task record and a copy of the area, not this, because the wait tests it
    // again until it holds.
    auto recorded = [tasks, area] {
        const auto& areas = tasks->Data().CompletedAreas;
        return area.empty() || std::find(areas.begin(), areas.end(), area) != areas.end();
    };
    co_await services_->scheduler->WaitUntil(recorded);
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<Rewards::ContentEndView>();
    show.Data = Rewards::ContentEndView::ContentEndData{};
    show.Priority = -1;
    services_->signals->Fire(show);
    if (services_->analytics) {
        Framework::Core::EventParameters p{{"Type", "Message"}, {"Reason", "EndOfContent"}};
        services_->analytics->Invoke(Core::ToString(Core::PebblefenEvents::ScreenView), p);
    }
}

}  // namespace Pebblefen::Community
