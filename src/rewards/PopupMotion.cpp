/*
 * Fades a canvas group through the given tweener and switches objects on or off. The component
 * overload of SetShown goes through the owner to the object overload, so a null component, owner
 * or object changes nothing.
 */
#include "rewards/PopupMotion.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"

namespace Pebblefen::Rewards::PopupMotion {

Engine::Tween Fade(Engine::Tweener& tweener, Engine::CanvasGroup& group, float alpha, double seconds) {
    Engine::Ref<Engine::CanvasGroup> fading = group.SelfRef<Engine::CanvasGroup>();
    // Both lambdas test the Ref at each call: once it is empty, the getter answers 1 and the
    // setter writes nothing.
    return tweener.To([fading] { return fading ? fading->alpha : 1.0f; },
                      [fading](float a) {
                          if (fading) fading->alpha = a;
                      },
                      alpha, seconds, group);
}

void SetShown(Engine::Component* component, bool shown) {
    if (component) SetShown(component->Owner(), shown);
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace Pebblefen::Rewards::PopupMotion
