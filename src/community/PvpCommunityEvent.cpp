/*
 * Runs a group race on the player's side, from the strip button to the closing window. Button taps
 * and two signals lead to the race window or the tier window, each handed a snapshot of the
 * current figures. Tier claims come back through callbacks that test live state, advance the
 * stored index, save, and redraw the button. At the end the score is sent first, then the place is
 * read and the end window opens, while a hold on the instance keeps the ranked service's recovery
 * away. Code that may run after the event is gone tests the lifetime token alive_ before touching
 * it.
 */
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

// The payload travels in a std::any, which casts back only to the exact type put in, so a changed
// argument type at a call site still compiles and fails only when the view unpacks it.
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
    : RecordedCommunityEvent(std::move(services), std::move(state), std::move(definitions), std::move(social)) {}

const Data::PvpCommunityEventData& PvpCommunityEvent::Definition() const {
    return definitions_->PvpCommunityEventData();
}

Async::Task<void> PvpCommunityEvent::PreloadAdditionalViews() {
    if (services_->views) co_await services_->views->PreloadView(TrackViewName, "");
}

// ---- Signals ----------------------------------------------------------------------------------------

void PvpCommunityEvent::SubscribeEventSpecificSignals() {
    // The handlers capture a bare this, so they are registered with a weak copy of alive_ as
    // owner; a shared copy would keep the token from expiring with the event.
    std::weak_ptr<void> owner(alive_);
    showView_ = services_->signals->Subscribe<ShowEventViewSignal>([this] { ShowEventView(); }, owner);
    showTrack_ = services_->signals->Subscribe<ShowRewardTrackSignal>([this] { OnClaimButtonClicked(); }, owner);
}

void PvpCommunityEvent::UnsubscribeEventSpecificSignals() {
    showView_ = {};
    showTrack_ = {};
}

// The claim path calls its handler directly, but the race path goes through the signal, so it
// opens a window only while SubscribeEventSpecificSignals is in effect.
void PvpCommunityEvent::OnEventButtonClicked() {
    // A reached tier waiting: the tap leads to its claim; otherwise to the race.
    if (ActiveFigures().Claimable)
        OnClaimButtonClicked();
    else
        services_->signals->Fire(ShowEventViewSignal{});
}

// ---- Figures ----------------------------------------------------------------------------------------

int PvpCommunityEvent::OwnPlace() const {
    // The base's position counts from 0: position 0 becomes place 1. Without a row the result is
    // NoPlace, a value past the end of a prize list, so PrizesFor answers it with nothing.
    const auto own = OwnPosition();
    return own ? static_cast<int>(*own) + 1 : NoPlace;
}

RankBarStyle PvpCommunityEvent::StyleOf(const Data::PvpCommunityEventData& d) {
    RankBarStyle style;
    style.OtherRankSprites = d.LeaderboardSprites;
    style.OwnRankSprites = d.PlayerLeaderboardSprites;
    // The last sprite of a list doubles as its fallback. If the own list is empty, the own row
    // borrows the fallback of the other rows, so this line must run before the next one.
    style.OtherFallbackSprite = d.LeaderboardSprites.empty() ? std::string() : d.LeaderboardSprites.back();
    style.OwnFallbackSprite =
        d.PlayerLeaderboardSprites.empty() ? style.OtherFallbackSprite : d.PlayerLeaderboardSprites.back();
    style.ScoreColors = d.LeaderboardBackgroundColors;
    style.RankColors = d.LeaderboardRankColors;
    // back() on an empty vector is undefined, hence the tests; with an empty list the style keeps
    // its default colour.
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
    // Places count from 1. With three prizes, place 3 reads index 2, while place 4 and NoPlace
    // return an empty list. Place 0 needs the first test, because it would pass the size test and
    // then index with -1.
    if (place < 1 || static_cast<std::size_t>(place) > prizes.size()) return {};
    return prizes[static_cast<std::size_t>(place - 1)];
}

// ---- The button ---------------------------------------------------------------------------------------

void PvpCommunityEvent::RefreshEventScores() {
    const Figures f = ActiveFigures();
    // This call both draws the tier progress and hands back the button; null means there is none
    // to update.
    auto* button = ShowPersonalProgress(f);
    if (!button) return;
    // Next is a 0-based index and the button shows a 1-based number: Next 2 is shown as 3. Outside
    // the track the button gets 0.
    button->SetRank(f.InTrack ? f.Next + 1 : 0);
    const int place = OwnPlace();
    // NoPlace is a huge sentinel that must not reach the button as a number, so it is turned into
    // 0.
    button->SetGroupRank(place == NoPlace ? 0 : place, true);
    if (auto* pip = button->NotificationPip.Get(); pip && pip->Owner()) pip->Owner()->SetActive(f.Claimable);
    button->SetClaimActive(f.Claimable);
}

// ---- Personal tiers ---------------------------------------------------------------------------------------

bool PvpCommunityEvent::IsPersonalRewardClaimable(const std::string& instanceId, int index) const {
    if (instanceId.empty() || !HasEventEntry(instanceId)) return false;
    // Only the next index passes, so tiers are claimed strictly in order and a repeated claim of
    // the same tier fails once the index has moved on.
    if (index != GetNextPersonalRewardIndex(instanceId)) return false;
    // Only a reached tier: the window offers only those, and the event checks it as well.
    const auto& track = Definition().PersonalRewardTrack;
    // The range test comes before the array access, which also covers a player who has finished
    // the track. The target itself counts as reached: for a target of 100, a score of 99 is
    // refused and 100 accepted.
    return index >= 0 && static_cast<std::size_t>(index) < track.size() &&
           GetEventScore(instanceId) >= track[static_cast<std::size_t>(index)].TargetValue;
}

