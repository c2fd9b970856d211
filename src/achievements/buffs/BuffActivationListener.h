#pragma once
// Shows its scene object exactly while a buff of its attribute runs. It decides on each start or
// end of a buff of its attribute (asking the registry, so a second buff of the attribute keeps
// it shown); until the first such word its object stays as the template made it.
//
// Template field: "Attribute" ("MovementSpeed" or "MergeLuck").
#include <memory>

#include "data/ActiveBuff.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Data {
class IBuffRegistry;
}

namespace Pebblefen::Achievements {

class BuffActivationListener : public Engine::Component {
public:
    Data::BuffAttribute Attribute = Data::BuffAttribute::MovementSpeed;

    // Subscribes at once (a host without the buffs: it never changes).
    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Data::IBuffRegistry> buffRegistry);
    void OnDestroy() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IBuffRegistry> buffRegistry_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
