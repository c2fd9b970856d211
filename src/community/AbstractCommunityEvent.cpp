/*
 * Runs one kind of timed group event: it follows the schedule, keeps the player's score, pays
 * personal tiers, reads the group's leaderboard and shows the button on the strip. Start, minute
 * tick, return to the foreground and end timer all lead into a chain of refreshes, and the refresh
 * pass compares the scheduled instance with the stored one. A change of instance is announced by a
 * signal that this same object receives and turns into showing or hiding the button. A score
 * change is saved first and uploaded afterwards; the upload's reply names the group, whose
 * documents then feed the score list. Coroutines hold a weak reference to a lifetime token and
 * test it after a wait, before they touch members again.
 */
#include "community/AbstractCommunityEvent.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "accounts/ServerFunctions.h"
#include "board/MergeArea.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityEventVfx.h"
#include "community/IRankedRewards.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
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
#include "platform/base/TypeName.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/ScreenPoints.h"
#include "tasks/TaskMarker.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"

namespace Pebblefen::Community {

namespace {
// An absent id and an empty one both mean that no instance is active.
bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

// The score reply, found by the reply's reader through the record's namespace.
void from_json(const nlohmann::json& j, AbstractCommunityEvent::UpdateEventScore& reply);
// A reply that is no object, or whose group is missing or not a string, leaves the field as it was
// instead of throwing; SendEventScore then checks the group before using it.
void from_json(const nlohmann::json& j, AbstractCommunityEvent::UpdateEventScore& reply) {
    if (j.is_object())
        if (auto it = j.find("group"); it != j.end() && it->is_string()) reply.group = it->get<std::string>();
}

AbstractCommunityEvent::AbstractCommunityEvent(std::shared_ptr<CommunityEventServices> services)
    : services_(std::move(services)) {
    // Checked once here, so the methods dereference services_ freely. Members such as timers,
    // analytics or views may still be null and are tested where they are used.
    if (!services_) throw std::invalid_argument("A group event needs its services");
}

AbstractCommunityEvent::~AbstractCommunityEvent() { Dispose(); }

// ---- Start and end -------------------------------------------------------------------------------

void AbstractCommunityEvent::Initialize() {
    auto& bus = *services_->signals;
    std::weak_ptr<void> owner(alive_);
    // A completed task may unlock the event, and it is also the retry after a failed start; Init
    // ignores the signal once it has succeeded or while an attempt runs.
    taskCompleted_ = bus.Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { Init(); }, owner);
    showInventory_ = bus.Subscribe<Board::MergeArea::ShowInventorySignal>([this] { RefreshEventScores(); }, owner);
    // UpdateGroupScores fires this signal, so new leaderboard rows reach RefreshEventScores
    // through the bus and not by a direct call.
    leaderboardUpdated_ =
        bus.Subscribe<CommunityEventSignals::LeaderboardUpdated>([this] { RefreshEventScores(); }, owner);
    Init();
}

void AbstractCommunityEvent::Dispose() {
    // Makes a second call harmless, such as the destructor's after an explicit Dispose.
    if (!isInited_) return;
    isInited_ = false;
    taskCompleted_ = {};
    showInventory_ = {};
    leaderboardUpdated_ = {};
    activityChanged_ = {};
    UnsubscribeEventSpecificSignals();
    if (services_->timers) {
        // Zero stands for "not registered" in these listener ids, which is why they are tested
        // before removal and set back to zero below.
        if (secondListener_) services_->timers->RemoveOnOneSecond(secondListener_);
        if (minuteListener_) services_->timers->RemoveOnOneMinute(minuteListener_);
    }
    if (services_->lifecycle && pauseListener_) services_->lifecycle->RemoveOnApplicationPaused(pauseListener_);
    secondListener_ = minuteListener_ = pauseListener_ = 0;
    ClearFeedListener();
    // The pending delay lives under this token, so dropping it ends the wait for the event's end.
    endTimer_.reset();
}

void AbstractCommunityEvent::Init() {
    if (isInited_ || isInitInProgress_) return;
    if (!IsEventUnlocked()) {
        Engine::Log::Info(Engine::ShortTypeName(typeid(*this)) + " not ready yet");
        return;
    }
    // Set before the coroutine starts, so a signal that arrives during the attempt can't begin a
    // second one. RefreshActiveEventPass also reads it, to run the full activation during start.
    isInitInProgress_ = true;
    services_->scheduler->Start(InitAttempt(), Async::Lifetime(alive_), "CommunityEvent.Init");
}

// Makes the first refresh and turns on the recurring listeners if it succeeds. On failure both
// flags end up false, so Init can be entered again.
Async::Task<void> AbstractCommunityEvent::InitAttempt() {
    std::weak_ptr<int> alive = alive_;
    // Subscribed before the refresh because the pass fires this signal itself; subscribing later
    // would miss it and leave the button unshown.
    activityChanged_ = services_->signals->Subscribe<CommunityEventSignals::EventActivityChangedSignal>(
        [this](const CommunityEventSignals::EventActivityChangedSignal& s) { OnActivitySignalReceived(s); },
        std::weak_ptr<void>(alive_));
    try {
        refreshChain_ =
            services_->scheduler->Start(RefreshAfter(refreshChain_), Async::Lifetime(alive_), "CommunityEvent.Refresh");
        co_await refreshChain_;
    } catch (const std::exception& e) {
        // The object may be gone after the wait, so the token is tested before any member is
        // written.
        if (alive.expired()) co_return;
        // The next completed task tries again.
        activityChanged_ = {};
        isInitInProgress_ = false;
        Engine::Log::Exception(e);
        co_return;
    }
    if (alive.expired()) co_return;
    isInitInProgress_ = false;
    SubscribeEventSpecificSignals();
    isInited_ = true;
    if (services_->timers) minuteListener_ = services_->timers->AddOnOneMinute([this] { OnOneMinute(); });
    if (services_->lifecycle)
        pauseListener_ =
            services_->lifecycle->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
}

// ---- The refresh chain ----------------------------------------------------------------------------

void AbstractCommunityEvent::StartRefresh() {
    // The old handle goes into the new task before the member is overwritten. With A running, a
    // minute tick starts B waiting on A, and a resume then starts C waiting on B.
    refreshChain_ =
        services_->scheduler->Start(RefreshAfter(refreshChain_), Async::Lifetime(alive_), "CommunityEvent.Refresh");
}

void AbstractCommunityEvent::OnOneMinute() { StartRefresh(); }

void AbstractCommunityEvent::OnApplicationPaused(bool paused) {
    // Pausing needs nothing; on return the schedule may have moved on while the minute ticks were
    // not running.
    if (paused) return;
    Engine::Log::Info("Refreshing active event");
    StartRefresh();
}

// Keeps refreshes in order: waits for the previous one up to RefreshWaitLimit, then runs its own
// pass whatever became of the other. A failure there is logged and does not stop this one.
Async::Task<void> AbstractCommunityEvent::RefreshAfter(Async::Handle<void> previous) {
    std::weak_ptr<int> alive = alive_;
    if (previous.IsValid() && !previous.IsDone()) {
        bool inTime = false;
        try {
            inTime = co_await services_->scheduler->WithTimeout(previous, RefreshWaitLimit);
        } catch (const std::exception& e) {
            // A failed predecessor has finished too, so the "still running" warning below must not
            // appear.
            inTime = true;
            Engine::Log::Exception(e);
        }
        if (alive.expired()) co_return;
        if (!inTime)
            Engine::Log::Warning(Engine::ShortTypeName(typeid(*this)) +
                                 ": previous event refresh still running, refreshing anyway");
    } else if (previous.IsFaulted()) {
        try {
            // Awaiting a handle that has already failed rethrows its exception, which brings it
            // into the log.
            co_await previous;
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
    }
    co_await RefreshActiveEventPass();
}

// Has three outcomes: nothing scheduled ends the stored instance, a new or not yet activated
// record is activated, and a known one just gets its end date updated. The last two may also arm
// the end timer.
Async::Task<void> AbstractCommunityEvent::RefreshActiveEventPass() {
    std::weak_ptr<int> alive = alive_;
    auto records = co_await GetScheduledActiveEvents();
    if (alive.expired()) co_return;
    auto active = GetActiveEventInstance();
    if (records.empty()) {
        if (!HasText(active)) co_return;
        EnsureEndedEventEndDate();
        // Runs while the ended instance is still the stored one; the id is cleared afterwards, so
        // end-of-event work can read it.
        co_await ProcessEndOfEventInternal();
        if (alive.expired()) co_return;
        SetActiveEventInstance(std::nullopt);
        activatedInstance_.reset();
        activeEventEndDate_ = Engine::UtcTime::min();
        scores_.clear();
        ClearFeedListener();
        // Fired after the id, end date and scores are cleared, so receivers that ask this object
        // find no active event.
        services_->signals->Fire(CommunityEventSignals::EventActivityChangedSignal{false, SenderType()});
        ForceSaveState();
        co_return;
    }
    // If several records are scheduled, the first one counts.
    const Events::ActiveEventRecord record = records.front();
    // A matching id does not prove activation in this run: after a restart the stored id can equal
    // record.Id while activatedInstance_ is empty. That case is activated again, but reported as
    // EventActive and not EventStart.
    const bool same = active && *active == record.Id;
    // The same instance, already activated in this run: only its end date can move.
    if (!(same && !isInitInProgress_ && activatedInstance_ == record.Id)) {
        // One instance can follow another with no gap, so the old one is ended here before its id
        // is replaced.
        if (HasText(active) && !same) {
            EnsureEndedEventEndDate();
            co_await ProcessEndOfEventInternal();
            if (alive.expired()) co_return;
        }
        SendAnalytics(Core::ToString(same ? Core::PebblefenEvents::EventActive : Core::PebblefenEvents::EventStart),
                      record.Id);
        // Stays empty until the upload below has returned. If that throws, the next pass finds the
        // id stored but not activated and goes through the activation again.
        activatedInstance_.reset();
        SetActiveEventInstance(record.Id);
        activeEventEndDate_ = record.EndDate;
        scores_.clear();
        // CacheGroupScores returns at once while a listener is active, so the old instance's feed
        // has to go before SendEventScore, or the new group would never be read.
        ClearFeedListener();
        EnsureEventEntry(record.Id);
        ForceSaveState();
        co_await SendEventScore(record.Id, GetEventScore(record.Id));
        if (alive.expired()) co_return;
        activatedInstance_ = record.Id;
        services_->signals->Fire(CommunityEventSignals::EventActivityChangedSignal{true, SenderType()});
        ForceSaveState();
    } else {
        activeEventEndDate_ = record.EndDate;
    }

    const double remaining = std::chrono::duration<double>(activeEventEndDate_ - services_->time->Now()).count();
    // The minute tick is too coarse for the last minute: with 45 seconds left, a timer refreshes
    // at the end. With 60 or more a later tick comes back here, and with zero or less no timer is
    // set.
    if (remaining > 0.0 && remaining < 60.0) SetEndTimer(remaining);
}

void AbstractCommunityEvent::SetEndTimer(double seconds) {
    // Replacing the token expires the previous one, so at most one end timer is pending however
    // often the pass runs.
    endTimer_ = std::make_shared<int>(0);
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame, while captures would die with the lambda object.
    auto fire = [](AbstractCommunityEvent* self, double wait) -> Async::Task<void> {
        co_await self->services_->scheduler->Delay(wait);
        // The refresh runs under alive_ and not endTimer_, so a pass that sets a new timer does
        // not cancel itself.
        self->StartRefresh();
    };
    services_->scheduler->Start(fire(this, seconds), Async::Lifetime(endTimer_), "CommunityEvent.EndTimer");
}

void AbstractCommunityEvent::EnsureEndedEventEndDate() {
    // The minimum time marks an end date that isn't known, for example when the stored instance
    // had already left the schedule at start. The present moment then serves as its end.
    if (activeEventEndDate_ == Engine::UtcTime::min()) activeEventEndDate_ = services_->time->Now();
}

void AbstractCommunityEvent::ClearFeedListener() { feedListener_.Remove(); }

// ---- Analytics -------------------------------------------------------------------------------------

void AbstractCommunityEvent::SendAnalytics(const char* event, const std::string& instanceId) {
    if (!services_->analytics) return;
    Framework::Core::EventParameters parameters{{"EventId", Events::EventSchedule::GetEventPrefix(instanceId)},
                                                {"EventInstanceId", instanceId}};
    services_->analytics->Invoke(event, parameters);
}

void AbstractCommunityEvent::SendEndAnalytics() {
    // Reads the stored id, so it has to be called before that id is cleared.
    if (auto id = GetActiveEventInstance(); HasText(id))
        SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), *id);
}

