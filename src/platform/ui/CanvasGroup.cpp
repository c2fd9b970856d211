#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (auto* o = &object; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

PF_COMPONENT(CanvasGroup, "CanvasGroup",
             .Field("alpha", &CanvasGroup::alpha)
                 .Field("interactable", &CanvasGroup::interactable)
                 .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts));

}  // namespace Engine
