#pragma once
// The home screen's three pack-offer slots: makes one slot controller per slot (0, 1, 2, in this
// order) at start and asks them every minute to pick their offers again (RefreshOffersSignal),
// and again when the player closes the level view after a level-up. ResetCooldownSignal lets
// every slot's next refresh through at once (the targeting sends it when an offer may show now).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "shop/DynamicPackController.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IntervalTimers;
}

namespace Pebblefen::Shop {

class HomeScreenOffers final : public Di::IInitializable, public Di::IDisposable {
public:
    struct ResetCooldownSignal {};
    static constexpr int numSlots = 3;

    using Deps = Di::Deps<Framework::Core::IntervalTimers, DynamicPackController::Factory, Di::SignalBus>;
    HomeScreenOffers(std::shared_ptr<Framework::Core::IntervalTimers> timers,
                     std::shared_ptr<DynamicPackController::Factory> factory, std::shared_ptr<Di::SignalBus> signals);
    ~HomeScreenOffers() override;

    void Initialize() override;
    void Dispose() override;
    void ResetCooldown();
    void RefreshOffers();

    const std::vector<std::shared_ptr<DynamicPackController>>& Controllers() const { return controllers_; }

private:
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<DynamicPackController::Factory> factory_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<std::shared_ptr<DynamicPackController>> controllers_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t minuteListener_ = 0;
};

}  // namespace Pebblefen::Shop