// ---- Score -----------------------------------------------------------------------------------------

bool AbstractCommunityEvent::IsActive() const { return isInited_ && HasText(GetActiveEventInstance()); }
int AbstractCommunityEvent::CurrencyIncrementAmount() const { return EventData().CurrencyIncrementAmount; }
float AbstractCommunityEvent::CurrencySpawnChance() const { return EventData().CurrencySpawnChance; }
std::string AbstractCommunityEvent::CurrencySprite() const { return EventData().CurrencySprite; }
Data::RgbaColor AbstractCommunityEvent::GlowColor() const { return EventData().GlowColor; }

// Requires an active instance and throws without one, whereas IncrementEventScore answers the same
// case with an empty optional.
int AbstractCommunityEvent::GetActiveEventScore() const {
    auto id = GetActiveEventInstance();
    if (!HasText(id)) throw std::logic_error("No group event instance is active");
    return GetEventScore(*id);
}

Data::CommunityRewardItem AbstractCommunityEvent::GetPersonalRewardItem(int index) const {
    const auto& track = EventData().PersonalRewardTrack;
    if (index < 0 || static_cast<std::size_t>(index) >= track.size())
        throw std::out_of_range("No personal tier " + std::to_string(index));
    return track[static_cast<std::size_t>(index)];
}

