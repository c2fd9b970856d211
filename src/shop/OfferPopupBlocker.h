#pragma once
// Offers wait while a dialog plays: a dialog's start blocks the home-screen offer popups
// (BlockOfferPopupSignal true), its end lets them show again (false). A tutorial step may hold
// them back too (TutorialOfferHoldSignal); they show again once neither holds them.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Shop {

class OfferPopupBlocker final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit OfferPopupBlocker(std::shared_ptr<Di::SignalBus> signals);
    void Initialize() override;

private:
    void Update();
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription started_, ended_, tutorial_;
    bool dialog_ = false, tutorialHold_ = false;
};

}  // namespace Pebblefen::Shop
