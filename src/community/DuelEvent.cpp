/*
 * Runs the player's side of a one-against-one race to a goal score, with the server choosing the
 * opponent and the finish times. Refresh follows the event schedule and joins or leaves an
 * instance. A duel starts with a zero-score upload under a raised attempt number, and
 * ApplyResponse writes the duel from the reply into the saved record. Merged points, opponent
 * snapshots and the one-second tick then lead to TryFinishDuel, which leaves a PendingResult for
 * the claim methods to pay and move past. Coroutines here share the record, so they copy what they
 * need before an await and check the alive_ token after it.
 */
#include "community/DuelEvent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "accounts/ServerFunctions.h"
#include "board/MergeArea.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityEventSignals.h"
#include "community/GhostAvatarFactory.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "social/Social.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Community {

namespace {

constexpr const char* kLog = "[DuelEvent] ";

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// One decimal place for the log: 61250 ms reads as "61.2" or "61.3", as the library rounds the
// tie.
std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 1000.0);
    return text;
}

std::int64_t ToMs(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A missing field gives no value instead of zero, so callers can tell "not finished" from a real
// time.
std::optional<std::int64_t> TimestampMs(const Backend::DocumentSnapshot& snapshot, std::string_view field) {
    if (auto t = snapshot.GetTimestamp(field))
        return std::chrono::duration_cast<std::chrono::milliseconds>(t->time_since_epoch()).count();
    return std::nullopt;
}

// The pointer looks into the opponent passed in, so it must be used while that object lives.
const char* SourceOf(const Data::DuelOpponent& o) { return o.source.empty() ? o.type.c_str() : o.source.c_str(); }

}  // namespace

// The reply, found by the reply's reader through the response's namespace. A duel that does
// not read as one fails the upload like any reply that does not parse.
void from_json(const nlohmann::json& j, DuelEvent::DuelScoreResponse& reply);
// Fields that are missing or of another type leave the reply's member as it was, so a reply may
// carry a duel without goals or a time. Goals that are not integers are skipped.
void from_json(const nlohmann::json& j, DuelEvent::DuelScoreResponse& reply) {
    if (!j.is_object()) return;
    if (auto it = j.find("group"); it != j.end() && it->is_string()) reply.group = it->get<std::string>();
    if (auto it = j.find("duel"); it != j.end() && it->is_object()) reply.duel = Data::DuelInfoFromJson(*it);
    if (auto it = j.find("updatedMs"); it != j.end() && it->is_number_integer())
        reply.updatedMs = it->get<std::int64_t>();
    if (auto it = j.find("goals"); it != j.end() && it->is_array())
        for (const auto& g : *it)
            if (g.is_number_integer()) reply.goals.push_back(g.get<int>());
}