// Returns nullopt when no instance is active, otherwise the indexes of the tiers reached by this
// change. That list is also empty when automatic granting is off, even if the score passed a tier.
std::optional<std::vector<int>> AbstractCommunityEvent::IncrementEventScore(int value) {
    auto id = GetActiveEventInstance();
    if (!HasText(id)) return std::nullopt;
    // Added in a wider type and then clamped, so the sum can't overflow: 2,147,483,000 plus 1,000
    // is stored as 2,147,483,647, and 5 plus -8 as 0.
    const long long sum = static_cast<long long>(GetEventScore(*id)) + value;
    const int score = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    std::vector<int> reached;
    {
        // The score, the personal index and the tiers' claims are written as one.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        SetEventScore(*id, score);
        // Comes after SetEventScore but inside the same commit, so a saved index or claim never
        // lacks the score that earned it.
        if (ShouldAutoGrantPersonalRewards()) reached = UpdatePersonalRewardTarget(*id, score);
        ForceSaveState();
    }
    auto upload = [](AbstractCommunityEvent* self, std::string eventId, int total) -> Async::Task<void> {
        try {
            co_await self->SendEventScore(std::move(eventId), total);
        } catch (const std::exception& e) {
            // The next upload carries the total again.
            Engine::Log::Warning(std::string("[CommunityEvent] The score upload failed: ") + e.what());
        }
    };
    // The caller does not wait for the server. The id and total are copied into the task, so a
    // later change of score or instance does not alter this upload.
    services_->scheduler->Start(upload(this, *id, score), Async::Lifetime(alive_), "CommunityEvent.Upload");
    return reached;
}

