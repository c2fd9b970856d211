#pragma once
// A rescued character: slime covers it until it is activated (at start when the scene says so,
// or by the tutorial's activate-character action), which clears the slime with its animation and
// shows its bubble; Cheer (from scene data) hides the bubble and cheers.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Pebblefen::Tasks {

class NpcSpeechBubble;

class NpcActivator final : public Engine::Component {
public:
    static constexpr const char* ClearSlimeTrigger = "ClearSlime";
    static constexpr const char* CheeringParameter = "IsCheering";

    // ---- Scene values ----
    bool IsActivated = false;
    Engine::Ref<NpcSpeechBubble> SpeechBubble;
    Engine::Ref<Engine::Animator> Controller;
    Engine::Ref<Engine::GameObject> Slime;

    void Start() override;
    void Activate();
    void Cheer();
};

}  // namespace Pebblefen::Tasks
