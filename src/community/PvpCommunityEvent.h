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

#include "community/AbstractCommunityEvent.h"
#include "community/PvpCommunityEventViewData.h"
#include "data/CommunityEventData.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class DataLoader;
class PvpCommunityEventState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Social {
class Social;
}

namespace Pebblefen::Community {

class PvpCommunityEvent : public AbstractCommunityEvent {
public:
    static constexpr const char* RaceViewName = "VavozurizArivCommunityEventView";
    static constexpr const char* TrackViewName = "VavozurizArivCommunityRewardTrackView";
    static constexpr const char* EndViewName = "VavozurizArivCommunityEventEndView";
    static constexpr const char* AnalyticsReason = "VavozurizAriv";
    static constexpr const char* RewardLabel = "PvP Community Event Personal";
    static constexpr const char* TriggerSetting = "CommunityEventTrigger";
    static constexpr int NoPlace = 2147483647;

    struct ShowEventViewSignal {};
    struct ShowRewardTrackSignal {};

    using Interfaces = Di::Interfaces<IEventScoreTarget>;
    using Record = Framework::Data::ISaveManager<Data::PvpCommunityEventState>;
    using Deps = Di::Deps<CommunityEventServices, Record, Data::DataLoader, Di::Optional<Social::Social>>;
    PvpCommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                      std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social = {});

    // The figures of the active instance's entry (all 0 without one).
    struct Figures {
        int Next = 0;     // personal tiers claimed
        int Current = 0;  // score inside the current tier
        int Target = 0;   // the current tier's width; 0 once the track is done
        int Earned = 0;   // tiers whose target the score reaches
        int Score = 0;
        bool Claimable = false;  // the current tier is reached
    };
    static Figures FiguresOf(const std::vector<Data::CommunityRewardItem>& track, int score, int next);
    Figures ActiveFigures() const;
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

    // The competitive event's definition in use (the loaded variant).
    virtual const Data::PvpCommunityEventData& Definition() const;

protected:
    const Data::AbstractCommunityEventData& EventData() const override;
    std::optional<std::string> GetActiveEventInstance() const override;
    void SetActiveEventInstance(const std::optional<std::string>& id) override;
    void EnsureEventEntry(const std::string& id) override;
    bool HasEventEntry(const std::string& id) const override;
    int GetEventScore(const std::string& id) const override;
    void SetEventScore(const std::string& id, int score) override;
    std::optional<std::string> GetGroupId(const std::string& id) const override;
    void SetGroupId(const std::string& id, const std::string& group) override;
    int GetNextPersonalRewardIndex(const std::string& id) const override;
    void IncrementNextPersonalRewardIndex(const std::string& id) override;
    void ForceSaveState() override;
    Async::Task<std::vector<Events::ActiveEventRecord>> GetScheduledActiveEvents() override;
    Async::Task<void> ProcessEndOfEventInternal() override;
    void SubscribeEventSpecificSignals() override;
    void UnsubscribeEventSpecificSignals() override;
    std::string EventViewType() const override { return RaceViewName; }
    void OnEventButtonClicked() override;
    bool IsEventUnlocked() const override;
    std::string EventRewardLabel() const override { return RewardLabel; }
    bool ShouldAutoGrantPersonalRewards() const override { return false; }
    bool HasEventView() const override;
    std::optional<Data::RankedRewardState::EventKind> RankedRewardKind() const override {
        return Data::RankedRewardState::EventKind::Pvp;
    }
    Async::Task<void> PreloadAdditionalViews() override;

private:
    void ShowTrackView(PvpRewardTrackViewData data, Figures figures);

    std::shared_ptr<Record> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    Di::Optional<Social::Social> social_;
    Di::Subscription showView_, showTrack_;
};

}  // namespace Pebblefen::Community
