#pragma once
// The social gate: whether friends' orders and the social feed are on for this player. Both need
// the remote "IsSocialEnabled" and their flag in the order record; the flags are only ever set:
//
//   at start            dynamic orders open: friends' orders and the feed open too (saved)
//   the trigger task    friends' orders with social on ("DynamicOrdersTaskTrigger"), else
//                       dynamic orders
//   the trigger order   served ("SocialFeedOrderTrigger"): dynamic orders, and the feed with
//                       social on
//   at start, after     the trigger task found among the completed tasks: dynamic orders
//   the signals
//
// It announces the switch with InitializeSignal (friends' orders on: at start when already on,
// or at the moment of unlocking) and InitializeFeedSignal (the feed on).
#include <memory>
#include <string>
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
}
namespace Pebblefen::Orders {
class IOrderSettings;
struct FillOrderSignal;
}  // namespace Pebblefen::Orders

namespace Pebblefen::Social {

class Social final : public Di::IInitializable, public Di::IDisposable {
public:
    struct InitializeSignal {};
    struct InitializeFeedSignal {};

    using Deps = Di::Deps<Di::SignalBus, Orders::IOrderSettings, Framework::Data::ISaveManager<Data::OrderState>,
                          Framework::Data::ISaveManager<Data::TaskState>>;
    Social(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Orders::IOrderSettings> settings,
           std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
           std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks);
    ~Social() override;

    bool IsEnabled() const;
    bool IsFeedEnabled() const;
    void InitializeSocial();
    void InitializeFeed();

    void Initialize() override;
    void Dispose() override;

    void CompletedTask(const std::string& taskId);
    void FillOrder(const Orders::FillOrderSignal& signal);
    void InitOrderState();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Orders::IOrderSettings> settings_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Social
