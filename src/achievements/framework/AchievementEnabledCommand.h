/*
 * Declares the command that listens for the on/off signal of the achievements. It subscribes in
 * its constructor and stops in Dispose, and between the two each signal leads to one Execute call.
 * It keeps no flag of its own, so whether the achievements are on cannot be asked here.
 */
#pragma once
// Switches the achievements on: statistics count, prerequisites unlock, the tracker starts.
#include <memory>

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

class AchievementStateUpdater;
class AchievementRequirementsProcessor;
class IAchievementTracker;

class AchievementEnabledCommand final : public Di::IDisposable {
public:
    struct Signal {
        // Defaults to false, so a signal sent without setting it starts nothing.
        bool IsEnabled = false;
    };

    using Deps =
        Di::Deps<Di::SignalBus, AchievementStateUpdater, AchievementRequirementsProcessor, IAchievementTracker>;
    // Subscribes at once.
    AchievementEnabledCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementStateUpdater> updater,
                              std::shared_ptr<AchievementRequirementsProcessor> requirements,
                              std::shared_ptr<IAchievementTracker> tracker);
    ~AchievementEnabledCommand() override;
    // Only the link to the bus is dropped; the services are released when the command is
    // destroyed.
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementStateUpdater> updater_;
    std::shared_ptr<AchievementRequirementsProcessor> requirements_;
    std::shared_ptr<IAchievementTracker> tracker_;
    // Members are destroyed in reverse order, so the subscription goes before the services that
    // its handler calls.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
