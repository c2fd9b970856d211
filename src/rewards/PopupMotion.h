#pragma once
// Small motions the reward popups share: fading a canvas group, showing an object.
#include "platform/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Component;
class GameObject;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Rewards::PopupMotion {

// Fades `group` to `alpha` over `seconds`; the tween belongs to the group's object.
Engine::Tween Fade(Engine::Tweener& tweener, Engine::CanvasGroup& group, float alpha, double seconds);
// Shows or hides the object a component sits on (nothing for a missing one).
void SetShown(Engine::Component* component, bool shown);
void SetShown(Engine::GameObject* object, bool shown);

}  // namespace Pebblefen::Rewards::PopupMotion
