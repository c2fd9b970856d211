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

#include "community/CommunityEventViewData.h"
#include "community/RecordedCommunityEvent.h"
#include "data/CommunityEventData.h"

namespace Pebblefen::Data {
class CommunityEventState;
}

namespace Pebblefen::Community {

class CommunityEvent : public RecordedCommunityEvent<Data::CommunityEventState, Data::CommunityEventData> {
public:
    static constexpr const char* ViewName = "CommunityEventView";
    static constexpr const char* RewardLabel = "Community Event Personal";
    static constexpr const char* ClaimReason = "CommunityEvent";

    struct ShowEventViewSignal {};
    struct ClaimCommunityRewardSignal {
        std::string EventId;
        Engine::Vec2 TouchPosition;
        int Index = 0;
        std::function<void()> OnComplete;
    };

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
    const Data::CommunityEventData& Definition() const override;

protected:
    Async::Task<void> ProcessEndOfEventInternal() override;
    void SubscribeEventSpecificSignals() override;
    void UnsubscribeEventSpecificSignals() override;
    std::string EventViewType() const override { return ViewName; }
    void OnEventButtonClicked() override { ShowEventView(); }
    std::string EventRewardLabel() const override { return RewardLabel; }
    std::optional<Data::RankedRewardState::EventKind> RankedRewardKind() const override {
        return Data::RankedRewardState::EventKind::Community;
    }

private:
    Di::Subscription showView_, claim_;
};

}  // namespace Pebblefen::Community
