#include "community/PvpCommunityEvent.h"

#include <stdexcept>

#include "community/CommunityEventServices.h"
#include "community/IRankedRewards.h"
#include "community/VavozurizArivCommunityEventEndView.h"
#include "community/VavozurizArivCommunityEventView.h"
#include "community/VavozurizArivCommunityRewardTrackView.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "social/Social.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"

namespace Pebblefen::Community {

namespace {

template <class View>
void Show(Di::SignalBus& bus, std::any data, bool overlayCloses = true) {
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<View>();
    show.Data = std::move(data);
    show.OverlayClickClosesView = overlayCloses;
    bus.Fire(show);
}

}  // namespace

PvpCommunityEvent::PvpCommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                                     std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social)
    : AbstractCommunityEvent(std::move(services)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      social_(std::move(social)) {
    if (!state_ || !definitions_) throw std::invalid_argument("PvpCommunityEvent needs its record and the definitions");
}

const Data::PvpCommunityEventData& PvpCommunityEvent::Definition() const {
    return definitions_->PvpCommunityEventData();
}
const Data::AbstractCommunityEventData& PvpCommunityEvent::EventData() const { return Definition(); }

// ---- The record -----------------------------------------------------------------------------------

std::optional<std::string> PvpCommunityEvent::GetActiveEventInstance() const {
    return state_->Data().ActiveEventInstance;
}
void PvpCommunityEvent::SetActiveEventInstance(const std::optional<std::string>& id) {
    state_->Data().ActiveEventInstance = id;
}
void PvpCommunityEvent::EnsureEventEntry(const std::string& id) { state_->Data().ActiveEvents.try_emplace(id); }
bool PvpCommunityEvent::HasEventEntry(const std::string& id) const {
    return state_->Data().ActiveEvents.count(id) != 0;
}
int PvpCommunityEvent::GetEventScore(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.Score;
}
void PvpCommunityEvent::SetEventScore(const std::string& id, int score) {
    state_->Data().ActiveEvents[id].Score = score;
}
std::optional<std::string> PvpCommunityEvent::GetGroupId(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? std::nullopt : it->second.GroupId;
}
void PvpCommunityEvent::SetGroupId(const std::string& id, const std::string& group) {
    state_->Data().ActiveEvents[id].GroupId = group;
}
int PvpCommunityEvent::GetNextPersonalRewardIndex(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.NextPersonalRewardIndex;
}
void PvpCommunityEvent::IncrementNextPersonalRewardIndex(const std::string& id) {
    ++state_->Data().ActiveEvents[id].NextPersonalRewardIndex;
}
void PvpCommunityEvent::ForceSaveState() { state_->ForceSave(); }

// ---- The schedule and the unlock ------------------------------------------------------------------

Async::Task<std::vector<Events::ActiveEventRecord>> PvpCommunityEvent::GetScheduledActiveEvents() {
    if (!services_->schedule) co_return std::vector<Events::ActiveEventRecord>{};
    co_return co_await services_->schedule->GetActiveEvents<Data::PvpCommunityEventData>();
}

bool PvpCommunityEvent::IsEventUnlocked() const {
    if (social_ && !social_->IsEnabled()) return false;
    const std::string trigger = services_->settings ? services_->settings->GetCachedValue<std::string>(TriggerSetting)
                                                    : std::string("Cafe-Zone01-04CafeLivingArea-001RepairFloor");
    return !trigger.empty() && services_->tasks->Data().CompletedTasksHash.count(trigger) != 0;
}

bool PvpCommunityEvent::HasEventView() const { return true; }

Async::Task<void> PvpCommunityEvent::PreloadAdditionalViews() {
    if (services_->views) co_await services_->views->PreloadView(TrackViewName, "");
}

// ---- Signals ----------------------------------------------------------------------------------------

void PvpCommunityEvent::SubscribeEventSpecificSignals() {
    std::weak_ptr<void> owner(alive_);
    showView_ = services_->signals->Subscribe<ShowEventViewSignal>([this] { ShowEventView(); }, owner);
    showTrack_ = services_->signals->Subscribe<ShowRewardTrackSignal>([this] { OnClaimButtonClicked(); }, owner);
}

void PvpCommunityEvent::UnsubscribeEventSpecificSignals() {
    showView_ = {};
    showTrack_ = {};
}

void PvpCommunityEvent::OnEventButtonClicked() {
    // A reached tier waiting: the tap leads to its claim; otherwise to the race.
    if (ActiveFigures().Claimable)
        OnClaimButtonClicked();
    else
        services_->signals->Fire(ShowEventViewSignal{});
}

// ---- Figures ----------------------------------------------------------------------------------------

PvpCommunityEvent::Figures PvpCommunityEvent::FiguresOf(const std::vector<Data::CommunityRewardItem>& track, int score,
                                                        int next) {
    Figures f;
    f.Next = next;
    f.Score = score;
    const auto size = static_cast<int>(track.size());
    const int base = next >= 1 && next - 1 < size ? track[static_cast<std::size_t>(next - 1)].TargetValue : 0;
    if (next >= 0 && next < size) {
        const int target = track[static_cast<std::size_t>(next)].TargetValue;
        f.Current = score - base;
        f.Target = target - base;
        f.Claimable = score >= target;
    }
    for (const auto& tier : track) f.Earned += tier.TargetValue <= score ? 1 : 0;
    return f;
}

PvpCommunityEvent::Figures PvpCommunityEvent::ActiveFigures() const {
    auto id = GetActiveEventInstance();
    if (!id || !HasEventEntry(*id)) return FiguresOf(Definition().PersonalRewardTrack, 0, 0);
    return FiguresOf(Definition().PersonalRewardTrack, GetEventScore(*id), GetNextPersonalRewardIndex(*id));
}

int PvpCommunityEvent::OwnPlace() const {
    const auto own = OwnPosition();
    return own ? static_cast<int>(*own) + 1 : NoPlace;
}

RankBarStyle PvpCommunityEvent::StyleOf(const Data::PvpCommunityEventData& d) {
    RankBarStyle style;
    style.OtherRankSprites = d.LeaderboardSprites;
    style.OwnRankSprites = d.PlayerLeaderboardSprites;
    style.OtherFallbackSprite = d.LeaderboardSprites.empty() ? std::string() : d.LeaderboardSprites.back();
    style.OwnFallbackSprite =
        d.PlayerLeaderboardSprites.empty() ? style.OtherFallbackSprite : d.PlayerLeaderboardSprites.back();
    style.ScoreColors = d.LeaderboardBackgroundColors;
    style.RankColors = d.LeaderboardRankColors;
    if (!d.LeaderboardBackgroundColors.empty()) style.FallbackScoreColor = d.LeaderboardBackgroundColors.back();
    if (!d.LeaderboardRankColors.empty()) style.FallbackRankColor = d.LeaderboardRankColors.back();
    style.CurrencyIcon = d.CurrencySprite;
    style.RankPrizes = d.RankPrizes;
    return style;
}

std::vector<PlayerRankBar> PvpCommunityEvent::BuildLeaderboardEntries() const {
    return LeaderboardRows::Bars(Leaderboard(), OwnUserId(), StyleOf(Definition()));
}

std::vector<Data::RewardData> PvpCommunityEvent::PrizesFor(int place) const {
    const auto& prizes = Definition().RankPrizes;
    if (place < 1 || static_cast<std::size_t>(place) > prizes.size()) return {};
    return prizes[static_cast<std::size_t>(place - 1)];
}

// ---- The button ---------------------------------------------------------------------------------------

void PvpCommunityEvent::RefreshEventScores() {
    auto id = GetActiveEventInstance();
    if (!id || !HasEventEntry(*id)) return;
    auto* button = Button();
    if (!button) return;
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = ActiveFigures();
    if (f.Next >= 0 && static_cast<std::size_t>(f.Next) < track.size()) {
        button->SetProgress(f.Current, f.Target, &track[static_cast<std::size_t>(f.Next)].Reward);
        button->SetRank(f.Next + 1);
    } else {
        button->MarkProgressDone();
        button->SetRank(0);
    }
    const int place = OwnPlace();
    button->SetGroupRank(place == NoPlace ? 0 : place, true);
    if (auto* pip = button->NotificationPip.Get(); pip && pip->Owner()) pip->Owner()->SetActive(f.Claimable);
    button->SetClaimActive(f.Claimable);
}

// ---- Personal tiers ---------------------------------------------------------------------------------------

bool PvpCommunityEvent::IsPersonalRewardClaimable(const std::string& instanceId, int index) const {
    if (instanceId.empty() || !HasEventEntry(instanceId)) return false;
    if (index != GetNextPersonalRewardIndex(instanceId)) return false;
    // Only a reached tier: the window offers only those, and the event checks it as well.
    const auto& track = Definition().PersonalRewardTrack;
    return index >= 0 && static_cast<std::size_t>(index) < track.size() &&
           GetEventScore(instanceId) >= track[static_cast<std::size_t>(index)].TargetValue;
}

bool PvpCommunityEvent::TryClaimPersonalReward(const std::string& instanceId, int index) {
    if (!IsPersonalRewardClaimable(instanceId, index)) return false;
    IncrementNextPersonalRewardIndex(instanceId);
    ForceSaveState();
    RefreshEventScores();
    return true;
}

PvpRewardTrackViewData PvpCommunityEvent::BuildTrackViewData(const std::string& id) {
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = HasEventEntry(id) ? FiguresOf(track, GetEventScore(id), GetNextPersonalRewardIndex(id))
                                        : FiguresOf(track, 0, 0);
    PvpRewardTrackViewData d;
    d.EndDate = ActiveEventEndDate();
    d.PersonalCurrentValue = f.Current;
    d.PersonalTargetValue = f.Target;
    d.NextPersonalRewardIndex = f.Next;
    d.PersonalRewardTrack = track;
    d.InstanceId = id;
    d.EventId = Events::EventSchedule::GetEventPrefix(id);
    std::weak_ptr<int> alive = alive_;
    d.IsRewardClaimable = [this, alive, id](int index) {
        return !alive.expired() && IsPersonalRewardClaimable(id, index);
    };
    d.TryClaimReward = [this, alive, id](int index) { return !alive.expired() && TryClaimPersonalReward(id, index); };
    return d;
}

void PvpCommunityEvent::ShowTrackView(PvpRewardTrackViewData data, Figures f) {
    if (services_->analytics) {
        Framework::Core::EventParameters p{{"Reason", AnalyticsReason},
                                           {"Type", "RewardTrack"},
                                           {"EventId", Definition().CachedName},
                                           {"EventInstanceId", data.InstanceId},
                                           {"PersonalCurrent", std::to_string(f.Current)},
                                           {"PersonalTarget", std::to_string(f.Target)},
                                           {"ClaimedPersonalRewards", std::to_string(f.Next)},
                                           {"EarnedPersonalRewards", std::to_string(f.Earned)}};
        services_->analytics->Invoke("ScreenView", p);
    }
    Show<VavozurizArivCommunityRewardTrackView>(*services_->signals, std::move(data));
}

void PvpCommunityEvent::OnClaimButtonClicked() {
    auto id = GetActiveEventInstance();
    if (!id || id->empty() || !HasEventEntry(*id)) return;
    ShowTrackView(BuildTrackViewData(*id), ActiveFigures());
}

std::function<void()> PvpCommunityEvent::BuildPersonalRewardCallback(const std::string& id) {
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = HasEventEntry(id) ? FiguresOf(track, GetEventScore(id), GetNextPersonalRewardIndex(id))
                                        : FiguresOf(track, 0, 0);
    if (!f.Claimable) return {};
    auto data = BuildTrackViewData(id);
    std::weak_ptr<int> alive = alive_;
    return [this, alive, data, f] {
        if (!alive.expired()) ShowTrackView(data, f);
    };
}

// ---- The race window ------------------------------------------------------------------------------------

PvpRaceViewData PvpCommunityEvent::BuildRaceViewData() const {
    PvpRaceViewData d;
    auto id = GetActiveEventInstance();
    if (!id) return d;
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = ActiveFigures();
    d.EndDate = ActiveEventEndDate();
    d.LeaderboardEntries = BuildLeaderboardEntries();
    const std::string own = OwnUserId();
    for (const auto& row : d.LeaderboardEntries)
        if (!own.empty() && row.UserId == own) d.PlayerEntry = row;
    d.PersonalCurrentValue = f.Current;
    d.PersonalTargetValue = f.Target;
    d.NextPersonalRewardIndex = f.Next;
    if (f.Next >= 0 && static_cast<std::size_t>(f.Next) < track.size())
        d.PersonalReward = track[static_cast<std::size_t>(f.Next)].Reward;
    d.PersonalRewardTrack = track;
    d.EventId = Definition().CachedName;
    d.EventInstanceId = *id;
    return d;
}

void PvpCommunityEvent::ShowEventView() {
    auto id = GetActiveEventInstance();
    if (!id || id->empty()) return;
    auto data = BuildRaceViewData();
    if (services_->analytics) {
        const Figures f = ActiveFigures();
        Framework::Core::EventParameters p{{"Reason", AnalyticsReason},
                                           {"Type", "Event"},
                                           {"EventId", Definition().CachedName},
                                           {"EventInstanceId", *id},
                                           {"GroupId", GetGroupId(*id).value_or("")},
                                           {"Level", std::to_string(data.PlayerEntry ? data.PlayerEntry->Rank : 0)},
                                           {"Balance", std::to_string(f.Score)},
                                           {"ClaimedPersonalRewards", std::to_string(f.Next)},
                                           {"EarnedPersonalRewards", std::to_string(f.Earned)}};
        services_->analytics->Invoke("ScreenView", p);
    }
    Show<VavozurizArivCommunityEventView>(*services_->signals, std::move(data));
}

// ---- The end -----------------------------------------------------------------------------------------------

Async::Task<void> PvpCommunityEvent::ProcessEndOfEventInternal() {
    SendEndAnalytics();
    auto active = GetActiveEventInstance();
    if (!active || active->empty()) co_return;
    const std::string id = *active;
    if (GetEventScore(id) < Definition().GroupRegistrationScore) co_return;
    if (services_->ranked && services_->ranked->IsRankClaimed(id)) {
        Engine::Log::Info("[PvpCommunityEvent] rank for " + id + " already claimed; skipping the end view");
        if (auto follow = BuildPersonalRewardCallback(id)) follow();
        co_return;
    }
    std::weak_ptr<int> alive = alive_;
    co_await SendEventScore(id, GetEventScore(id));
    if (alive.expired()) co_return;
    ShowEndView(PrizesFor(OwnPlace()), id);
}

void PvpCommunityEvent::ShowEndView(const std::vector<Data::RewardData>& prizes, const std::string& id) {
    auto rows = BuildLeaderboardEntries();
    const std::string own = OwnUserId();
    std::optional<PlayerRankBar> mine;
    for (const auto& row : rows)
        if (!own.empty() && row.UserId == own) mine = row;
    if (!mine) {
        std::string ids;
        for (const auto& row : rows) ids += (ids.empty() ? "" : ", ") + row.UserId;
        Engine::Log::Error("ShowEndView: could not find player entry for user " + own + ". Leaderboard user IDs: [" +
                           ids + "]");
        return;
    }
    auto follow = BuildPersonalRewardCallback(id);
    if (services_->ranked) services_->ranked->BeginForegroundClaim(id);
    PvpRaceEndViewData d;
    d.LeaderboardEntries = std::move(rows);
    d.PlayerEntry = mine;
    d.RankRewards = prizes;
    d.TransactionId = id + "_rank";
    d.InstanceId = id;
    d.EventId = Events::EventSchedule::GetEventPrefix(id);
    std::weak_ptr<int> alive = alive_;
    auto ranked = services_->ranked;
    d.TryClaimRankRewards = [ranked, id] { return !ranked || ranked->TryClaim(id); };
    d.IsRankClaimed = [ranked, id] { return ranked && ranked->IsRankClaimed(id); };
    d.OnClosed = [ranked, id, follow] {
        if (ranked) ranked->EndForegroundClaim(id);
        if (follow) follow();
    };
    Show<VavozurizArivCommunityEventEndView>(*services_->signals, std::move(d), false);
}

}  // namespace Pebblefen::Community
