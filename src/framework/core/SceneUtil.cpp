/*
 * Empties a scene object's child list and moves new items under a parent, working out local values
 * that keep their place in the world.
 */
#include "framework/core/SceneUtil.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Framework::Core {

void SceneUtil::ClearChildren(Engine::GameObject& object) {
    const std::vector<std::shared_ptr<Engine::GameObject>> children = object.Children();  // destroying changes the list
    for (const auto& child : children) {
        if (Engine::Scene* scene = child->GetScene())
            scene->GetRuntime().Destroy(*child);
        else
            child->SetParent(nullptr);
    }
}

void SceneUtil::AttachListItem(Engine::GameObject& item, Engine::GameObject& parent) {
    // Both placements are read before SetParent, so they describe the item where it stood.
    const Engine::WorldTransform placed = Engine::WorldTransform::Of(item);
    const Engine::WorldTransform under = Engine::WorldTransform::Of(parent);
    item.SetParent(&parent);

    Engine::Transform& local = item.GetTransform();
    const float det = under.a * under.d - under.c * under.b;
    if (std::fabs(det) > 1e-12f) {
        // Solves offset = a*x + c*y, b*x + d*y for the local position. With a = d = 2, b = c = 0
        // and offset (6, 4), det is 4 and the result is (3, 2). A parent flattened to nearly zero
        // area has no inverse, so this step is skipped.
        const Engine::Vec2 offset = placed.Position() - under.Position();
        local.localPosition = {(under.d * offset.x - under.c * offset.y) / det,
                               (-under.b * offset.x + under.a * offset.y) / det};
        local.localRotation = placed.rotation - under.rotation;
    }
    local.localScale = {1, 1};
}

void SceneUtil::Fail() { throw std::invalid_argument("SceneUtil.PopulateList: the factory made no list item"); }

}  // namespace Pebblefen::Framework::Core