// Walks up the track from the next unreached tier and opens a ledger claim for each one the total
// covers. With targets 10, 25 and 60, next index 0 and score 30, it returns {0, 1} and stops at 25
// < 60 in index terms, with tier 2 next.
std::vector<int> AbstractCommunityEvent::UpdatePersonalRewardTarget(const std::string& id, int score) {
    std::vector<int> reached;
    const auto& track = EventData().PersonalRewardTrack;
    while (true) {
        const int next = GetNextPersonalRewardIndex(id);
        if (next < 0 || static_cast<std::size_t>(next) >= track.size()) break;
        const auto& tier = track[static_cast<std::size_t>(next)];
        if (score < tier.TargetValue) break;
        Rewards::RewardSet set;
        set.Rewards = {tier.Reward};
        set.Reason = EventRewardLabel();
        set.TransactionId = "None";
        set.EventId = Events::EventSchedule::GetEventPrefix(id);
        set.EventInstanceId = id;
        // Opening the claim pays nothing yet. If the ledger refuses it, the index still moves on,
        // so a tier paid earlier does not block those above it.
        if (!services_->ledger->OpenClaim(set, {Rewards::RewardClaimKeys::PersonalTier(id, next)}))
            Engine::Log::Warning("[CommunityEvent] Personal tier " + std::to_string(next) + " of " + id +
                                 " was paid before");
        reached.push_back(next);
        // The loop relies on this changing what GetNextPersonalRewardIndex returns; otherwise the
        // same tier would come round again.
        IncrementNextPersonalRewardIndex(id);
    }
    return reached;
}

