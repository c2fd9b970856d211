#pragma once
// The board's sign that the bonus-button event runs: its Effect object shows while an instance is
// active and hides when it ends.
//
// Template field: "Effect" (the object shown).
#include <memory>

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

namespace Pebblefen::Events {

class BonusButtonEvent;

class BonusButtonEventActiveEffect : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Effect;

    // Hears the event's changes and applies its state at once.
    void Construct(std::shared_ptr<BonusButtonEvent> bonusButtonEvent, std::shared_ptr<Di::SignalBus> signals);
    void Apply(bool active);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<BonusButtonEvent> event_;
    Di::Subscription changed_;
};

}  // namespace Pebblefen::Events
