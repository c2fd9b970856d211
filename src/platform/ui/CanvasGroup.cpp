#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

// Asked by every selectable each frame: the groups are walked in place, nothing is collected.
bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    for (auto* o = &object; o && allowed; o = o->Parent())
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (g->Enabled() && !g->interactable) allowed = false;
        });
    return allowed;
}

PF_COMPONENT(CanvasGroup, "CanvasGroup",
             .Field("alpha", &CanvasGroup::alpha)
                 .Field("interactable", &CanvasGroup::interactable)
                 .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts));

}  // namespace Engine