// Pays a tier whose claim UpdatePersonalRewardTarget opened, finding it by the same key. Without
// an active instance or a pending claim it does nothing, so repeated calls do not pay again once
// the claim is delivered.
void AbstractCommunityEvent::GrantPersonalReward(int index, const Data::RewardData& reward, Engine::Vec2 fromPosition,
                                                 Engine::Vec2 targetPosition) {
    auto id = GetActiveEventInstance();
    if (!HasText(id)) return;
    const auto key = Rewards::RewardClaimKeys::PersonalTier(*id, index);
    auto row = key ? services_->ledger->FindClaimRow(*key) : std::nullopt;
    if (!row || !services_->ledger->IsPending(*row)) return;  // landed before (or by the replay)
    const std::string label = EventRewardLabel();
    const std::string eventId = Events::EventSchedule::GetEventPrefix(*id);
    const std::string instance = *id;
    // The landing step holds copies and shared services instead of this, so a reward in flight can
    // still be paid after the event object is gone.
    std::shared_ptr<CommunityEventServices> services = services_;
    const std::string rowId = *row;
    auto land = [services, rowId, reward, label, eventId, instance] {
        // Tested again because time passes during the flight, and the replay may have landed the
        // claim meanwhile.
        if (!services->ledger->IsPending(rowId)) return;
        services->landing->Land(rowId, 0, [&] {
            services->signals->Fire(
                Rewards::RewardSignalHandler::GrantRewardSignal{reward, label, "None", eventId, instance});
        });
        // Marked after the grant, so the claim remains pending until Land has returned.
        services->ledger->MarkDelivered(rowId);
    };
    // The reward flies from the button over the board to its place and is paid when it arrives;
    // the claim stays open meanwhile, so a crash on the way leaves it to the ledger's replay.
    Engine::GameObject* item =
        services_->particles ? services_->particles->Spawn(reward, {}, fromPosition, 1) : nullptr;
    if (item) {
        std::shared_ptr<Rewards::ITileParticles> particles = services_->particles.Shared();
        Engine::Ref<Engine::GameObject> flying = item->SelfRef();
        CommunityEventVfx::PresentRewardSignal present;
        present.Reward = reward;
        present.Item = flying;
        present.PresentationPosition = targetPosition;
        // Shared so that a receiver's write to its copy of the signal is visible here. It is read
        // straight after Fire, so a receiver must set it during the call.
        present.Taken = std::make_shared<bool>(false);
        present.OnComplete = [land, particles, flying] {
            land();
            if (auto* arrived = flying.Get()) particles->Despawn(*arrived);
        };
        services_->signals->Fire(present);
        if (*present.Taken) return;
        // Nobody took the presentation, so the item is removed and the reward is paid at once
        // below.
        particles->Despawn(*item);
    }
    land();
}

