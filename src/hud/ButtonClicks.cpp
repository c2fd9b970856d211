/*
 * Pairs each object with the id of the listener added to its button, so Clear removes just those
 * and leaves the button's other listeners alone.
 */
#include "hud/ButtonClicks.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Hud {

void ButtonClicks::Wire(Engine::GameObject* object, std::function<void()> action, std::weak_ptr<void> ownerLifetime) {
    if (!object) return;
    auto* button = object->GetComponent<Engine::Button>();
    if (!button) button = &object->AddComponent<Engine::Button>();
    listeners_.emplace_back(object, button->onClick.AddListener(std::move(action), std::move(ownerLifetime)));
}

void ButtonClicks::Clear() {
    // The button is looked up afresh; an object that has lost its button is skipped.
    for (auto& [object, id] : listeners_)
        if (auto* button = object ? object->GetComponent<Engine::Button>() : nullptr)
            button->onClick.RemoveListener(id);
    // Emptied so that a second Clear removes nothing twice.
    listeners_.clear();
}

}  // namespace Pebblefen::Hud
