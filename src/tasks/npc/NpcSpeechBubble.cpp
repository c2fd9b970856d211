/*
 * Copies the forceActive switch onto the notice picture and the target objects once a frame. Other
 * code sets the switch, and a change shows, and reaches IsVisible, at the next Update; until then
 * a tap is judged by the previous state.
 */
#include "tasks/npc/NpcSpeechBubble.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(NpcSpeechBubble, "NpcSpeechBubble",
             .Field("TargetSprite", &NpcSpeechBubble::TargetSprite)
                 .Field("OtherTargets", &NpcSpeechBubble::OtherTargets)
                 .Field("NotifySprite", &NpcSpeechBubble::NotifySprite)
                 .Field("NotifyEnabled", &NpcSpeechBubble::NotifyEnabled)
                 .Field("NotifyDisabled", &NpcSpeechBubble::NotifyDisabled)
                 .Field("ParentReference", &NpcSpeechBubble::ParentReference)
                 .Field("forceActive", &NpcSpeechBubble::forceActive));

void NpcSpeechBubble::Update() {
    if (auto* notify = NotifySprite.Get()) notify->sprite = forceActive ? NotifyEnabled : NotifyDisabled;
    for (auto& target : OtherTargets)
        if (auto* object = target.Get()) object->SetActive(forceActive);
    if (auto* target = TargetSprite.Get()) target->SetActive(forceActive);
    // Taken over last, so IsVisible reports what the targets were just given rather than a later
    // change of forceActive.
    isVisible_ = forceActive;
}

}  // namespace Pebblefen::Tasks
