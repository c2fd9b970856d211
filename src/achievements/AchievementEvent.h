#pragma once
// The one service every achievement event kind starts, ends and settles its instances with.
//
// A kind runs one schedule instance at a time; the record keeps the instance the player started
// (`ActiveEventInstance`) until it is settled. Enabling starts the cache's active instance when
// nothing else is saved (a saved instance that differs blocks it until it is settled); settling
// an ended instance offers what the player reached and never claimed in the claim window, pays
// it once through the reward ledger under the instance's end key, and only then marks those
// milestones claimed, so a game closed before the tap owes them still at the next start. The
// claim windows of kinds that end together open one after another.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/AchievementData.h"
#include "data/RewardData.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct EventDataBase;
class DataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Events {
class EventSchedule;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;
class AchievementTracker;
class IAchievementEventCache;
class IAchievementEventEnabled;

class AchievementEvent {
public:
    static constexpr const char* BonusEndpointPrefix = "__BonusEndpoint_";
    static constexpr const char* ClaimViewDescription = "The event has ended. Here are the rest of your prizes!";

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Definition = Data::EventDataBase;
    using EnableHandler = std::function<void(const Definition&)>;
    // (definition, showEndView, isBonusTransition)
    using CompleteHandler = std::function<void(const Definition&, bool, bool)>;
    // Where the definitions of the achievement set's events are found by name.
    using DefinitionLookup = std::function<const Definition*(const std::string&)>;
    // Shows the claim window of an ended instance; `onClaim` runs once the rewards are granted
    // (or found granted already). The game's window is the reward ledger's unclaimed-rewards view.
    using ClaimViewPresenter =
        std::function<void(const Definition&, const std::string& instanceId, const std::string& rewardReason,
                           std::vector<Data::RewardData> rewards, std::function<void()> onClaim)>;

    using Deps =
        Di::Deps<Framework::Core::ITimeProvider, AchievementSetCache, Record, AchievementTracker, Di::SignalBus,
                 IAchievementEventEnabled, IAchievementEventCache, Di::Optional<Core::ISendAnalyticsCommand>,
                 Di::Optional<Events::EventSchedule>, Di::Optional<Data::DataLoader>,
                 Di::Optional<Rewards::RewardLedger>, Di::Optional<Core::ILocalizedTextProvider>>;
    AchievementEvent(std::shared_ptr<Framework::Core::ITimeProvider> time,
                     std::shared_ptr<AchievementSetCache> achievementSet, std::shared_ptr<Record> achievementState,
                     std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<Di::SignalBus> signals,
                     std::shared_ptr<IAchievementEventEnabled> eventEnabled,
                     std::shared_ptr<IAchievementEventCache> eventCache,
                     Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                     Di::Optional<Events::EventSchedule> eventSchedule = {},
                     Di::Optional<Data::DataLoader> dataLoader = {}, Di::Optional<Rewards::RewardLedger> ledger = {},
                     Di::Optional<Core::ILocalizedTextProvider> texts = {});
    ~AchievementEvent();
    AchievementEvent(const AchievementEvent&) = delete;
    AchievementEvent& operator=(const AchievementEvent&) = delete;

    // Tests and tools: where definitions are found, and what shows the claim window.
    void SetDefinitionLookup(DefinitionLookup lookup) { lookup_ = std::move(lookup); }
    void SetClaimViewPresenter(ClaimViewPresenter presenter) { presenter_ = std::move(presenter); }
    // Tests: whether the schedule lists an instance as completed, without a schedule.
    void SetCompletedInstances(std::function<bool(const std::string&)> isCompleted) {
        isCompleted_ = std::move(isCompleted);
    }

    void EnableActiveEvent(Data::AchievementEventType eventType, const EnableHandler& onEnable,
                           const EnableHandler& onNewInstance);
    void DisableActiveEvent(const Definition& definition, const std::function<void()>& onDisable);
    void ProcessExpiredEvent(Data::AchievementEventType eventType, CompleteHandler onComplete, bool showClaimView);
    void TryReportEventCompleted(Data::AchievementEventType eventType);
    void ClearActiveEventInstance(Data::AchievementEventType eventType, bool clearTiles);

    void SetEventEndInProgress(Data::AchievementEventType eventType, bool isEnding);
    bool IsEventEndInProgress(Data::AchievementEventType eventType) const;
    void RunOrEnqueueEndClaimFlow(Data::AchievementEventType eventType, std::function<void()> flow);
    void ShowClaimView(const Definition& definition, std::vector<Data::RewardData> unclaimedRewards,
                       std::function<void()> onClaim);

    bool ShouldActivateNotification(const std::string& eventName);
    // Seconds to the instance's end, zero once past.
    double GetEventTimeRemaining(const Definition& definition);
    bool IsActiveInstanceFullyClaimed(Data::AchievementEventType eventType);
    bool HasActiveEventInstanceChanged(Data::AchievementEventType eventType);
    bool IsBonusTransition(const std::string& lastEventInstance, const std::string& currentEventInstance) const;
    static std::string GetEventContextFromInstanceId(const std::string& instanceId);
    // "{Kind}End": the reason and claim-key part of an ended instance's rewards.
    static std::string EndRewardReason(Data::AchievementEventType eventType);

    std::optional<std::string> SavedInstance(Data::AchievementEventType eventType) const;
    // The free track (and the premium one when the player owns it) of an event, in set order.
    std::vector<const Data::AchievementDataBase*> TrackOf(const std::string& eventName, bool withPremium);

private:
    bool IsCompleted(const std::string& instanceId) const;
    const Definition* FindDefinition(const std::string& name) const;
    void SendAnalytics(const char* eventName, const std::string& instanceId);

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<Record> achievementState_;
    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IAchievementEventEnabled> eventEnabled_;
    std::shared_ptr<IAchievementEventCache> eventCache_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Events::EventSchedule> eventSchedule_;
    Di::Optional<Data::DataLoader> dataLoader_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    DefinitionLookup lookup_;
    ClaimViewPresenter presenter_;
    std::function<bool(const std::string&)> isCompleted_;

    std::map<Data::AchievementEventType, bool> eventEndInProgress_;
    std::deque<std::pair<Data::AchievementEventType, std::function<void()>>> pendingEndClaimFlows_;
    bool isGlobalEndClaimFlowActive_ = false;
    std::optional<Data::AchievementEventType> claimFlowOwner_;
};

}  // namespace Pebblefen::Achievements
