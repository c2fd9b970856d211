#pragma once
// Claims a completed achievement: the tracker lets go of it, the rewarder pays (unless the
// caller paid already: SkipReward), then it is saved as Claimed, achievements waiting on it may
// unlock, listeners refresh and OnSuccess runs. A claim of an achievement that is not Completed
// does nothing (logged by the tracker).
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementRequirementsProcessor;
class IAchievementRewarder;
class IAchievementTracker;
class SendAchievementEventCommand;

class AchievementClaimedCommand final : public Di::IDisposable {
public:
    static constexpr const char* ClaimReason = "AchievementClaimed";

    struct Signal {
        std::string Achievement;
        // For the rewarder: where the claim was tapped (an Engine::Vec2) pays with flights from
        // there; empty pays through the reward popup.
        std::any RewarderData;
        bool SkipReward = false;
        std::function<void()> OnSuccess;
        std::string EventId;
        std::string EventInstanceId;
        const std::string& Reason() const { return reason_; }

    private:
        std::string reason_ = ClaimReason;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Di::SignalBus, IAchievementTracker, IAchievementRewarder, Record, SendAchievementEventCommand,
                          AchievementRequirementsProcessor, Framework::Core::ITimeProvider>;

    AchievementClaimedCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IAchievementTracker> tracker,
                              std::shared_ptr<IAchievementRewarder> rewarder, std::shared_ptr<Record> saveData,
                              std::shared_ptr<SendAchievementEventCommand> analytics,
                              std::shared_ptr<AchievementRequirementsProcessor> requirements,
                              std::shared_ptr<Framework::Core::ITimeProvider> time);
    ~AchievementClaimedCommand() override;
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    void Finish(const std::string& id, const std::string& eventId, const std::function<void()>& onSuccess);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IAchievementTracker> tracker_;
    std::shared_ptr<IAchievementRewarder> rewarder_;
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<SendAchievementEventCommand> analytics_;
    std::shared_ptr<AchievementRequirementsProcessor> requirements_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
