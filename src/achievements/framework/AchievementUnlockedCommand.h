/*
 * Declares the command that connects the unlock signal to the tracker and to analytics. It holds
 * its services by shared pointer and is driven by its subscription, though Execute can also be
 * called directly.
 */
#pragma once
// Hands newly unlocked achievements to the tracker (refreshable ones wait for a roll) and
// announces those that never roll as active.
#include <memory>
#include <string>
#include <vector>

#include "data/AchievementData.h"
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

class IAchievementTracker;
class AchievementSetCache;
class SendAchievementEventCommand;

class AchievementUnlockedCommand final : public Di::IDisposable {
public:
    struct Signal {
        // Ids of the achievements to unlock; an empty list sends no event.
        std::vector<std::string> UnlockedAchievements;
    };

    using Deps = Di::Deps<Di::SignalBus, IAchievementTracker, AchievementSetCache, SendAchievementEventCommand>;
    // Subscribes at once.
    AchievementUnlockedCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IAchievementTracker> tracker,
                               std::shared_ptr<AchievementSetCache> setCache,
                               std::shared_ptr<SendAchievementEventCommand> analytics);
    ~AchievementUnlockedCommand() override;
    // Gives up the subscription but keeps the services, so a direct call to Execute still works
    // afterwards.
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IAchievementTracker> tracker_;
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<SendAchievementEventCommand> analytics_;
    // Declared last and therefore destroyed first, while the bus and the services used by Execute
    // are still held.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