// The index is advanced and saved before true is returned, so a second call with the same index
// gets false. RankedRewardService starts its recovery at the stored index as well, so a claim that
// was not recorded here would look owed to it.
bool PvpCommunityEvent::TryClaimPersonalReward(const std::string& instanceId, int index) {
    if (!IsPersonalRewardClaimable(instanceId, index)) return false;
    IncrementNextPersonalRewardIndex(instanceId);
    ForceSaveState();
    RefreshEventScores();
    return true;
}

// The values are a snapshot for display, while the two callbacks test the live entry on each call.
// They keep the id they were built with, so a window left open never claims for a later instance.
PvpRewardTrackViewData PvpCommunityEvent::BuildTrackViewData(const std::string& id) {
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = PersonalTrackFiguresOf(id);
    PvpRewardTrackViewData d;
    d.EndDate = ActiveEventEndDate();
    d.PersonalCurrentValue = f.Current;
    d.PersonalTargetValue = f.Target;
    d.NextPersonalRewardIndex = f.Next;
    d.PersonalRewardTrack = track;
    d.InstanceId = id;
    d.EventId = Events::EventSchedule::GetEventPrefix(id);
    // The window can outlive the event. The token is tested first in both callbacks, and the short
    // circuit keeps this untouched once it has expired.
    std::weak_ptr<int> alive = alive_;
    d.IsRewardClaimable = [this, alive, id](int index) {
        return !alive.expired() && IsPersonalRewardClaimable(id, index);
    };
    d.TryClaimReward = [this, alive, id](int index) { return !alive.expired() && TryClaimPersonalReward(id, index); };
    return d;
}

void PvpCommunityEvent::ShowTrackView(PvpRewardTrackViewData data, Figures f) {
    // The analytics read data.InstanceId, so they must come before data is moved into the signal
    // below.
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
    // An empty function means that no reached tier is waiting; callers test it before calling.
    // Otherwise data and figures are frozen here, so the window shows the state at build time even
    // if it opens much later, but its claims still check live state.
    const Figures f = PersonalTrackFiguresOf(id);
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
    // Without an active instance the caller gets default values, not an error.
    if (!id) return d;
    const auto& track = Definition().PersonalRewardTrack;
    const Figures f = ActiveFigures();
    d.EndDate = ActiveEventEndDate();
    d.LeaderboardEntries = BuildLeaderboardEntries();
    const std::string own = OwnUserId();
    // The test for an empty own id keeps a player without one from being matched to a row whose id
    // is empty too.
    for (const auto& row : d.LeaderboardEntries)
        if (!own.empty() && row.UserId == own) d.PlayerEntry = row;
    d.PersonalCurrentValue = f.Current;
    d.PersonalTargetValue = f.Target;
    d.NextPersonalRewardIndex = f.Next;
    // After the last tier Next equals the track's size, for example 5 in a track of five, and
    // PersonalReward stays unset.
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
    // Built before the analytics, which report the own row's rank as Level, or 0 if the player has
    // no row.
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
    // Sent ahead of the early exits, so it also covers players who scored too little to see an end
    // window.
    SendEndAnalytics();
    auto active = GetActiveEventInstance();
    if (!active || active->empty()) co_return;
    const std::string id = *active;
    if (GetEventScore(id) < Definition().GroupRegistrationScore) co_return;
    // With the rank already claimed, the end window would have nothing to pay; a reached personal
    // tier may still be waiting, so its window opens directly.
    if (services_->ranked && services_->ranked->IsRankClaimed(id)) {
        Engine::Log::Info("[PvpCommunityEvent] rank for " + id + " already claimed; skipping the end view");
        if (auto follow = BuildPersonalRewardCallback(id)) follow();
        co_return;
    }
    // Copied before the wait, because reading alive_ afterwards would itself touch an event that
    // may be gone. The place is looked up only after the score has been sent.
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
    // This exit comes before BeginForegroundClaim on purpose: no window opens here, so nothing
    // would release the hold and recovery would skip the instance for as long as the service
    // lives.
    if (!mine) {
        std::string ids;
        for (const auto& row : rows) ids += (ids.empty() ? "" : ", ") + row.UserId;
        Engine::Log::Error("ShowEndView: could not find player entry for user " + own + ". Leaderboard user IDs: [" +
                           ids + "]");
        return;
    }
    // Built before the end window opens, so the tier window that follows on closing shows the
    // figures of this moment.
    auto follow = BuildPersonalRewardCallback(id);
    // From here until the window claims or closes, TryRecover leaves this instance alone, so the
    // two paths do not compete for the same prize.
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
    // These callbacks hold the service and the id instead of this, so they work after the event is
    // gone. Without a ranked service a claim is always allowed and never reported as claimed.
    d.TryClaimRankRewards = [ranked, id] { return !ranked || ranked->TryClaim(id); };
    d.IsRankClaimed = [ranked, id] { return ranked && ranked->IsRankClaimed(id); };
    // The hold is released even if the player closed the window without claiming, which lets
    // recovery pay the rank later.
    d.OnClosed = [ranked, id, follow] {
        if (ranked) ranked->EndForegroundClaim(id);
        if (follow) follow();
    };
    // The false keeps a tap on the overlay from closing the window.
    Show<VavozurizArivCommunityEventEndView>(*services_->signals, std::move(d), false);
}

}  // namespace Pebblefen::Community
