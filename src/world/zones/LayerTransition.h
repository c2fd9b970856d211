#pragma once
// A trigger area that changes drawing order as things walk through it (under a bridge, behind an
// arch): a watched object entering the box (Size, centred on this object) is drawn one order
// higher and SwapTargets take SwapTargetSortOrder; leaving puts both back.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Pebblefen::World {

class LayerTransition : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SwapTargets;
    int OriginalSortOrder = 0;
    int SwapTargetSortOrder = 0;
    Engine::Vec2 Size{1, 1};
    // What the area notices (the fox); set in the scene.
    std::vector<Engine::Ref<Engine::GameObject>> Watched;

    void Update() override;
    void OnTriggerEnter(Engine::GameObject& other);
    void OnTriggerExit(Engine::GameObject& other);

private:
    std::vector<const Engine::GameObject*> inside_;
};

}  // namespace Pebblefen::World
