#pragma once
// The notice over a character's head: the scene (or a story callback) switches it on, and each
// frame it shows its notice picture and its targets exactly while it is on. A character with a
// bubble takes a tap only while the bubble shows.
//
//   - {type: NpcSpeechBubble, TargetSprite: Npcs/Diveva/Bubble, NotifySprite: Npcs/Diveva/Bubble/Icon,
//      NotifyEnabled: Atlas/Npcs/Bubble_Talk, NotifyDisabled: Atlas/Npcs/Bubble_Idle}
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Pebblefen::Tasks {

class NpcSpeechBubble final : public Engine::Component {
public:
    // ---- Scene values ----
    Engine::Ref<Engine::GameObject> TargetSprite;
    std::vector<Engine::Ref<Engine::GameObject>> OtherTargets;
    Engine::Ref<Engine::SpriteRenderer> NotifySprite;
    std::string NotifyEnabled, NotifyDisabled;  // sprite addresses
    Engine::Ref<Engine::GameObject> ParentReference;
    bool forceActive = false;

    void ForceActive(bool active) { forceActive = active; }
    bool IsVisible() const { return isVisible_; }

    void Update() override;

private:
    bool isVisible_ = false;
};

}  // namespace Pebblefen::Tasks
