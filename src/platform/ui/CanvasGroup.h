#pragma once
// Settings for a whole UI subtree: its opacity (multiplied down through nested groups), whether
// its widgets react (interactable) and whether it can be hit by the pointer at all.
#include "platform/engine/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every enabled group on or above `object` lets it react.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace Engine
