/*
 * Sets the bubble's switch each frame from the NpcDialog on the same object, replacing what others
 * set there; without that dialog or its bubble it does nothing.
 */
#include "tasks/npc/NpcSpeechCue.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/npc/NpcDialog.h"
#include "tasks/npc/NpcSpeechBubble.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(NpcSpeechCue, "NpcSpeechCue", );

void NpcSpeechCue::Update() {
    auto* npc = Owner() ? Owner()->GetComponent<NpcDialog>() : nullptr;
    auto* bubble = npc ? npc->SpeechBubble.Get() : nullptr;
    if (bubble) bubble->ForceActive(npc->HasSomethingToSay());
}

}  // namespace Pebblefen::Tasks
