/*
 * Turns the group's leaderboard and the player's stored entry into what the strip button and the
 * event window show, and pays shared tiers on request. A claim arrives as a signal, is checked
 * against the entry and the leaderboard sum, and goes through the ledger and the save before the
 * bus hears of it. The claimed indexes kept in the entry feed the pip and the window data, so they
 * must be written before either is refreshed. When an instance ends, its score is uploaded first
 * and its final window is shown after that.
 */
#include "community/CommunityEvent.h"

#include <algorithm>
#include <stdexcept>

#include "community/CommunityEventServices.h"
#include "community/CommunityEventView.h"
#include "community/IRankedRewards.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/records/CommunityEventState.h"
#include "data/records/RecordJson.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "social/SocialDocuments.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"

namespace Pebblefen::Community {

CommunityEvent::CommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                               std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social)
    : RecordedCommunityEvent(std::move(services), std::move(state), std::move(definitions), std::move(social)) {}

const Data::CommunityEventData& CommunityEvent::Definition() const { return definitions_->CommunityEventData(); }

// ---- Signals ----------------------------------------------------------------------------------------

void CommunityEvent::SubscribeEventSpecificSignals() {
    // Both handlers capture this, so the subscriptions get alive_ as their owner. The pointer is
    // weak: a subscription does not prolong that lifetime.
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
    // Summed in 64 bits, so a group of large scores cannot overflow an int. An empty leaderboard
    // gives 0.
    long long total = 0;
    for (const auto& row : Leaderboard()) total += row.Score;
    return total;
}

// Counts tiers from the front and stops at the first one out of reach, so the track has to be in
// ascending order. With targets 100, 250 and 500, a total of 300 gives 2. The result doubles as a
// bound: tier i is reached exactly when i is below it, which ClaimCommunityReward relies on.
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
    // The window counts the score past the last tier once the track is done.
    const auto f = PersonalTrackFiguresOf(*id);
    // Takes Score - Base instead of the figures' own Current, which is 0 on a finished track. With
    // targets 10 and 30, score 18 and one tier passed this gives 8 of 20; score 45 with both
    // passed gives 15 of 0.
    return {f.Score - f.Base, f.Target};
}

// ---- The button ---------------------------------------------------------------------------------------