AbstractCommunityEvent::PersonalTrackFigures AbstractCommunityEvent::FiguresOf(
    const std::vector<Data::CommunityRewardItem>& track, int score, int next) {
    PersonalTrackFigures f;
    f.Next = next;
    f.Score = score;
    const auto size = static_cast<int>(track.size());
    // Tier targets are totals, while the bar shows the stretch between two tiers. With targets 10,
    // 25 and 60, score 30 and next 2, Base is 25, Current 5 and Target 35. Before the first tier
    // Base is 0; past the end InTrack keeps its default.
    f.Base = next >= 1 && next - 1 < size ? track[static_cast<std::size_t>(next - 1)].TargetValue : 0;
    if (next >= 0 && next < size) {
        const int target = track[static_cast<std::size_t>(next)].TargetValue;
        f.InTrack = true;
        f.Current = score - f.Base;
        f.Target = target - f.Base;
        f.Claimable = score >= target;
    }
    // Counted from the score alone, not from next: with the figures above it is 2, whether or not
    // those tiers were claimed.
    for (const auto& tier : track) f.Earned += tier.TargetValue <= score ? 1 : 0;
    return f;
}

// Returns the button so a caller can add to it, or null when there is no entry or button. The
// figures must come from the event's own track, since Next indexes that track here without a
// further check.
Ui::EventButton* AbstractCommunityEvent::ShowPersonalProgress(const PersonalTrackFigures& figures) {
    auto id = GetActiveEventInstance();
    if (!id || !HasEventEntry(*id)) return nullptr;
    auto* button = Button();
    if (!button) return nullptr;
    if (figures.InTrack)
        button->SetProgress(figures.Current, figures.Target,
                            &EventData().PersonalRewardTrack[static_cast<std::size_t>(figures.Next)].Reward);
    else
        button->MarkProgressDone();
    return button;
}

// ---- Upload and leaderboard --------------------------------------------------------------------------

Async::Task<void> AbstractCommunityEvent::SendEventScore(std::string eventId, int score) {
    // Below the registration score nothing is sent, so the player gets no group from this call and
    // no leaderboard is opened.
    if (score < EventData().GroupRegistrationScore) co_return;
    std::weak_ptr<int> alive = alive_;
    const Data::SocialUser user = services_->users->User();
    const std::string name = user.Username.value_or("Player");
    Engine::Log::Info("Sending event score " + std::to_string(score) + " for event " + eventId + " by " + name);
    nlohmann::json payload = nlohmann::json::object();
    payload["EventId"] = eventId;
    payload["Score"] = score;
    payload["Username"] = name;
    payload["AvatarId"] = user.AvatarId;
    payload["AvatarBackgroundId"] = user.AvatarBackgroundId;
    payload["Avatar"] = user.Avatar ? nlohmann::json(user.Avatar->ToDocumentMap()) : nlohmann::json(nullptr);
    // A failed call throws to the caller: IncrementEventScore's upload logs it, while an
    // activation pass breaks off and is retried.
    const auto reply = co_await services_->server->Call<UpdateEventScore>(UpdateEventScoreFunction, payload);
    if (alive.expired()) co_return;
    // The group names a document path: a reply that is not one segment is not followed.
    if (!IsSinglePathSegment(reply.group)) {
        Engine::Log::Warning("[CommunityEvent] The score reply named no valid group for " + eventId);
        co_return;
    }
    if (GetGroupId(eventId) != reply.group) {
        SetGroupId(eventId, reply.group);
        ForceSaveState();
    }
    if (auto kind = RankedRewardKind(); kind && services_->ranked) {
        // The reply can arrive after the instance has changed. activeEventEndDate_ then belongs to
        // another event, so the minimum time is passed as "end unknown".
        const bool running = GetActiveEventInstance() == eventId;
        const auto end = running ? std::chrono::time_point_cast<std::chrono::milliseconds>(activeEventEndDate_)
                                 : Framework::Data::SaveTime::min();
        services_->ranked->RecordParticipation(*kind, eventId, reply.group, score, end);
    }
    co_await CacheGroupScores();
}

