/*
 * Listens on the signal bus from construction on and acts on one context per signal. The set
 * cache, the saved record, the tracker and the clock come in as shared pointers, so these services
 * live at least as long as the command. Dispose drops the subscription but keeps the services.
 */
#pragma once
// Takes every achievement of a context out of play, except those reached or claimed (nothing in
// the game sends it; the debug menu may).
#include <memory>
#include <string>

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

class AchievementState;
class AchievementSetCache;
class IAchievementTracker;

class BlockAchievementsCommand final : public Di::IDisposable {
public:
    struct Signal {
        std::string ContextId;
    };

    using Deps = Di::Deps<Di::SignalBus, AchievementSetCache, Framework::Data::ISaveManager<AchievementState>,
                          IAchievementTracker, Framework::Core::ITimeProvider>;
    // Subscribes at once.
    BlockAchievementsCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementSetCache> setCache,
                             std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData,
                             std::shared_ptr<IAchievementTracker> tracker,
                             std::shared_ptr<Framework::Core::ITimeProvider> time);
    ~BlockAchievementsCommand() override;
    // Assigning an empty handle lets go of the old one; a second call changes nothing more.
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData_;
    std::shared_ptr<IAchievementTracker> tracker_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    // Declared last, so it is destroyed first: the handle goes before the services that the
    // handler works with.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
