#pragma once
// The base of a shrine's tappable parts: a click on the part runs its ShrineTriggerAction.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Pebblefen::World {

class ShrineTrigger : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData&) override { ShrineTriggerAction(); }

protected:
    virtual void ShrineTriggerAction() = 0;
};

}  // namespace Pebblefen::World
