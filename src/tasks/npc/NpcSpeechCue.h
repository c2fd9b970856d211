#pragma once
// The scene's callback that switches a character's speech bubble on exactly while the story has
// something for the character: each frame the bubble is on while its talk (its own knot, or the
// adventure's open dialog step for it) has content in the story and no dialog shows, and off
// otherwise (while any dialog plays, and once the story has nothing for it). Hidden, the
// bubble's pictures are off and catch no tap; shown, a tap on it or on the character opens the
// talk. It sits on the character's object, above its bubble, so the bubble follows in the same
// frame.
//
//   - {type: NpcSpeechCue}   # beside the character's NpcDialog, whose SpeechBubble it drives
#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class NpcSpeechCue final : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Pebblefen::Tasks