// Fills the score list once and then keeps it current through a listener, of which there is at
// most one. It does nothing while the instance or group is missing or unfit for a path.
Async::Task<void> AbstractCommunityEvent::CacheGroupScores() {
    if (feedListener_.Active()) co_return;
    auto id = GetActiveEventInstance();
    if (!HasText(id)) co_return;
    auto group = GetGroupId(*id);
    if (!HasText(group) || !IsSinglePathSegment(*group) || !IsSinglePathSegment(*id)) co_return;
    std::weak_ptr<int> alive = alive_;
    auto users = services_->documents->Collection(GroupUsersPath(*id, *group));
    const auto first = co_await users.GetSnapshotAsync();
    // Checked again after the wait: two uploads close together can both pass the first test, and
    // the second must not replace the first one's listener. The next line drops a snapshot of an
    // instance that has since changed.
    if (alive.expired() || feedListener_.Active()) co_return;
    if (GetActiveEventInstance() != id) co_return;
    UpdateGroupScores(first.Documents);
    std::weak_ptr<int> owner = alive_;
    feedListener_ = users.Listen(
        [this, owner](const Backend::QuerySnapshot& s) {
            if (!owner.expired()) UpdateGroupScores(s.Documents);
        },
        [](const Backend::DocumentException& e) {
            Engine::Log::Warning(std::string("[CommunityEvent] The leaderboard read failed: ") + e.what());
        });
}

void AbstractCommunityEvent::UpdateGroupScores(const std::vector<Backend::DocumentSnapshot>& documents) {
    std::vector<CommunityEventRecord> rows;
    rows.reserve(documents.size());
    for (const auto& doc : documents) rows.push_back(CommunityEventRecord::FromSnapshot(doc));
    // Highest score first, and equal scores keep the order of the documents: 40, 70, 40 becomes 70
    // followed by the two 40s as they came.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommunityEventRecord& a, const CommunityEventRecord& b) { return a.Score > b.Score; });
    scores_ = std::move(rows);
    services_->signals->Fire(CommunityEventSignals::LeaderboardUpdated{});
}

std::string AbstractCommunityEvent::OwnUserId() const {
    if (!services_->auth) return {};
    auto user = services_->auth->CurrentUser();
    return user ? user->UserId : std::string();
}

// The position counts from zero, so the leader gets 0. Without a signed-in user the id is empty
// and there is no position, which keeps rows with an empty id from matching.
std::optional<std::size_t> AbstractCommunityEvent::OwnPosition() const {
    const std::string own = OwnUserId();
    if (own.empty()) return std::nullopt;
    for (std::size_t i = 0; i < scores_.size(); ++i)
        if (scores_[i].UserId == own) return i;
    return std::nullopt;
}

// ---- The strip button ----------------------------------------------------------------------------

void AbstractCommunityEvent::OnActivitySignalReceived(const CommunityEventSignals::EventActivityChangedSignal& s) {
    // The signal carries its sender's type because other event kinds can use the same bus; theirs
    // must not touch this button.
    if (s.SenderType != SenderType()) return;
    SetEventButtonVisibility(s.IsActive);
    if (!services_->timers) return;
    // The id test prevents a second listener when activity is announced twice in a row.
    if (s.IsActive && !secondListener_) {
        secondListener_ = services_->timers->AddOnOneSecond([this] { OnOneSecond(); });
    } else if (!s.IsActive && secondListener_) {
        services_->timers->RemoveOnOneSecond(secondListener_);
        secondListener_ = 0;
    }
}

