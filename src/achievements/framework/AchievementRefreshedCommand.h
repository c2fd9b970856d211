/*
 * Holds a bus subscription from construction until Dispose or destruction, passing each incoming
 * signal to Execute.
 */
#pragma once
// After a daily or weekly roll: every listener refreshes.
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

class AchievementRefreshedCommand final : public Di::IDisposable {
public:
    struct Signal {
        Data::AchievementRefresh Refresh = Data::AchievementRefresh::Daily;
    };

    using Deps = Di::Deps<Di::SignalBus>;
    // Subscribes at once.
    explicit AchievementRefreshedCommand(std::shared_ptr<Di::SignalBus> signals);
    ~AchievementRefreshedCommand() override;
    // Assigning an empty subscription drops the held one; a second call only replaces one empty
    // subscription with another.
    void Dispose() override { subscription_ = {}; }

    void Execute(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    // Declared after signals_, so it is destroyed first, while this object still holds the bus.
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
