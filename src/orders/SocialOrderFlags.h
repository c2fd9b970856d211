#pragma once
// When dynamic orders, friends' orders and the social feed open (OrderState's three flags, set and
// never cleared, each change saved at once). These are the social service's rules; until it comes
// they run here, so that dynamic orders open in play:
//   at the island's start   the trigger task done (DynamicOrdersTaskTrigger): dynamic orders;
//                           dynamic orders open: friends' orders and the feed
//   the trigger task done   friends' orders (with social features on), else dynamic orders
//   the feed's order served (SocialFeedOrderTrigger): dynamic orders, and the feed (social on)
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

class IOrderSettings;
class ITaskCompletions;

class SocialOrderFlags final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<Di::SignalBus, IOrderSettings, Framework::Data::ISaveManager<Data::OrderState>,
                          Framework::Data::ISaveManager<Data::TaskState>, ITaskCompletions>;
    SocialOrderFlags(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IOrderSettings> settings,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                     std::shared_ptr<ITaskCompletions> completions);
    ~SocialOrderFlags() override;

    void Initialize() override;
    void Dispose() override;

private:
    void Open(bool& flag);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IOrderSettings> settings_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::shared_ptr<ITaskCompletions> completions_;
    std::uint64_t completionListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Orders
