#pragma once
// A shop building whose level follows its upgrade tasks: the shop's level is the number of those
// tasks completed (checked when the building starts and again after each task completion), never
// lowered.
#include <memory>
#include <optional>
#include <vector>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Pebblefen::Shop {

class ShopController;

class UpgradableShop final : public Engine::Component {
public:
    // Scene values: the shop, and the task markers of its upgrade tasks.
    Data::BuildingId Id = Data::BuildingId::None;
    std::vector<Engine::Ref<Engine::GameObject>> UpgradeTasks;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ShopController> controller);

    void Start() override;
    // The completed upgrade tasks; none when a listed object is no task marker.
    std::optional<int> CompletedUpgradeTasks() const;
    void Validate();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ShopController> controller_;
    Di::Subscription completed_;
};

}  // namespace Pebblefen::Shop
