/*
 * Switches a character between covered and rescued by setting its objects active and driving its
 * animator. Start runs Activate again for a character that the scene marks as activated, and a
 * scene reference left unset is skipped, so the bubble, the animator and the slime are each
 * optional.
 */
#include "tasks/npc/NpcActivator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "tasks/npc/NpcSpeechBubble.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(NpcActivator, "NpcActivator",
             .Field("IsActivated", &NpcActivator::IsActivated)
                 .Field("SpeechBubble", &NpcActivator::SpeechBubble)
                 .Field("Controller", &NpcActivator::Controller)
                 .Field("Slime", &NpcActivator::Slime));

void NpcActivator::Start() {
    if (IsActivated) Activate();
}

void NpcActivator::Activate() {
    IsActivated = true;
    Owner()->SetActive(true);
    if (auto* bubble = SpeechBubble.Get()) bubble->Owner()->SetActive(true);
    if (auto* controller = Controller.Get()) controller->SetTrigger(ClearSlimeTrigger);
    if (auto* slime = Slime.Get()) slime->SetActive(false);
}

// Also wakes a character whose object is still inactive; IsActivated and the slime stay as they
// are.
void NpcActivator::Cheer() {
    Owner()->SetActive(true);
    if (auto* bubble = SpeechBubble.Get()) bubble->Owner()->SetActive(false);
    if (auto* controller = Controller.Get()) controller->SetBool(CheeringParameter, true);
}

}  // namespace Pebblefen::Tasks
