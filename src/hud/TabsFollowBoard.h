#pragma once
// The side tabs hide while a board is open: opening one (the main board or another) hides them
// all, hiding the board shows them again.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Hud {

class TabsFollowBoard final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit TabsFollowBoard(std::shared_ptr<Di::SignalBus> signals);
    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Hud
