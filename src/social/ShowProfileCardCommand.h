#pragma once
// Opens the profile card with the data ViewSocialProfileCommand built (ProfileViewDataSignal);
// a refresh of the data goes only to an open card.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Social {

class ShowProfileCardCommand final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit ShowProfileCardCommand(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}
    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Social
