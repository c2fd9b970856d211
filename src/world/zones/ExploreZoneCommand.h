#pragma once
// The timed unlock of a zone paid in coins: StartUnlockSignal charges the zone's UnlockCost and
// starts its timer with a local notification for its end (a zone of no duration opens at once);
// RushSignal opens it now or takes minutes off. A zone that already has a timer is never charged
// again: a running one is left to run, one that has run out opens. The command is ready for a
// view that offers the timed path; no installer binds it yet, and zones open through their tasks.
#include <memory>
#include <optional>

#include "accounts/INotificationManager.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Rewards {
class ICurrencyTracker;
}

namespace Pebblefen::World {

class UnlockZone;

class ExploreZoneCommand {
public:
    struct StartUnlockSignal {
        UnlockZone* ZoneToUnlock = nullptr;
    };
    struct RushSignal {
        bool RushAll = false;
        int RushMinutes = 0;
        UnlockZone* ZoneToRush = nullptr;
    };

    ExploreZoneCommand(std::shared_ptr<Di::SignalBus> signals,
                       std::shared_ptr<Framework::Rewards::ICurrencyTracker> currencyTracker,
                       std::shared_ptr<Accounts::INotificationManager> notifications);

    void StartUnlock(const StartUnlockSignal& signal);
    void Rush(const RushSignal& signal);
    static Accounts::Notification GetNotification(const UnlockZone& zone);

private:
    void Schedule(UnlockZone& zone);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Rewards::ICurrencyTracker> currency_;
    std::shared_ptr<Accounts::INotificationManager> notifications_;
    std::optional<Di::Subscription> startSubscription_;
    std::optional<Di::Subscription> rushSubscription_;
};

}  // namespace Pebblefen::World
