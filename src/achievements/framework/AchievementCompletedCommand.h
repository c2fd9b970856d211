/*
 * Declares a command that is driven by signals rather than by direct calls. Construction starts
 * the listening and Dispose ends it, while Execute holds the work for one signal. The services are
 * shared, so the command keeps them alive for as long as it exists.
 */
#pragma once
// Marks a running achievement as reached: Completed, saved at once, listeners refreshed.
#include <memory>
#include <string>

#include "data/AchievementData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
// Forward declarations are enough here, because the header uses these types only through shared
// pointers and as template arguments.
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
class SendAchievementEventCommand;

class AchievementCompletedCommand final : public Di::IDisposable {
public:
    struct Signal {
        std::string Achievement;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<AchievementState>, SendAchievementEventCommand,
                          Framework::Core::ITimeProvider>;
    // Subscribes at once.
    AchievementCompletedCommand(std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData,
                                std::shared_ptr<SendAchievementEventCommand> analytics,
                                std::shared_ptr<Framework::Core::ITimeProvider> time);
    ~AchievementCompletedCommand() override;
    // Replaces the subscription with an empty one; the services stay, so a direct call to Execute
    // still works afterwards.
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData_;
    std::shared_ptr<SendAchievementEventCommand> analytics_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    // Declared last, therefore destroyed first, while the services its handler uses still exist.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
