#pragma once
// The competitive group race: the players of a group race for the highest score. The player's
// own score runs through a personal track whose tiers are claimed one by one in the track window
// (a score increase never pays them); when the instance ends, the final place in the group pays
// that place's prizes once, through the end window or, for a player who never saw it, through the
// recovery of owed rewards (both under the instance's rank claim key). Its strip button shows the
// progress in the current tier, the tier's number, the own place and a claim marker while a
// reached tier waits; a tap opens the track window then, the race window otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/PvpCommunityEventViewData.h"
#include "community/RecordedCommunityEvent.h"
#include "data/CommunityEventData.h"

namespace Pebblefen::Data {
class PvpCommunityEventState;
}

namespace Pebblefen::Community {

class PvpCommunityEvent : public RecordedCommunityEvent<Data::PvpCommunityEventState, Data::PvpCommunityEventData> {
public:
    static constexpr const char* RaceViewName = "VavozurizArivCommunityEventView";
    static constexpr const char* TrackViewName = "VavozurizArivCommunityRewardTrackView";
    static constexpr const char* EndViewName = "VavozurizArivCommunityEventEndView";
    static constexpr const char* AnalyticsReason = "VavozurizAriv";
    static constexpr const char* RewardLabel = "PvP Community Event Personal";
    static constexpr int NoPlace = 2147483647;

    struct ShowEventViewSignal {};
    struct ShowRewardTrackSignal {};

    PvpCommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                      std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social = {});

    // The figures of the active instance's entry (all 0 without one).
    using Figures = PersonalTrackFigures;
    Figures ActiveFigures() const { return ActivePersonalTrackFigures(); }
    // The own 1-based place, NoPlace when the player has no row.
    int OwnPlace() const;
    // The race's rows of the current leaderboard, styled by the definition.
    std::vector<PlayerRankBar> BuildLeaderboardEntries() const;
    static RankBarStyle StyleOf(const Data::PvpCommunityEventData& definition);
    // The prizes of a final place; empty past the list or without a place.
    std::vector<Data::RewardData> PrizesFor(int place) const;

    void RefreshEventScores() override;
    void ShowEventView();
    // The personal track window of the active instance (also the claim marker's tap).
    void OnClaimButtonClicked();
    // The next tier of `instanceId` is `index` (the score is tested as well: only a reached tier).
    bool IsPersonalRewardClaimable(const std::string& instanceId, int index) const;
    // Advances the next tier past `index` when claimable; force-saves and refreshes the button.
    bool TryClaimPersonalReward(const std::string& instanceId, int index);
    // The end window of instance `id` with the prizes of the player's final place.
    void ShowEndView(const std::vector<Data::RewardData>& prizes, const std::string& id);
    // Opens the track window of `id` with the values as they are now, when a reached tier is
    // unclaimed; none otherwise.
    std::function<void()> BuildPersonalRewardCallback(const std::string& id);

    PvpRaceViewData BuildRaceViewData() const;
    PvpRewardTrackViewData BuildTrackViewData(const std::string& id);

    const Data::PvpCommunityEventData& Definition() const override;

protected:
    Async::Task<void> ProcessEndOfEventInternal() override;
    void SubscribeEventSpecificSignals() override;
    void UnsubscribeEventSpecificSignals() override;
    std::string EventViewType() const override { return RaceViewName; }
    void OnEventButtonClicked() override;
    std::string EventRewardLabel() const override { return RewardLabel; }
    bool ShouldAutoGrantPersonalRewards() const override { return false; }
    std::optional<Data::RankedRewardState::EventKind> RankedRewardKind() const override {
        return Data::RankedRewardState::EventKind::Pvp;
    }
    Async::Task<void> PreloadAdditionalViews() override;

private:
    void ShowTrackView(PvpRewardTrackViewData data, Figures figures);

    Di::Subscription showView_, showTrack_;
};

}  // namespace Pebblefen::Community
