#include "community/CommunityEvent.h"

#include <algorithm>
#include <stdexcept>

#include "community/CommunityEventServices.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/CommunityEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "social/Social.h"
#include "ui/EventButton.h"

namespace Pebblefen::Community {

CommunityEvent::CommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                               std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social)
    : AbstractCommunityEvent(std::move(services)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      social_(std::move(social)) {
    if (!state_ || !definitions_) throw std::invalid_argument("CommunityEvent needs its record and the definitions");
}

const Data::CommunityEventData& CommunityEvent::Definition() const { return definitions_->CommunityEventData(); }
const Data::AbstractCommunityEventData& CommunityEvent::EventData() const { return Definition(); }

// ---- The record -----------------------------------------------------------------------------------

std::optional<std::string> CommunityEvent::GetActiveEventInstance() const { return state_->Data().ActiveEventInstance; }
void CommunityEvent::SetActiveEventInstance(const std::optional<std::string>& id) {
    state_->Data().ActiveEventInstance = id;
}
void CommunityEvent::EnsureEventEntry(const std::string& id) { state_->Data().ActiveEvents.try_emplace(id); }
bool CommunityEvent::HasEventEntry(const std::string& id) const { return state_->Data().ActiveEvents.count(id) != 0; }

int CommunityEvent::GetEventScore(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.Score;
}
void CommunityEvent::SetEventScore(const std::string& id, int score) { state_->Data().ActiveEvents[id].Score = score; }
std::optional<std::string> CommunityEvent::GetGroupId(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? std::nullopt : it->second.GroupId;
}
void CommunityEvent::SetGroupId(const std::string& id, const std::string& group) {
    state_->Data().ActiveEvents[id].GroupId = group;
}
int CommunityEvent::GetNextPersonalRewardIndex(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.NextPersonalRewardIndex;
}
void CommunityEvent::IncrementNextPersonalRewardIndex(const std::string& id) {
    ++state_->Data().ActiveEvents[id].NextPersonalRewardIndex;
}
void CommunityEvent::ForceSaveState() { state_->ForceSave(); }

// ---- The schedule and the unlock ------------------------------------------------------------------

Async::Task<std::vector<Events::ActiveEventRecord>> CommunityEvent::GetScheduledActiveEvents() {
    if (!services_->schedule) co_return std::vector<Events::ActiveEventRecord>{};
    co_return co_await services_->schedule->GetActiveEvents<Data::CommunityEventData>();
}

bool CommunityEvent::IsEventUnlocked() const {
    if (social_ && !social_->IsEnabled()) return false;
    const std::string trigger = services_->settings ? services_->settings->GetCachedValue<std::string>(TriggerSetting)
                                                    : std::string("Cafe-Zone01-04CafeLivingArea-001RepairFloor");
    return !trigger.empty() && services_->tasks->Data().CompletedTasksHash.count(trigger) != 0;
}

// A window for the event comes with its view; until then the button stays hidden.
bool CommunityEvent::HasEventView() const { return false; }

// ---- Signals ----------------------------------------------------------------------------------------

void CommunityEvent::SubscribeEventSpecificSignals() {
    std::weak_ptr<void> owner(alive_);
    showView_ = services_->signals->Subscribe<ShowEventViewSignal>([this] { ShowEventView(); }, owner);
    claim_ = services_->signals->Subscribe<ClaimCommunityRewardSignal>(
        [this](const ClaimCommunityRewardSignal& s) { ClaimCommunityReward(s); }, owner);
}

void CommunityEvent::UnsubscribeEventSpecificSignals() {
    showView_ = {};
    claim_ = {};
}

// ---- Figures ----------------------------------------------------------------------------------------

long long CommunityEvent::GroupTotal() const {
    long long total = 0;
    for (const auto& row : Leaderboard()) total += row.Score;
    return total;
}

int CommunityEvent::EarnedCommunityTiers() const {
    const long long total = GroupTotal();
    int earned = 0;
    for (const auto& tier : Definition().SharedRewardTrack) {
        if (total < tier.TargetValue) break;
        ++earned;
    }
    return earned;
}

CommunityEvent::PersonalProgress CommunityEvent::PersonalFigures() const {
    auto id = GetActiveEventInstance();
    if (!id) return {};
    const auto& track = Definition().PersonalRewardTrack;
    const int n = GetNextPersonalRewardIndex(*id);
    const int base = n >= 1 && static_cast<std::size_t>(n - 1) < track.size() ? track[n - 1].TargetValue : 0;
    PersonalProgress p;
    p.Current = GetEventScore(*id) - base;
    p.Target = n >= 0 && static_cast<std::size_t>(n) < track.size() ? track[n].TargetValue - base : 0;
    return p;
}

// ---- The button ---------------------------------------------------------------------------------------

void CommunityEvent::RefreshEventScores() {
    auto id = GetActiveEventInstance();
    if (!id || !HasEventEntry(*id)) return;
    auto* button = Button();
    if (!button) return;
    const auto& track = Definition().PersonalRewardTrack;
    const int n = GetNextPersonalRewardIndex(*id);
    if (n >= 0 && static_cast<std::size_t>(n) < track.size()) {
        const auto figures = PersonalFigures();
        button->SetProgress(figures.Current, figures.Target, &track[n].Reward);
    } else {
        button->MarkProgressDone();
    }
    const auto own = OwnPosition();
    button->SetRank(own ? static_cast<int>(*own) + 1 : 0);
    const auto& claimed = state_->Data().ActiveEvents[*id].CommunityRewardsClaimed;
    if (auto* pip = button->NotificationPip.Get(); pip && pip->Owner())
        pip->Owner()->SetActive(static_cast<int>(claimed.size()) < EarnedCommunityTiers());
}

// ---- Claims -----------------------------------------------------------------------------------------------

void CommunityEvent::ClaimCommunityReward(const ClaimCommunityRewardSignal& signal) {
    auto& events = state_->Data().ActiveEvents;
    auto it = events.find(signal.EventId);
    if (it == events.end()) {
        Engine::Log::Error("Attempting to claim community reward for instance " + signal.EventId +
                           ", but state could not be found.");
        return;
    }
    auto& entry = it->second;
    const auto& shared = Definition().SharedRewardTrack;
    if (std::find(entry.CommunityRewardsClaimed.begin(), entry.CommunityRewardsClaimed.end(), signal.Index) !=
        entry.CommunityRewardsClaimed.end()) {
        Engine::Log::Info("Community reward " + std::to_string(signal.Index) + " for instance " + signal.EventId +
                          " was already claimed.");
        services_->signals->Fire(CommunityEventSignals::LeaderboardUpdated{});
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    // Only a tier the group has reached pays; the leaderboard read is the running instance's.
    const bool running = GetActiveEventInstance() == signal.EventId;
    if (signal.Index < 0 || static_cast<std::size_t>(signal.Index) >= shared.size() ||
        (running && signal.Index >= EarnedCommunityTiers())) {
        Engine::Log::Warning("Community reward " + std::to_string(signal.Index) + " for instance " + signal.EventId +
                             " is not reached.");
        return;
    }
    Rewards::RewardSet set;
    set.Rewards = shared[static_cast<std::size_t>(signal.Index)].MultiReward;
    set.Reason = ClaimReason;
    set.TransactionId = "None";
    set.EventId = Events::EventSchedule::GetEventPrefix(signal.EventId);
    set.EventInstanceId = signal.EventId;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        services_->ledger->Grant(set, {Rewards::RewardClaimKeys::CommunityTier(signal.EventId, signal.Index)});
        entry.CommunityRewardsClaimed.push_back(signal.Index);
        state_->ForceSave();
    }
    services_->signals->Fire(CommunityEventSignals::LeaderboardUpdated{});
    if (signal.OnComplete) signal.OnComplete();
}

// ---- The window and the end ----------------------------------------------------------------------------

void CommunityEvent::ShowEventView() {
    if (!HasEventView()) Engine::Log::Warning("[CommunityEvent] The event window is not built yet");
}

Async::Task<void> CommunityEvent::ProcessEndOfEventInternal() {
    SendEndAnalytics();
    auto id = GetActiveEventInstance();
    if (!id) co_return;
    const auto& definition = Definition();
    if (definition.CachedName != Events::EventSchedule::GetEventPrefix(*id)) {
        Engine::Log::Warning(Events::EventSchedule::GetEventPrefix(*id) + " event config was not found");
        co_return;
    }
    const int score = GetEventScore(*id);
    if (score < definition.GroupRegistrationScore) co_return;
    co_await SendEventScore(*id, score);
}

}  // namespace Pebblefen::Community