void AbstractCommunityEvent::SetEventButtonVisibility(bool visible) {
    // A kind without its window keeps its button hidden: a tap must open something.
    if (visible && HasEventView()) {
        if (!slot_.Want()) return;
        // Tied to the slot's generation rather than alive_, so dropping the slot outdates the
        // build even while the event itself lives on.
        services_->scheduler->Start(EnableEventButton(), Async::Lifetime(slot_.Generation()), "CommunityEvent.Button");
    } else if (!visible) {
        DisableEventButton();
    }
}

Async::Task<void> AbstractCommunityEvent::EnableEventButton() {
    std::weak_ptr<int> generation = slot_.Generation();
    Orders::IEventButtonStrip* strip = services_->strip ? services_->strip->Get() : nullptr;
    if (!strip) co_return;
    const std::string key = EventViewType();
    Ui::EventButton* button = nullptr;
    try {
        button = co_await strip->InstantiateEventButton(EventData().EventButton, key, std::nullopt, -1);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[CommunityEvent] The event button was not made: ") + e.what());
        slot_.Drop(nullptr);  // the next activity signal asks again
        co_return;
    }
    // The button was dropped while being made, so the slot can't own it and it is destroyed by its
    // key. The strip is fetched anew, as the earlier pointer may not have outlasted the wait.
    if (generation.expired()) {
        if (auto* s = services_->strip ? services_->strip->Get() : nullptr) s->DestroyEventButton(key);
        co_return;
    }
    slot_.Adopt(
        *button, key, [this] { OnEventButtonClicked(); }, alive_);
    // Fills in the score and time now; otherwise the button would stand without them until the
    // next signal or tick.
    RefreshEventScores();
    OnOneSecond();
    if (services_->views) {
        try {
            // Preloading comes last, and its failure is just logged: the button is already in
            // place and stays usable.
            co_await services_->views->PreloadView(key, "");
            if (generation.expired()) co_return;
            co_await PreloadAdditionalViews();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[CommunityEvent] The event window did not preload: ") + e.what());
        }
    }
}

Async::Task<void> AbstractCommunityEvent::PreloadAdditionalViews() { co_return; }

void AbstractCommunityEvent::DisableEventButton() {
    if (!slot_.IsWanted()) return;
    slot_.Drop(services_->strip ? services_->strip->Get() : nullptr);
}

Ui::EventButton* AbstractCommunityEvent::Button() const { return slot_.Get(); }

// Falls back to a default vector when the button, its owner or a screen centre is missing, so
// callers need no check of their own.
Engine::Vec2 AbstractCommunityEvent::EventButtonWorldPosition() const {
    auto* button = Button();
    if (!button || !button->Owner()) return {};
    return Rewards::ScreenPoints::CenterOf(*button->Owner()).value_or(Engine::Vec2{});
}

void AbstractCommunityEvent::OnOneSecond() {
    auto* button = Button();
    if (!button) return;
    if (!IsActive()) {
        // With no active event there is no time to count down, so the text is hidden instead of
        // showing zero.
        if (auto* t = button->TimeRemaining.Get(); t && t->Owner()) t->Owner()->SetActive(false);
        return;
    }
    // Compared before subtracting: an end not known yet is the minimum time.
    const auto now = services_->time->Now();
    // Once the end has passed the button shows zero until a refresh ends the instance.
    button->SetTimeRemaining(now < activeEventEndDate_
                                 ? std::chrono::duration_cast<Framework::Core::TimeSpan>(activeEventEndDate_ - now)
                                 : Framework::Core::TimeSpan::zero());
}

}  // namespace Pebblefen::Community