DuelEvent::DuelEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                     std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social,
                     Di::Optional<Board::MergeArea> board, Di::Optional<Engine::Preferences> preferences)
    : services_(std::move(services)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      social_(std::move(social)),
      board_(std::move(board)),
      preferences_(std::move(preferences)) {
    // The other collaborators may be absent, and the methods that use them test for that. These
    // two are used without a test throughout, so construction fails without them.
    if (!services_ || !state_) throw std::invalid_argument("The duel needs its services and its record");
}

DuelEvent::~DuelEvent() { Dispose(); }

// ---- Start and end -------------------------------------------------------------------------------

void DuelEvent::Initialize() {
    // A second call would register the listeners twice and lose the first ids, which Dispose needs
    // to remove them.
    if (initialized_) return;
    initialized_ = true;
    std::weak_ptr<void> owner(alive_);
    if (services_->timers) {
        minuteListener_ = services_->timers->AddOnOneMinute([this] { Refresh(); });
        secondListener_ = services_->timers->AddOnOneSecond([this] { OnOneSecond(); });
    }
    if (services_->lifecycle)
        pauseListener_ =
            services_->lifecycle->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    currency_ = services_->signals->Subscribe<Rewards::CurrencyTracker::CurrencySignal>(
        [this](const Rewards::CurrencyTracker::CurrencySignal& s) {
            // The cap keeps the float within int range before the cast, and the fraction is
            // dropped: 3.9 points count as 3, and 0.5 becomes 0, which IncrementEventScore
            // ignores.
            if (s.Type == Data::CurrencyType::DuelPoints && s.Amount > 0)
                IncrementEventScore(static_cast<int>(std::trunc(std::min(s.Amount, 2.0e9f))));
        },
        owner);
    // Opened holds one handler, assigned here and emptied again in Dispose because it captures
    // this object.
    if (board_) board_->Opened = [this] { OnMergeAreaOpened(); };
    // A duel saved in an earlier session gets its opponent back before the first refresh, since
    // the live score and the ghost's avatar are kept in memory alone.
    if (State().Duel) AttachOpponent(*State().Duel);
    Refresh();
}

void DuelEvent::Dispose() {
    // The destructor calls this too, so a scene that already disposed the event passes through
    // here a second time without effect.
    if (!initialized_) return;
    initialized_ = false;
    if (services_->timers) {
        if (minuteListener_) services_->timers->RemoveOnOneMinute(minuteListener_);
        if (secondListener_) services_->timers->RemoveOnOneSecond(secondListener_);
    }
    if (services_->lifecycle && pauseListener_) services_->lifecycle->RemoveOnApplicationPaused(pauseListener_);
    minuteListener_ = secondListener_ = pauseListener_ = 0;
    currency_ = {};
    if (board_) board_->Opened = nullptr;
    DisposeOpponentListener();
    // The button goes with the strip: its taps are dropped here, the strip is not asked for
    // anything while the scene is taken down.
    if (slot_.IsWanted()) slot_.Drop(nullptr);
}

// ---- Queries ---------------------------------------------------------------------------------------

const Data::DuelEventState& DuelEvent::State() const { return state_->Data(); }
Data::DuelEventState& DuelEvent::Mutable() { return state_->Data(); }
void DuelEvent::ForceSave() { state_->ForceSave(); }

// Without loaded definitions a default set is built once and shared, so callers can keep the
// returned reference.
const Data::DuelEventData& DuelEvent::Data() const {
    if (!definitions_) {
        static const Data::DuelEventData fallback = Data::DuelEventData::CreateDefault();
        return fallback;
    }
    return definitions_->DuelEventData();
}

// Decided at compile time: the stored switch is honoured in development builds and ignored in the
// rest.
bool DuelEvent::HonoursForceEnabled() {
#ifdef PF_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

bool DuelEvent::ForceEnabled() const { return preferences_ && preferences_->GetInt(ForceEnabledKey) != 0; }

// The development switch is tested first and skips both other conditions. After that the social
// features must be on, if they are present, and the trigger task must be completed. An empty
// trigger setting keeps the duel locked.
bool DuelEvent::IsUnlocked() const {
    if (HonoursForceEnabled() && ForceEnabled()) return true;
    if (social_ && !social_->IsEnabled()) return false;
    const std::string trigger = services_->settings ? services_->settings->GetCachedValue<std::string>(TriggerSetting)
                                                    : std::string("Cafe-Zone01-04CafeLivingArea-001RepairFloor");
    return !trigger.empty() && services_->tasks->Data().CompletedTasksHash.count(trigger) != 0;
}

// Stays true while a decided duel waits for its claim, because the duel remains in the record
// until AdvancePastResult clears it.
bool DuelEvent::HasActiveDuel() const {
    const auto& s = State();
    return s.ActiveEventInstance && s.Duel && !s.Completed;
}

// An unclaimed result blocks the next duel, so a prize cannot be overwritten by starting again.
bool DuelEvent::IsReadyToStart() const {
    const auto& s = State();
    return IsUnlocked() && s.ActiveEventInstance && !s.Duel && !s.PendingResult && !s.Completed;
}

// The running duel's own goal comes first, so a changed goal list does not move the target in the
// middle of a duel.
int DuelEvent::Goal() const { return State().Duel ? State().Duel->goal : GoalForRound(State().Round); }

// Rounds count from 1 and are held within the list. With goals 10, 20, 30, round 2 gives 20, round
// 5 gives min(5, 3) - 1 = index 2, so 30, and round 0 gives 10. The list from the server's replies
// is preferred to the local definitions.
int DuelEvent::GoalForRound(int round) const {
    const auto& goals = State().Goals;
    if (goals.empty()) return Data().GoalForRound(round);
    const std::size_t index = round < 1 ? 0 : static_cast<std::size_t>(std::min<int>(round, goals.size()) - 1);
    return goals[index];
}

int DuelEvent::RoundCount() const {
    const auto& goals = State().Goals;
    return goals.empty() ? Data().RoundCount() : static_cast<int>(goals.size());
}

// The final false says that no fresh read has confirmed the opponent as unfinished. FinishDuel
// makes that read and can pass true, so its answer may differ from this one.
DuelOutcome DuelEvent::Outcome() const {
    const auto& s = State();
    if (!s.Duel) return DuelOutcome::Pending;
    return DuelRules::Resolve(s.Duel->duelStartMs, s.MyFinishMs, &s.Duel->opponent, s.OpponentFinishMs, ServerNowMs(),
                              false);
}

// A recorded result outranks any fresh calculation, so the place shown cannot change while the
// prize waits. In an undecided duel equal scores put the player first.
bool DuelEvent::IsPlayerFirst() const {
    if (State().PendingResult) return State().PendingResult->Won;
    switch (Outcome()) {
        case DuelOutcome::Won: return true;
        case DuelOutcome::Lost: return false;
        default: return State().Score >= DisplayedOpponentScore();
    }
}

// A real opponent's score is the last one OnOpponentSnapshot stored. A ghost has no document, so
// its score is worked out from the duel's start and the server's present time at each call.
int DuelEvent::DisplayedOpponentScore() const {
    const auto& duel = State().Duel;
    if (!duel) return 0;
    if (!duel->opponent.IsGhost()) return opponentScore_;
    return DuelRules::GhostScore(&duel->opponent, duel->goal, duel->duelStartMs, ServerNowMs());
}

// The name from the live score document is newer than the one that came with the duel, so it wins
// when there is one.
std::optional<std::string> DuelEvent::OpponentName() const {
    if (liveOpponentName_) return liveOpponentName_;
    if (State().Duel && !State().Duel->opponent.username.empty()) return State().Duel->opponent.username;
    return std::nullopt;
}

// A ghost's avatar is prepared in AttachOpponent and is empty until that has run for the duel.
std::optional<Data::AvatarState> DuelEvent::OpponentAvatar() const {
    const auto& duel = State().Duel;
    if (!duel) return std::nullopt;
    if (duel->opponent.IsGhost()) return ghostAvatar_;
    if (liveOpponentAvatar_) return liveOpponentAvatar_;
    return duel->opponent.avatar;
}

std::optional<std::string> DuelEvent::MyUsername() const {
    const Data::SocialUser user = services_->users->User();
    if (HasText(user.Username)) return user.Username;
    return lastAuthorName_;
}

std::optional<Data::AvatarState> DuelEvent::MyAvatar() const { return services_->users->User().Avatar; }

std::optional<std::string> DuelEvent::MyUserId() const {
    if (!services_->auth) return std::nullopt;
    auto user = services_->auth->CurrentUser();
    if (!user || user->UserId.empty()) return std::nullopt;
    return user->UserId;
}

std::int64_t DuelEvent::DeviceNowMs() const { return ToMs(services_->time->Now()); }
// Duel start and finish times come from the server, so they are compared with device time shifted
// by the offset that ApplyResponse measures.
std::int64_t DuelEvent::ServerNowMs() const { return DeviceNowMs() + clockOffsetMs_; }

bool DuelEvent::RematchesStaleLoss() const {
    return services_->settings && services_->settings->GetCachedValue<bool>(RematchSetting);
}
bool DuelEvent::AutoStartsNextRound() const {
    return services_->settings && services_->settings->GetCachedValue<bool>(AutoStartSetting);
}

// A loss the player took no part in: the opponent won while the score was still 0 and no result
// had been recorded. RefreshPass may replace such a duel instead of having the player claim it.
bool DuelEvent::IsStaleLoss() const {
    const auto& s = State();
    return HasActiveDuel() && s.Score == 0 && !s.MyFinishMs && !s.PendingResult && Outcome() == DuelOutcome::Lost;
}

// A currency without an icon of its own borrows the sprite from the competitive event's data.
std::string DuelEvent::CurrencySprite() const {
    if (!definitions_) return {};
    if (const auto* c = definitions_->CurrencyData().Find(Data::CurrencyType::DuelPoints); c && !c->Icon.empty())
        return c->Icon;
    return definitions_->PvpCommunityEventData().CurrencySprite;
}

std::vector<int> DuelEvent::PersonalRewardTokens() const {
    std::vector<int> tokens;
    for (const auto& chest : PersonalRewards()) tokens.push_back(chest.Tokens);
    return tokens;
}

// Chests are claimed in order, so the number already claimed is also the index of the next. With 2
// claimed and the third chest at 6 tokens, 5 tokens give -1 and 6 give index 2.
int DuelEvent::NextClaimablePersonalReward() const {
    const int next = State().PersonalRewardsClaimed;
    const auto& chests = PersonalRewards();
    if (next < 0 || next >= static_cast<int>(chests.size())) return -1;
    return State().Tokens >= chests[static_cast<std::size_t>(next)].Tokens ? next : -1;
}

// A record without the counter is answered from its history. RecordResult then stores the counter,
// because the history is cut to a maximum length and would lose old wins.
int DuelEvent::TotalWins() const {
    if (State().Wins) return *State().Wins;
    return static_cast<int>(
        std::count_if(State().History.begin(), State().History.end(), [](const Data::DuelResult& r) { return r.Won; }));
}

// The attempt number identifies a duel. Code that waited on a read or holds an older duel uses
// this to see whether its answer still applies.
bool DuelEvent::IsCurrentDuel(const Data::DuelInfo& duel) const {
    return State().Duel && State().Duel->attempt == duel.attempt;
}

// A path may parse and still name a collection, so both are tested before the path is handed to
// the database.
bool DuelEvent::IsValidScoreDocPath(const std::string& path) {
    const auto parsed = Backend::DocumentPath::Parse(path);
    return parsed && parsed->IsDocument();
}

// The explicit finish time is preferred. Without it, a score at the goal takes the time of its
// last update: with goal 50, a score of 50 gives "Updated" and 49 gives nothing.
std::optional<std::int64_t> DuelEvent::ReadFinishMs(const Backend::DocumentSnapshot& snapshot, int goal) {
    if (auto finished = TimestampMs(snapshot, "FinishedAt")) return finished;
    const auto score = snapshot.GetInteger("Score");
    if (score && *score >= goal) return TimestampMs(snapshot, "Updated");
    return std::nullopt;
}

// ---- Changed -----------------------------------------------------------------------------------------

std::uint64_t DuelEvent::AddOnChanged(std::function<void()> handler) {
    // The id is the handle for removal, since function objects cannot be compared with each other.
    const auto id = nextHandler_++;
    changedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void DuelEvent::RemoveOnChanged(std::uint64_t id) {
    std::erase_if(changedHandlers_, [id](const auto& h) { return h.first == id; });
}

void DuelEvent::RaiseChanged() {
    // The button is brought up to date before the handlers run. Because they run from a copy of
    // the list, a handler removed during the round still gets this one call.
    RefreshButton();
    const auto handlers = changedHandlers_;  // a handler may remove itself
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

// ---- Following the schedule --------------------------------------------------------------------------

Async::Task<std::vector<Events::ActiveEventRecord>> DuelEvent::ScheduledInstances() {
    // Without a schedule the list is empty, which RefreshPass treats like an event that has ended.
    if (!services_->schedule) co_return std::vector<Events::ActiveEventRecord>{};
    co_return co_await services_->schedule->GetActiveEvents<Data::DuelEventData>();
}

// A request made during a running pass is dropped, not queued. The minute timer asks again, so a
// change is picked up by a later pass.
void DuelEvent::Refresh() {
    if (isRefreshing_) return;
    isRefreshing_ = true;
    refreshChain_ = services_->scheduler->Start(RefreshPass(), Async::Lifetime(alive_), "DuelEvent.Refresh");
}

Async::Task<void> DuelEvent::RefreshPass() {
    // Kept in the coroutine's own frame, so it can still be asked after an await when the event
    // itself may be gone. Each await below is followed by that test before a member is touched.
    std::weak_ptr<int> alive = alive_;
    try {
        if (!IsUnlocked()) {
            SetActive(false);
        } else {
            auto records = co_await ScheduledInstances();
            if (alive.expired()) co_return;
            // One instance is followed at a time: the first the schedule lists.
            const auto* record = records.empty() ? nullptr : &records.front();
            if (record) activeEventEndDate_ = record->EndDate;
            if (record && !record->Id.empty()) {
                if (State().ActiveEventInstance != record->Id) {
                    Engine::Log::Info(std::string(kLog) + "Joining " + record->Id);
                    // Must come before ResetForInstance: the unpaid result and its claim key
                    // belong to the instance being left.
                    GrantLeftResult();
                    DisposeOpponentListener();
                    ClearOpponent();
                    Mutable().ResetForInstance(record->Id);
                    ForceSave();
                }
                // The flag is raised when the app returns to the foreground. It is cleared before
                // the await, so one return leads to at most one rematch.
                if (checkStaleLoss_) {
                    checkStaleLoss_ = false;
                    if (RematchesStaleLoss() && IsStaleLoss()) {
                        co_await RematchStaleLoss();
                        if (alive.expired()) co_return;
                    }
                }
                SetActive(HasActiveDuel());
            } else {
                if (State().ActiveEventInstance) {
                    Engine::Log::Info(std::string(kLog) + "Event " + *State().ActiveEventInstance + " ended");
                    // Paid while the record still names the ended instance, because
                    // GrantLeftResult does nothing without that name.
                    GrantLeftResult();
                    DisposeOpponentListener();
                    Mutable().ActiveEventInstance.reset();
                    ForceSave();
                }
                SetActive(false);
            }
        }
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        lastError_ = e.what();
        Engine::Log::Exception(e);
    }
    // Success and a caught failure both arrive here. If the flag stayed set, Refresh would turn
    // away all later requests. The early returns skip it because the object no longer exists.
    isRefreshing_ = false;
    UpdateButtonVisibility();
    RaiseChanged();
}

// ---- Requesting a duel -------------------------------------------------------------------------------

void DuelEvent::StartDuelWithMatchmaking() {
    if (!IsReadyToStart() || isStarting_) return;
    // The request goes out before the window is shown, so the window opens on a search already
    // under way. If no such view is registered, the duel is still requested.
    StartDuel();
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Named(MatchMakingViewName);
    show.Data = ViewData{this, activeEventEndDate_, CurrencySprite()};
    if (show.ViewToShow.Name().empty()) return;
    services_->signals->Fire(show);
}

void DuelEvent::StartDuel() {
    if (!IsReadyToStart() || isStarting_) return;
    // Set before the coroutine is scheduled, so a second tap in the meantime is turned away by the
    // check above.
    isStarting_ = true;
    RaiseChanged();
    services_->scheduler->Start(StartDuelChain(), Async::Lifetime(alive_), "DuelEvent.Start");
}

Async::Task<void> DuelEvent::StartDuelChain() {
    std::weak_ptr<int> alive = alive_;
    try {
        co_await StartNextDuel();
        if (alive.expired()) co_return;
        SetActive(HasActiveDuel());
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        lastError_ = e.what();
        Engine::Log::Exception(e);
    }
    // Reached after a failure as well, so the player can ask for a duel again.
    isStarting_ = false;
    RaiseChanged();
}

// Asks for a duel by uploading a zero score under a new attempt number. If the server is already
// further on, it tries once more from there: we send attempt 5, the reply is on 7, ApplyResponse
// stores 7, and the second upload carries 8.
Async::Task<void> DuelEvent::StartNextDuel() {
    std::weak_ptr<int> alive = alive_;
    matchRequestedUtc_ = services_->time->Now();
    // The old listener goes first, so that a late snapshot cannot refill the opponent fields
    // cleared below.
    DisposeOpponentListener();
    auto& s = Mutable();
    s.Attempt += 1;
    s.Score = 0;
    s.Duel.reset();
    s.MyFinishMs.reset();
    s.OpponentFinishMs.reset();
    ClearOpponent();
    // Saved before the upload, so a restart during the request does not use the same attempt
    // number again.
    ForceSave();
    const bool ahead = co_await SendScore();
    if (alive.expired() || !ahead) co_return;
    // The record is fetched anew here, as the upload's reply has changed it in the meantime.
    Mutable().Attempt += 1;
    ForceSave();
    co_await SendScore();
}

// Clears what is held in memory about the opponent. The saved OpponentFinishMs is separate, and
// StartNextDuel resets it itself.
void DuelEvent::ClearOpponent() {
    opponentScore_ = 0;
    ghostAvatar_.reset();
    liveOpponentName_.reset();
    liveOpponentAvatar_.reset();
    opponentLastUpdateUtc_.reset();
}

// ---- Uploading the score -----------------------------------------------------------------------------

Async::Task<bool> DuelEvent::SendScore() {
    if (!State().ActiveEventInstance) co_return false;
    // One upload at a time, in the order they were asked for.
    Async::Handle<bool> previous = sendChain_;
    sendChain_ = services_->scheduler->Start(SendAfter(previous), Async::Lifetime(alive_), "DuelEvent.Send");
    // A later call may replace sendChain_ during the wait. The local copy keeps this caller tied
    // to the result of its own upload.
    Async::Handle<bool> mine = sendChain_;
    co_return co_await mine;
}

Async::Task<bool> DuelEvent::SendAfter(Async::Handle<bool> previous) {
    std::weak_ptr<int> alive = alive_;
    // An invalid handle means nothing was sent before, and a finished one needs no wait. Otherwise
    // this upload holds back until the one ahead has ended, whether it worked or not.
    if (previous.IsValid() && !previous.IsDone()) {
        try {
            co_await previous;
        } catch (const std::exception&) {
            // Its failure was its own.
        }
        if (alive.expired()) co_return false;
    }
    co_return co_await SendOnce();
}

// Builds the payload when its turn comes, not when it was asked for, so a queued upload carries
// the newest total. Returns true when the server is on a later attempt than the one sent.
Async::Task<bool> DuelEvent::SendOnce() {
    std::weak_ptr<int> alive = alive_;
    bool ahead = false;
    try {
        // The instance can end while an upload waits in the queue. The throw lands in the catch
        // below and becomes an ordinary failed send.
        if (!State().ActiveEventInstance) throw std::runtime_error("no duel instance is active");
        const Data::SocialUser user = services_->users->User();
        lastAuthorName_ = user.Username;
        const auto& s = State();
        // Copied because s refers to the live record, whose attempt may rise while the call is
        // out. The reply has to be judged against the number that was sent.
        const int sentAttempt = s.Attempt;
        nlohmann::json payload = nlohmann::json::object();
        payload["EventId"] = *s.ActiveEventInstance;
        payload["Score"] = s.Score;
        const auto name = MyUsername();
        payload["Username"] = name ? nlohmann::json(*name) : nlohmann::json(nullptr);
        payload["AvatarId"] = user.AvatarId;
        payload["AvatarBackgroundId"] = user.AvatarBackgroundId;
        const auto avatar = MyAvatar();
        payload["Avatar"] = avatar ? nlohmann::json(avatar->ToDocumentMap()) : nlohmann::json(nullptr);
        payload["Attempt"] = s.Attempt;
        payload["Round"] = s.Round;
        payload["Goal"] = GoalForRound(s.Round);
        // Read just before the call, since it is one end of the round trip from which the clock
        // offset is worked out.
        const std::int64_t sentAtMs = DeviceNowMs();
        auto reply = co_await services_->server->Call<DuelScoreResponse>(ScoreFunction, std::move(payload));
        if (alive.expired()) co_return false;
        lastError_.reset();
        ahead = ApplyResponse(reply, sentAtMs, sentAttempt);
    } catch (const std::exception& e) {
        if (alive.expired()) co_return false;
        lastError_ = e.what();
        Engine::Log::Warning(std::string(kLog) + "updateEventScore failed: " + e.what());
        // A failed upload is not repeated here. The score is in the record, and the next upload
        // sends the total again.
        ahead = false;
    }
    RaiseChanged();
    co_return ahead;
}

// Takes the server's duel into the record. True means the server was ahead and the caller should
// skip past its attempt; false covers an accepted duel as well as a reply without one.
bool DuelEvent::ApplyResponse(const std::optional<DuelScoreResponse>& response, std::int64_t sentAtMs,
                              int sentAttempt) {
    if (!response || !response->duel) return false;
    const Data::DuelInfo duel = *response->duel;
    // The server's stamp is taken to fall halfway through the round trip. Sent at 1000, received
    // at 1400 and stamped 5200 gives 5200 - 1200 = 4000 ms to add to device time.
    if (response->updatedMs) clockOffsetMs_ = *response->updatedMs - (sentAtMs + DeviceNowMs()) / 2;
    auto& s = Mutable();
    if (!response->goals.empty()) s.Goals = response->goals;
    // A later attempt than ours belongs to a duel this record did not ask for, so it is not
    // adopted. Its number alone is kept for StartNextDuel to go beyond.
    if (duel.attempt > sentAttempt) {
        Engine::Log::Info(std::string(kLog) + "Server is on attempt " + std::to_string(duel.attempt) +
                          ", ahead of our " + std::to_string(sentAttempt) + "; skipping past it");
        s.Attempt = duel.attempt;
        ForceSave();
        return true;
    }
    // Worked out before the assignments below overwrite the old group and duel. Ordinary score
    // replies repeat the known duel and must not count it, report it or attach its opponent again.
    const bool isNew = !(s.Duel && s.Duel->attempt == duel.attempt && s.GroupId == response->group);
    s.GroupId = response->group;
    s.Duel = duel;
    // The larger number is kept, so a reply to an older upload cannot bring the counter back down.
    s.Attempt = std::max(s.Attempt, duel.attempt);
    s.Round = duel.round;
    // A reply without a finish time leaves a known one in place.
    if (duel.finishedAtMs) s.MyFinishMs = duel.finishedAtMs;
    ForceSave();
    if (isNew) {
        // The counter belongs to one round: the first duel of another round starts it from 0, and
        // the increment below makes that 1. Analytics reports it as RoundAttempt.
        if (s.RoundAttemptsRound != duel.round) {
            s.RoundAttemptsRound = duel.round;
            s.RoundAttempts = 0;
        }
        s.RoundAttempts += 1;
        ForceSave();
        Engine::Log::Info(std::string(kLog) + "Duel " + std::to_string(duel.attempt) + " round " +
                          std::to_string(duel.round) + " goal " + std::to_string(duel.goal) + " vs " +
                          SourceOf(duel.opponent) + " " + duel.opponent.username);
        AttachOpponent(duel);
        // Stays -1 when this session timed no request for the duel. The stored time is cleared
        // after use, so one request is measured once.
        std::int64_t waitMs = -1;
        if (matchRequestedUtc_) {
            waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(services_->time->Now() - *matchRequestedUtc_)
                         .count();
            matchRequestedUtc_.reset();
        }
        SendDuelAnalytics(Core::ToString(Core::PebblefenEvents::DuelMatch), duel,
                          {{"WaitMs", std::to_string(waitMs)},
                           {"Value", std::to_string(duel.opponent.IsGhost() ? duel.opponent.ghostDurationMs : 0)},
                           {"Breaks", std::to_string(duel.opponent.ghostBreaksMs.size() / 2)}});
        if (auto* strip = services_->strip ? services_->strip->Get() : nullptr) strip->MarkStripDirty();
    }
    // Runs for known duels too, because the reply to a score upload is what brings the player's
    // finish time.
    TryFinishDuel();
    return false;
}

// ---- Scoring -----------------------------------------------------------------------------------------

void DuelEvent::IncrementEventScore(int amount) {
    // After the finish time is set further points no longer count, and neither do points earned
    // between duels.
    if (!HasActiveDuel() || amount < 1 || State().MyFinishMs) return;
    auto& s = Mutable();
    // Added in a wider type so a huge amount cannot overflow, then capped at the goal: 48 + 5 with
    // goal 50 gives 50.
    s.Score = static_cast<int>(std::min<long long>(static_cast<long long>(s.Score) + amount, Goal()));
    state_->RequestSave();
    // Reaching the goal does not finish the duel here. The reply's finishedAtMs does, so both
    // players' times are taken from the server.
    services_->scheduler->Start(SendScore(), Async::Lifetime(alive_), "DuelEvent.Score");
    RaiseChanged();
}

void DuelEvent::DebugFinishDuel() {
    // Adds the points still missing, so the duel ends by the normal path. At the goal already, the
    // amount is 0 and is ignored.
    if (HasActiveDuel()) IncrementEventScore(std::max(0, Goal() - State().Score));
}

void DuelEvent::DebugResetEvent() {
    DisposeOpponentListener();
    ClearOpponent();
    // With no instance in the record, the refresh below sees any scheduled event as a new one and
    // joins it from the start.
    Mutable().ResetForInstance(std::nullopt);
    ForceSave();
    SetActive(false);
    Refresh();
}

void DuelEvent::DebugToggleForceEnabled() {
    if (!preferences_) return;
    preferences_->SetInt(ForceEnabledKey, ForceEnabled() ? 0 : 1);
    preferences_->Save();
    Refresh();
}

// ---- Stale-loss rematch ------------------------------------------------------------------------------

Async::Task<void> DuelEvent::RematchStaleLoss() {
    // The lost duel is reported to analytics but not recorded: it adds no history entry, token or
    // prize, and the round stays the same.
    std::weak_ptr<int> alive = alive_;
    const auto& s = State();
    if (!s.Duel) co_return;
    // A copy, since StartNextDuel clears the duel in the record.
    const Data::DuelInfo duel = *s.Duel;
    Engine::Log::Info(std::string(kLog) + "Duel " + std::to_string(duel.attempt) + " round " +
                      std::to_string(duel.round) + " lost with no score while away; starting a new one");
    const auto opponentTime = DuelRules::OpponentTimeMs(&duel.opponent, s.OpponentFinishMs);
    SendDuelAnalytics(Core::ToString(Core::PebblefenEvents::DuelResult), duel,
                      {{"Won", "False"},
                       {"MyTimeMs", "-1"},
                       {"OpponentTimeMs", std::to_string(opponentTime.value_or(-1))},
                       {"TotalWins", std::to_string(TotalWins())},
                       {"Rematched", "True"}});
    // Keeps StartDuel from sending a second request while this one runs inside the refresh pass.
    isStarting_ = true;
    RaiseChanged();
    try {
        co_await StartNextDuel();
        if (alive.expired()) co_return;
        // The player did not ask for this duel, so the matchmaking window is kept for the next
        // time the board opens. Nothing is shown if no duel came back.
        Mutable().ShowMatchmakingOnMergeOpen = HasActiveDuel();
        ForceSave();
    } catch (...) {
        // The flag must be released before the error goes on to RefreshPass, which logs it. Left
        // set, it would block starting another duel.
        if (!alive.expired()) isStarting_ = false;
        throw;
    }
    isStarting_ = false;
}

// ---- Deciding a duel ---------------------------------------------------------------------------------

void DuelEvent::TryFinishDuel() {
    // Called from the tick, the opponent's snapshots and upload replies, so it has to bear
    // repetition. One resolution runs at a time, and an attempt that already has its result is
    // left alone.
    const auto& s = State();
    if (!s.Duel || !s.MyFinishMs || isResolving_) return;
    if (s.PendingResult && s.PendingResult->Attempt == s.Duel->attempt) return;
    isResolving_ = true;
    services_->scheduler->Start(FinishDuel(), Async::Lifetime(alive_), "DuelEvent.Finish");
}

Async::Task<void> DuelEvent::FinishDuel() {
    std::weak_ptr<int> alive = alive_;
    try {
        // The record may move on to another duel during the read below, so the work is done on a
        // copy and compared with the record afterwards.
        const Data::DuelInfo d = *State().Duel;
        bool confirmedUnfinished = false;
        bool current = true;
        // The live listener may lag behind, so a real opponent with no known finish is read once
        // more before the player is declared the winner. Ghosts skip this, as their times come
        // with the duel.
        if (!d.opponent.IsGhost() && !State().OpponentFinishMs) {
            std::optional<std::int64_t> finish;
            if (IsValidScoreDocPath(d.opponent.scoreDocPath)) {
                const auto doc = co_await services_->documents->Document(d.opponent.scoreDocPath).GetSnapshotAsync();
                if (alive.expired()) co_return;
                // A missing document leaves finish empty, which is treated below as an opponent
                // who has not finished.
                if (doc.Exists) finish = ReadFinishMs(doc, d.goal);
            } else {
                Engine::Log::Warning(std::string(kLog) + "The opponent's score document path \"" +
                                     d.opponent.scoreDocPath + "\" is not a document path; taken as missing");
            }
            // If another duel took over during the read, its answer is dropped instead of being
            // written into the new duel.
            current = IsCurrentDuel(d);
            if (current) {
                Mutable().OpponentFinishMs = finish;
                confirmedUnfinished = !finish.has_value();
            }
        }
        if (current) {
            const auto outcome = DuelRules::Resolve(d.duelStartMs, State().MyFinishMs, &d.opponent,
                                                    State().OpponentFinishMs, ServerNowMs(), confirmedUnfinished);
            // A pending outcome changes nothing. The next tick or snapshot starts a new attempt to
            // decide.
            if (outcome != DuelOutcome::Pending) {
                const bool won = outcome == DuelOutcome::Won;
                // The result is stored, not paid. The duel stays in the record until the player
                // claims it.
                Mutable().PendingResult = RecordResult(d, won);
                ForceSave();
                Engine::Log::Info(std::string(kLog) + "Duel " + std::to_string(d.attempt) + " decided (" +
                                  (won ? "won" : "lost") + "), waiting for claim");
            }
        }
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        lastError_ = e.what();
        Engine::Log::Exception(e);
    }
    // Released after errors too, otherwise TryFinishDuel could not try again.
    isResolving_ = false;
    RaiseChanged();
}

Data::DuelResult DuelEvent::RecordResult(const Data::DuelInfo& d, bool won) {
    auto& s = Mutable();
    Data::DuelResult r;
    r.EventInstance = s.ActiveEventInstance.value_or("");
    r.Round = d.round;
    r.Attempt = d.attempt;
    r.Won = won;
    // The time is measured from the duel's start: start 1000 and finish 61000 give 60000 ms.
    // Without a finish time the subtraction gives 0.
    r.MyTimeMs = s.MyFinishMs.value_or(d.duelStartMs) - d.duelStartMs;
    // -1 marks an opponent without a known time.
    r.OpponentTimeMs = DuelRules::OpponentTimeMs(&d.opponent, s.OpponentFinishMs).value_or(-1);
    r.OpponentName = OpponentName().value_or(d.opponent.username);
    r.OpponentWasGhost = d.opponent.IsGhost();
    r.FinishedUtc = std::chrono::time_point_cast<std::chrono::milliseconds>(services_->time->Now());
    // Must come before the insert below. When the counter is absent, TotalWins counts the history,
    // and a win already inserted there would be counted twice.
    s.Wins = TotalWins() + (won ? 1 : 0);
    // The newest result is kept at the front, so the resize drops the oldest.
    s.History.insert(s.History.begin(), r);
    if (s.History.size() > Data::DuelEventState::MaxHistory) s.History.resize(Data::DuelEventState::MaxHistory);
    ForceSave();
    Engine::Log::Info(std::string(kLog) + "Round " + std::to_string(r.Round) + " " +
                      (won ? "WON (1st prize)" : "lost (2nd prize)") + ": " + Seconds(r.MyTimeMs) + "s vs " +
                      r.OpponentName + " " + Seconds(r.OpponentTimeMs) + "s");
    SendDuelAnalytics(Core::ToString(Core::PebblefenEvents::DuelResult), d,
                      {{"Won", won ? "True" : "False"},
                       {"MyTimeMs", std::to_string(r.MyTimeMs)},
                       {"OpponentTimeMs", std::to_string(r.OpponentTimeMs)},
                       {"TotalWins", std::to_string(*s.Wins)},
                       {"Rematched", "False"}});
    return r;
}

// ---- Claiming ----------------------------------------------------------------------------------------

std::optional<std::pair<Rewards::RewardSet, std::string>> DuelEvent::PrizeOf(const Data::DuelResult& r,
                                                                             const std::string& instance) const {
    // The key depends on the instance and the attempt, so the same duel leads to the same key
    // however it is claimed. It serves as the transaction id and as the claim key given to the
    // ledger.
    const auto key = Rewards::RewardClaimKeys::Duel(instance, r.Attempt);
    if (!key) return std::nullopt;
    Rewards::RewardSet set;
    // Both places have a prize list; which one applies depends on the round and on whether the
    // player won.
    set.Rewards = PrizeFor(r.Round, r.Won);
    set.TransactionId = *key;
    set.Reason = PrizeReason;
    set.EventInstanceId = instance;
    set.EventId = Events::EventSchedule::GetEventPrefix(instance);
    set.Title = r.Won ? "1st Prize!" : "2nd Prize";
    return std::make_pair(std::move(set), *key);
}

void DuelEvent::ClaimResult(std::function<void()> onPrizeClosed) {
    if (!State().PendingResult || !State().ActiveEventInstance) return;
    // A copy, because AdvancePastResult clears the pending result while it is still needed.
    const Data::DuelResult r = *State().PendingResult;
    auto prize = PrizeOf(r, *State().ActiveEventInstance);
    bool granted = false;
    {
        // The ledger's row, the result's end and its token are written as one.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        if (prize && !prize->first.Rewards.empty())
            granted = services_->ledger->Grant(prize->first, {prize->second}, onPrizeClosed);
        // Runs whether or not the ledger granted anything. Otherwise a result with an empty or
        // refused prize would hold the player at this duel.
        AdvancePastResult(r, prize ? prize->first.Rewards.size() : 0, granted);
    }
    // The ledger was handed the callback with the grant. When nothing was granted it is called
    // here, so the window that is waiting can go on.
    if (!granted && onPrizeClosed) onPrizeClosed();
}

void DuelEvent::ClaimResultWithoutView(
    std::function<void(const std::string& row, const Rewards::RewardSet& data)> flyPrize) {
    // Does the same as ClaimResult but opens a claim in the ledger and gives its row to the
    // caller, who presents the prize.
    if (!State().PendingResult || !State().ActiveEventInstance) return;
    const Data::DuelResult r = *State().PendingResult;
    auto prize = PrizeOf(r, *State().ActiveEventInstance);
    std::optional<std::string> row;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        if (prize && !prize->first.Rewards.empty()) row = services_->ledger->OpenClaim(prize->first, {prize->second});
        AdvancePastResult(r, prize ? prize->first.Rewards.size() : 0, row.has_value());
    }
    // Called after the commit scope has closed, so the claim and the advanced record are written
    // before the prize starts to move. Without an opened row the callback is not called.
    if (row && flyPrize) flyPrize(*row, prize->first);
}

void DuelEvent::AdvancePastResult(const Data::DuelResult& r, std::size_t prizeCount, bool granted) {
    auto& s = Mutable();
    s.PendingResult.reset();
    // Wins and losses both earn one token towards the personal chests.
    s.Tokens += 1;
    Engine::Log::Info(std::string(kLog) + "Claimed round " + std::to_string(r.Round) + " " + (r.Won ? "1st" : "2nd") +
                      " prize (" + std::to_string(prizeCount) + " rewards, granted=" + (granted ? "True" : "False") +
                      "), " + std::to_string(s.Tokens) + " tokens");
    // With 5 rounds, winning round 5 completes the event and winning round 4 moves to 5. Losing
    // round 5 leaves the player there to try again.
    if (r.Won && s.Round >= RoundCount()) {
        s.Completed = true;
        s.Duel.reset();
        DisposeOpponentListener();
        ForceSave();
        SetActive(false);
        Engine::Log::Info(std::string(kLog) + "Final round won, event complete");
        RaiseChanged();
        return;
    }
    if (r.Won) s.Round += 1;
    DisposeOpponentListener();
    // With the duel and the result gone, IsReadyToStart can be true again. The attempt number is
    // kept, so the next duel gets a new one.
    s.Duel.reset();
    s.Score = 0;
    s.MyFinishMs.reset();
    s.OpponentFinishMs.reset();
    ForceSave();
    SetActive(false);
    RaiseChanged();
}

// Pays a result the player never claimed when its instance ends or is replaced. The round is not
// advanced, since the run it belongs to is over.
void DuelEvent::GrantLeftResult() {
    const auto& s = State();
    if (!s.PendingResult || !HasText(s.ActiveEventInstance)) return;
    const Data::DuelResult r = *s.PendingResult;
    const std::string instance = *s.ActiveEventInstance;
    auto prize = PrizeOf(r, instance);
    // Declared at function level so the grant, the cleared result and the token fall within one
    // commit.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (services_->commits) commit.emplace(services_->commits->BeginCommit());
    bool granted = false;
    if (prize && !prize->first.Rewards.empty()) granted = services_->ledger->Grant(prize->first, {prize->second});
    Mutable().PendingResult.reset();
    Mutable().Tokens += 1;
    ForceSave();
    Engine::Log::Info(std::string(kLog) + "Paid the unclaimed result of duel " + std::to_string(r.Attempt) + " of " +
                      instance + " as it was left (granted=" + (granted ? "True" : "False") + ")");
}

void DuelEvent::ClaimPersonalReward(int chest, std::function<void()> onClosed) {
    // Chests cannot be skipped or claimed twice: the index must be the next one and its tokens
    // must be reached. A refused call still reports back, so the caller is not left waiting.
    if (chest < 0 || chest != NextClaimablePersonalReward() || !State().ActiveEventInstance) {
        if (onClosed) onClosed();
        return;
    }
    const std::string instance = *State().ActiveEventInstance;
    const auto& reward = PersonalRewards()[static_cast<std::size_t>(chest)];
    const auto key = Rewards::RewardClaimKeys::PersonalTier(instance, chest);
    bool granted = false;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        if (key) {
            Rewards::RewardSet set;
            set.TransactionId = *key;
            set.Rewards = reward.Rewards;
            set.EventInstanceId = instance;
            set.Reason = ChestReason;
            set.EventId = Events::EventSchedule::GetEventPrefix(instance);
            granted = !set.Rewards.empty() && services_->ledger->Grant(set, {*key}, onClosed);
        }
        // The chest counts as claimed even if the ledger granted nothing. The count is also the
        // index of the next chest, so leaving it would block those after it.
        Mutable().PersonalRewardsClaimed = chest + 1;
        ForceSave();
    }
    Engine::Log::Info(std::string(kLog) + "Claimed personal reward " + std::to_string(chest + 1) + " at " +
                      std::to_string(reward.Tokens) + " tokens (granted=" + (granted ? "True" : "False") + ")");
    RaiseChanged();
    if (!granted && onClosed) onClosed();
}

// ---- The button and the windows ----------------------------------------------------------------------

bool DuelEvent::HasEventView() const { return !Ui::ViewType::Named(StartViewName).Name().empty(); }

void DuelEvent::UpdateButtonVisibility() {
    if (IsUnlocked() && State().ActiveEventInstance && HasEventView()) {
        // No second button is requested while one is shown or still loading. The task is tied to
        // the slot's generation, so dropping the slot also ends the interest in its button.
        if (!slot_.Get() && !isButtonLoading_ && slot_.Want())
            services_->scheduler->Start(EnableButton(), Async::Lifetime(slot_.Generation()), "DuelEvent.Button");
    } else {
        DisableButton();
    }
}

Async::Task<void> DuelEvent::EnableButton() {
    // Compared after the load to learn whether the slot was dropped in the meantime.
    std::weak_ptr<int> generation = slot_.Generation();
    Orders::IEventButtonStrip* strip = services_->strip ? services_->strip->Get() : nullptr;
    const std::string address = Data().EventButton;
    if (!strip || address.empty()) co_return;
    isButtonLoading_ = true;
    Ui::EventButton* button = nullptr;
    try {
        button = co_await strip->InstantiateEventButton(address, MatchViewName,
                                                        Data::ConsumeData::ConsumeType::DuelPoints, -1);
    } catch (const std::exception& e) {
        isButtonLoading_ = false;
        if (!generation.expired()) slot_.Drop(nullptr);
        Engine::Log::Exception(e);
        co_return;
    }
    isButtonLoading_ = false;
    // The button arrived after it stopped being wanted. The strip already holds it, so it is
    // destroyed there by its name.
    if (generation.expired()) {
        if (auto* s = services_->strip ? services_->strip->Get() : nullptr) s->DestroyEventButton(MatchViewName);
        co_return;
    }
    slot_.Adopt(
        *button, MatchViewName, [this] { ShowView(); }, alive_);
    // A new button knows nothing of the duel, so its progress, rank and time are filled in at
    // once.
    RefreshButton();
    // The duel's windows are made when they are first opened, not ahead.
}

void DuelEvent::DisableButton() {
    if (!slot_.IsWanted()) return;
    slot_.Drop(services_->strip ? services_->strip->Get() : nullptr);
}

void DuelEvent::RefreshButton() {
    auto* button = slot_.Get();
    if (!button) return;
    const auto& s = State();
    // The rank normally carries the round number; a completed event shows 0 beside the finished
    // progress.
    int rank = s.Round;
    if (s.Completed) {
        button->MarkProgressDone();
        rank = 0;
    } else {
        button->SetProgress(s.Score, Goal(), CurrencySprite());
    }
    button->SetRank(rank);
    if (HasActiveDuel()) {
        // The rank's background follows the place (the button picks it by rank).
        button->SetGroupRank(IsPlayerFirst() ? 1 : 2, true);
    } else {
        button->SetGroupRank(0, true);
    }
    // The mark appears when the player has something to do: a prize to claim or a duel to start.
    if (auto* pip = button->NotificationPip.Get(); pip && pip->Owner())
        pip->Owner()->SetActive(HasUnclaimedResult() || IsReadyToStart());
    button->SetClaimActive(HasUnclaimedResult());
    RefreshTimeRemaining();
}

void DuelEvent::RefreshTimeRemaining() {
    auto* button = slot_.Get();
    if (!button) return;
    // Compared before subtracting: an end not known yet is the minimum time.
    const auto now = services_->time->Now();
    button->SetTimeRemaining(now < activeEventEndDate_
                                 ? std::chrono::duration_cast<Framework::Core::TimeSpan>(activeEventEndDate_ - now)
                                 : Framework::Core::TimeSpan::zero());
}

void DuelEvent::ShowView() {
    if (!State().ActiveEventInstance) return;
    // Before the first duel of an instance the start window introduces it; the match window
    // follows once it exists, and until then the start and matchmaking windows serve.
    const bool matchWindow = !Ui::ViewType::Named(MatchViewName).Name().empty();
    if ((IsReadyToStart() && State().Attempt == 0) || !matchWindow) {
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = Ui::ViewType::Named(StartViewName);
        if (show.ViewToShow.Name().empty()) return;
        show.Data = ViewData{this, activeEventEndDate_, CurrencySprite()};
        services_->signals->Fire(show);
        return;
    }
    ShowMatchView();
}

void DuelEvent::ShowMatchView() {
    if (!State().ActiveEventInstance) return;
    // The match window shows the new duel itself, so the matchmaking window saved up for the next
    // board opening is called off.
    if (State().ShowMatchmakingOnMergeOpen) {
        Mutable().ShowMatchmakingOnMergeOpen = false;
        ForceSave();
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Named(MatchViewName);
    if (show.ViewToShow.Name().empty()) return;
    show.Data = ViewData{this, activeEventEndDate_, CurrencySprite()};
    services_->signals->Fire(show);
}

// ---- The opponent ------------------------------------------------------------------------------------

void DuelEvent::AttachOpponent(const Data::DuelInfo& duel) {
    const auto& o = duel.opponent;
    // A ghost has no score document to follow. One with a uid shows the avatar sent with it; one
    // without gets an avatar generated from its seed.
    if (o.IsGhost()) {
        DisposeOpponentListener();
        ghostAvatar_ =
            o.uid ? o.avatar
                  : GhostAvatarFactory::Create(o.avatarSeed, definitions_ ? &definitions_->GameData() : nullptr);
        return;
    }
    // Already following this document, so the live query is kept instead of being opened again.
    if (opponentListener_.Active() && listenedPath_ == o.scoreDocPath) return;
    DisposeOpponentListener();
    if (!IsValidScoreDocPath(o.scoreDocPath)) {
        Engine::Log::Warning(std::string(kLog) + "The opponent's score document path \"" + o.scoreDocPath +
                             "\" is not a document path; not following it");
        return;
    }
    const auto path = Backend::DocumentPath::Parse(o.scoreDocPath);
    listenedPath_ = o.scoreDocPath;
    const std::string id = path->Id();
    std::weak_ptr<int> alive = alive_;
    // The document is followed through its collection's live query.
    opponentListener_ =
        services_->documents->Collection(path->Parent())
            .Listen(
                [this, alive, duel, id](const Backend::QuerySnapshot& s) {
                    // The listener may deliver after the event is gone, so the token is tested
                    // before this object is used. The query covers the whole collection, and other
                    // documents are passed over by id.
                    if (alive.expired()) return;
                    for (const auto& doc : s.Documents)
                        if (doc.Id() == id) OnOpponentSnapshot(duel, doc);
                },
                [](const Backend::DocumentException& e) {
                    Engine::Log::Warning(std::string(kLog) + "The opponent's score read failed: " + e.what());
                });
}

void DuelEvent::OnOpponentSnapshot(const Data::DuelInfo& duel, const Backend::DocumentSnapshot& snapshot) {
    // A snapshot for an earlier duel must not touch the present one.
    if (!snapshot.Exists || !IsCurrentDuel(duel)) return;
    // Held between 0 and the goal, so a reported 55 with goal 50 shows as 50.
    if (auto score = snapshot.GetInteger("Score"))
        opponentScore_ = static_cast<int>(std::clamp<std::int64_t>(*score, 0, duel.goal));
    if (auto updated = snapshot.GetTimestamp("Updated"))
        opponentLastUpdateUtc_ = std::chrono::time_point_cast<Engine::UtcTime::duration>(*updated);
    // An empty or missing name leaves the last known one in place.
    if (auto name = snapshot.GetString("Username"); name && !name->empty()) liveOpponentName_ = name;
    if (const auto* avatar = snapshot.Get("Avatar"); avatar && avatar->AsMap()) {
        Data::AvatarState a;
        // Copies one map of selections, taking text values and passing over anything else. A
        // missing map leaves the selection empty.
        const auto read = [&](const char* field, std::map<std::string, std::string>& target) {
            const auto it = avatar->AsMap()->find(field);
            if (it == avatar->AsMap()->end() || !it->second.AsMap()) return;
            for (const auto& [k, v] : *it->second.AsMap())
                if (const auto* text = v.AsString()) target[k] = *text;
        };
        read("AvatarPartSelections", a.AvatarPartSelections);
        read("AvatarColorSelections", a.AvatarColorSelections);
        liveOpponentAvatar_ = a;
    }
    const auto finish = ReadFinishMs(snapshot, duel.goal);
    // Saved when the time is new or has changed, so repeated snapshots do not force a save. One
    // without a finish does not erase a known time.
    if (finish && finish != State().OpponentFinishMs) {
        Mutable().OpponentFinishMs = finish;
        ForceSave();
        Engine::Log::Info(std::string(kLog) + OpponentName().value_or(duel.opponent.username) + " finished in " +
                          Seconds(*finish - duel.opponent.startedAtMs) + "s");
    }
    TryFinishDuel();
    RaiseChanged();
}

void DuelEvent::DisposeOpponentListener() {
    opponentListener_.Remove();
    // An emptied path lets AttachOpponent follow the same document again later.
    listenedPath_.clear();
}

// ---- Ticks, activity, analytics ------------------------------------------------------------------------

void DuelEvent::OnOneSecond() {
    RefreshTimeRemaining();
    if (!HasActiveDuel()) return;
    // Time alone can decide a duel or move a ghost's score, so both the outcome and the listeners
    // are brought up to date without any new data.
    TryFinishDuel();
    RaiseChanged();
}

void DuelEvent::OnApplicationPaused(bool paused) {
    // Nothing is done on the way to the background. On return the opponent may have won in the
    // meantime, so the next refresh also looks for a stale loss.
    if (paused) return;
    checkStaleLoss_ = true;
    Refresh();
}

void DuelEvent::OnMergeAreaOpened() {
    if (!State().ShowMatchmakingOnMergeOpen) return;
    // Cleared before the other checks, so the window is offered once even if the duel has gone by
    // then.
    Mutable().ShowMatchmakingOnMergeOpen = false;
    ForceSave();
    if (!HasActiveDuel()) return;
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Named(MatchMakingViewName);
    if (show.ViewToShow.Name().empty()) return;
    show.Data = ViewData{this, activeEventEndDate_, CurrencySprite()};
    services_->signals->Fire(show);
}

void DuelEvent::SetActive(bool active) {
    // The signal is fired on a change and not on repeats, which lets the refresh pass call this
    // each time. It carries this class's type so listeners can tell whose activity changed.
    if (active == wasActive_) return;
    wasActive_ = active;
    services_->signals->Fire(CommunityEventSignals::EventActivityChangedSignal{active, typeid(DuelEvent)});
}

void DuelEvent::SendDuelAnalytics(const char* event, const Data::DuelInfo& d,
                                  std::vector<std::pair<std::string, std::string>> extra) {
    if (!services_->analytics) return;
    const std::string instance = State().ActiveEventInstance.value_or("");
    // The same key that PrizeOf uses, so a reported duel can be matched with its prize in the
    // ledger.
    const auto id = Rewards::RewardClaimKeys::Duel(instance, d.attempt);
    const auto& o = d.opponent;
    Framework::Core::EventParameters parameters{
        {"Id", id.value_or("")},
        {"EventId",
         instance.find("__") != std::string::npos ? Events::EventSchedule::GetEventPrefix(instance) : instance},
        {"EventInstanceId", instance},
        {"Type", SourceOf(o)},
        {"OpponentId", o.IsGhost() ? o.id : o.uid.value_or("")},
        {"Level", std::to_string(d.round)},
        {"Attempt", std::to_string(d.attempt)},
        {"RoundAttempt", std::to_string(State().RoundAttemptsRound == d.round ? State().RoundAttempts : 0)},
        {"Goal", std::to_string(d.goal)}};
    // The caller's extra values follow the common ones and are moved, as the vector was passed by
    // value.
    for (auto& p : extra) parameters.push_back(std::move(p));
    services_->analytics->Invoke(event, parameters);
}

}  // namespace Pebblefen::Community
