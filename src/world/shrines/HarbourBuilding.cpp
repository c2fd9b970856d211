/*
 * Hooks one button to the trip home: the departure spot's world position goes into the world
 * record and is saved at once, then a signal asks for the switch to land 0.
 */
#include "world/shrines/HarbourBuilding.h"

#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/WorldTransform.h"
#include "world/travel/SwitchLandCommand.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(HarbourBuilding, "HarbourBuilding", .Field("Button", &HarbourBuilding::Button));

void HarbourBuilding::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<WorldRecord> worldState) {
    signals_ = std::move(signals);
    worldState_ = std::move(worldState);
}

void HarbourBuilding::Start() {
    // Bound to this component's lifetime because the lambda captures this.
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { Travel(); }, Lifetime());
}

void HarbourBuilding::Travel() {
    // A component without a scene takes the same branch as an island without the tag.
    if (auto* departure = GetScene() ? GetRuntime().Scenes().FindWithTag(DepartureTag) : nullptr) {
        if (worldState_) {
            const Engine::Vec2 at = Engine::WorldPositionOf(*departure);
            worldState_->Data().Position = {at.x, at.y, 0};
            worldState_->ForceSave();
        }
    } else {
        Engine::Log::Info("Harbour: no departure spot on this island; the saved position stays");
    }
    // Fired after the save, so whoever handles the switch finds the new position already in the
    // record.
    if (signals_) signals_->Fire(SwitchLandCommand::Signal{HomeLand});
}

}  // namespace Pebblefen::World
