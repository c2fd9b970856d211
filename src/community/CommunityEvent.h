#pragma once
// The co-operative group event: everyone in a group earns currency from merges; the sum of the
// group's scores opens shared tiers that each player claims for himself, and each player's own
// score runs through a personal track whose tiers pay as they are reached. Its strip button shows
// the personal progress, the own rank and a pip while a reached group tier waits to be claimed.
// A group tier is claimed once per instance (the ledger's key) and only once the group has
// reached it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "community/AbstractCommunityEvent.h"
#include "community/CommunityEventViewData.h"
#include "data/CommunityEventData.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class CommunityEventState;
class DataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Social {
class Social;
}

namespace Pebblefen::Community {

class CommunityEvent : public AbstractCommunityEvent {
public:
    static constexpr const char* ViewName = "CommunityEventView";
    static constexpr const char* TriggerSetting = "CommunityEventTrigger";
    static constexpr const char* RewardLabel = "Community Event Personal";
    static constexpr const char* ClaimReason = "CommunityEvent";

    struct ShowEventViewSignal {};
    struct ClaimCommunityRewardSignal {
        std::string EventId;
        Engine::Vec2 TouchPosition;
        int Index = 0;
        std::function<void()> OnComplete;
    };

    using Interfaces = Di::Interfaces<IEventScoreTarget>;
    using Record = Framework::Data::ISaveManager<Data::CommunityEventState>;
    using Deps = Di::Deps<CommunityEventServices, Record, Data::DataLoader, Di::Optional<Social::Social>>;
    CommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                   std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social = {});

    void RefreshEventScores() override;
    // Pays tier `Index` of the signal's instance once, when its group has reached it.
    void ClaimCommunityReward(const ClaimCommunityRewardSignal& signal);
    void ShowEventView();
    // The window for `config`: refreshing an open one only, or the ended instance's (shown first).
    void ShowEventView(const Data::CommunityEventData& config, bool refreshDataOnly, bool isEventEnded);
    CommunityEventViewData BuildViewData(const Data::CommunityEventData& config, bool isEventEnded) const;

    // The sum of every row's score on the group leaderboard.
    long long GroupTotal() const;
    // How many shared tiers that total reaches (tiers in order).
    int EarnedCommunityTiers() const;
    // Score inside the current personal tier and that tier's width (0 once the track is done).
    struct PersonalProgress {
        int Current = 0;
        int Target = 0;
    };
    PersonalProgress PersonalFigures() const;
    // The co-operative event's definition in use (the loaded variant).
    virtual const Data::CommunityEventData& Definition() const;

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
    std::string EventViewType() const override { return ViewName; }
    void OnEventButtonClicked() override { ShowEventView(); }
    bool IsEventUnlocked() const override;
    std::string EventRewardLabel() const override { return RewardLabel; }
    bool HasEventView() const override;
    std::optional<Data::RankedRewardState::EventKind> RankedRewardKind() const override {
        return Data::RankedRewardState::EventKind::Community;
    }

private:
    std::shared_ptr<Record> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    Di::Optional<Social::Social> social_;
    Di::Subscription showView_, claim_;
};

}  // namespace Pebblefen::Community
