#pragma once
// The finder arrow of one forage spot: it shows while nothing is focused, the spot and its button
// are out and it has supply to give, so it points only at spots a tap would pick from. Its icon is the spot's
// button picture; a tap focuses the camera on the spot. Made from "Templates/ProducerFinderArrow",
// placed in the island's scene with its Target set to the spot.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/world/FinderArrow.h"

namespace Pebblefen::Tasks {
class TaskFocusMode;
}

namespace Pebblefen::World {

class ForagedMergeTileSpawner;

class ProducerFinderArrow final : public Tasks::FinderArrow<ForagedMergeTileSpawner> {
public:
    static constexpr const char* Template = "Templates/ProducerFinderArrow";
    static constexpr const char* NoImageError = "Target spawner has no Image component";

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Tasks::TaskFocusMode> focusMode,
                   Di::Optional<Engine::UiSystem> ui);
    void Start() override;

    bool IsHidden() override;
    Engine::Vec2 GetPosition() override;
    void Click() override;
    std::shared_ptr<Engine::Sprite> ButtonSprite() override;

private:
    std::shared_ptr<Tasks::TaskFocusMode> focusMode_;
};

}  // namespace Pebblefen::World
