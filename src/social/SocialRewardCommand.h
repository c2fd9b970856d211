#pragma once
// Plays a friend's thanks when their order was served: the orders' FriendOrderServedSignal
// becomes the thank-you scene (SocialRewardEffect::PlaySignal) with the friend's avatar, id, name
// and picture. The gift itself was granted with the order's pay, under the order's claim key, and
// reaches the head of the reward queue: the thanks grant nothing of their own, so a stop during
// the scene loses nothing and pays nothing twice.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Data {
class GameData;
struct MerchantOrderData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Social {

class SocialRewardCommand final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Data::GameData>>;
    SocialRewardCommand(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Data::GameData> gameData = {});

    void Initialize() override;
    void Invoke(const Data::MerchantOrderData& order);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Social