void CommunityEvent::RefreshEventScores() {
    // A null button also stands for a missing instance or entry. The return below therefore guards
    // the dereference of the instance id and keeps the ActiveEvents[id] lookup from inserting an
    // empty entry.
    auto* button = ShowPersonalProgress(ActivePersonalTrackFigures());
    if (!button) return;
    const std::string id = *GetActiveEventInstance();
    const auto own = OwnPosition();
    // The position is 0-based and the button's rank 1-based, which leaves 0 free to mean that the
    // player has no row.
    button->SetRank(own ? static_cast<int>(*own) + 1 : 0);
    const auto& claimed = state_->Data().ActiveEvents[id].CommunityRewardsClaimed;
    // Comparing sizes is enough because a claim is refused when its index is already in the list.
    // With 2 tiers reached and 1 claimed the pip shows; after the second claim it goes.
    if (auto* pip = button->NotificationPip.Get(); pip && pip->Owner())
        pip->Owner()->SetActive(static_cast<int>(claimed.size()) < EarnedCommunityTiers());
    // An open window follows the leaderboard and the score.
    ShowEventView(Definition(), true, false);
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
    // A repeated claim, such as a second tap, pays nothing but still counts as finished: the views
    // are told to refresh and OnComplete runs, so the caller is not left waiting. The refusals for
    // a missing entry and an unreached tier return without calling OnComplete.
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
    // The range test comes first because Index arrives with the signal and is used below to
    // subscript the track.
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
        // The scope spans the ledger grant, the claimed mark and the save, so the three belong to
        // one commit. Apart, an interruption could leave a paid tier that still looks unclaimed.
        // The block closes before the signal is fired, so listeners read the entry with the mark
        // already in it.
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

void CommunityEvent::ShowEventView() { ShowEventView(Definition(), false, false); }

// Only reads state: it looks the entry up with find, and an instance without an entry is shown as
// one with no tiers passed or claimed. With no active instance the result is default data with an
// empty EventId.
CommunityEventViewData CommunityEvent::BuildViewData(const Data::CommunityEventData& config, bool isEventEnded) const {
    CommunityEventViewData d;
    auto id = GetActiveEventInstance();
    if (!id) return d;
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(*id);
    const Data::CommunityEventState::ActiveEventEntry entry =
        it == events.end() ? Data::CommunityEventState::ActiveEventEntry{} : it->second;
    d.EventId = *id;
    d.Banner = config.Banner;
    d.CurrencySprite = config.CurrencySprite;
    d.CurrencySpriteName = config.CurrencySpriteName;
    d.IsEventEnded = isEventEnded;
    const auto figures = PersonalFigures();
    d.PersonalScore = figures.Current;
    d.PersonalTarget = figures.Target;
    d.PersonalRewardsCollected = entry.NextPersonalRewardIndex;
    d.PersonalRewardsTotal = static_cast<int>(config.PersonalRewardTrack.size());
    const int n = entry.NextPersonalRewardIndex;
    // Past the last tier there is no next reward, so PersonalReward and its amount keep their
    // defaults.
    if (n >= 0 && static_cast<std::size_t>(n) < config.PersonalRewardTrack.size()) {
        d.PersonalReward = config.PersonalRewardTrack[n].Reward;
        d.PersonalRewardAmount = d.PersonalReward->Name;
    }
    for (std::size_t i = 0; i < config.SharedRewardTrack.size(); ++i) {
        const bool claimed = std::find(entry.CommunityRewardsClaimed.begin(), entry.CommunityRewardsClaimed.end(),
                                       static_cast<int>(i)) != entry.CommunityRewardsClaimed.end();
        d.CommunityRewards.push_back({config.SharedRewardTrack[i].TargetValue, claimed});
    }
    const std::string own = OwnUserId();
    int rank = 0;
    // Ranks follow the rows' order, which UpdateGroupScores has sorted by score. Equal scores get
    // different ranks: 50, 50, 30 become 1, 2, 3.
    for (const auto& row : Leaderboard()) {
        // The test for an empty own id keeps a row with an empty UserId from being marked as the
        // player's before his id is known.
        d.LeaderboardItems.push_back({row.Username.value_or("Player"), row.Score, ++rank, row.UserId.value_or(""),
                                      !own.empty() && row.UserId == own, std::nullopt});
        d.LeaderboardItems.back().IsSimulated = row.Simulated;
        if (row.Avatar) {
            try {
                // Read into a local first, so a document that fails halfway leaves the row without
                // an avatar instead of with a partly filled one. The catch sits inside the loop,
                // so one bad avatar does not cost the remaining rows.
                Data::AvatarState avatar;
                Data::RecordJson::FromRecordJson(Social::SocialDocuments::ToJson(Backend::DocumentValue(*row.Avatar)),
                                                 avatar);
                d.LeaderboardItems.back().Avatar = std::move(avatar);
            } catch (const std::exception&) {
                // An avatar that does not read shows the player's preset.
            }
        }
    }
    d.GroupRegistrationScore = config.GroupRegistrationScore;
    d.SharedRewardTrack = config.SharedRewardTrack;
    return d;
}

void CommunityEvent::ShowEventView(const Data::CommunityEventData& config, bool refreshDataOnly, bool isEventEnded) {
    auto id = GetActiveEventInstance();
    if (!id) return;
    auto data = BuildViewData(config, isEventEnded);
    // RefreshEventScores comes through here with refreshDataOnly set; without this test score
    // updates would be logged as screen views.
    if (!refreshDataOnly && services_->analytics) {
        const auto own = OwnPosition();
        int claimed = static_cast<int>(state_->Data().ActiveEvents[*id].CommunityRewardsClaimed.size());
        Framework::Core::EventParameters p{{"Reason", "CommunityChallenge"},
                                           {"Type", "Event"},
                                           {"Level", std::to_string(own ? *own + 1 : 0)},
                                           {"ClaimedGroupRewards", std::to_string(claimed)},
                                           {"EarnedGroupRewards", std::to_string(EarnedCommunityTiers())},
                                           {"Balance", std::to_string(GetEventScore(*id))},
                                           {"EventId", config.CachedName},
                                           {"EventInstanceId", *id},
                                           {"GroupId", GetGroupId(*id).value_or("")}};
        services_->analytics->Invoke("ScreenView", p);
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<CommunityEventView>();
    show.Data = std::move(data);
    show.RefreshDataOnly = refreshDataOnly;
    // The lower number puts an ended instance's window ahead of those shown with priority 0.
    show.Priority = isEventEnded ? -100 : 0;
    services_->signals->Fire(show);
}

Async::Task<void> CommunityEvent::ProcessEndOfEventInternal() {
    SendEndAnalytics();
    auto id = GetActiveEventInstance();
    if (!id) co_return;
    const auto& definition = Definition();
    // The loaded definition may already describe another event than the one that ended. Its tiers
    // and registration score would then be wrong for this instance, so the step stops before using
    // them.
    if (definition.CachedName != Events::EventSchedule::GetEventPrefix(*id)) {
        Engine::Log::Warning(Events::EventSchedule::GetEventPrefix(*id) + " event config was not found");
        co_return;
    }
    const int score = GetEventScore(*id);
    // Below the registration score there is no final upload and no closing window: with a
    // registration score of 50, an instance ended at 40 finishes here.
    if (score < definition.GroupRegistrationScore) co_return;
    // Awaited before the claim and the window, because a failed upload throws out of this step and
    // neither may then happen.
    co_await SendEventScore(*id, score);
    // The ended window's claims are the player's own: the recovery leaves the instance alone.
    if (services_->ranked) services_->ranked->BeginForegroundClaim(*id);
    ShowEventView(definition, false, true);
}

}  // namespace Pebblefen::Community
