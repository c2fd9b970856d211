/*
 * Compares each watched object's position with a box around this object every update, and turns
 * changes into enter and exit calls. The list of objects now inside tells a crossing from merely
 * staying in or out, so each crossing shifts the drawing order once. Both handlers keep that list
 * up to date themselves.
 */
#include "world/zones/LayerTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

PF_COMPONENT(LayerTransition, "LayerTransition",
             .Field("SwapTargets", &LayerTransition::SwapTargets)
                 .Field("OriginalSortOrder", &LayerTransition::OriginalSortOrder)
                 .Field("SwapTargetSortOrder", &LayerTransition::SwapTargetSortOrder)
                 .Field("Size", &LayerTransition::Size)
                 .Field("Watched", &LayerTransition::Watched));

void LayerTransition::Update() {
    auto* o = Owner();
    if (!o) return;
    const Engine::Vec2 centre = Engine::WorldPositionOf(*o);
    for (auto& ref : Watched) {
        auto* other = ref.Get();
        if (!other) continue;
        const Engine::Vec2 p = Engine::WorldPositionOf(*other);
        // Size is the full width and height, edges included: a centre x of 10 with Size.x 4 covers
        // 8 to 12.
        const bool in = std::fabs(p.x - centre.x) <= Size.x * 0.5f && std::fabs(p.y - centre.y) <= Size.y * 0.5f;
        // Looked up afresh for each entry, so an object listed twice in Watched still enters only
        // once.
        const bool was = std::find(inside_.begin(), inside_.end(), other) != inside_.end();
        if (in && !was) OnTriggerEnter(*other);
        if (!in && was) OnTriggerExit(*other);
    }
}

void LayerTransition::OnTriggerEnter(Engine::GameObject& other) {
    Engine::Log::Info("Enter");
    inside_.push_back(&other);
    // A relative step keeps the object's own order: 5 becomes 6 inside, and the exit takes it back
    // to 5. Enter and exit must therefore come in pairs.
    if (auto* group = other.GetComponent<Engine::SpriteRenderer>()) group->sortingOrder += 1;
    for (auto& ref : SwapTargets)
        if (auto* r = ref.Get()) r->sortingOrder = SwapTargetSortOrder;
}

void LayerTransition::OnTriggerExit(Engine::GameObject& other) {
    Engine::Log::Info("Exit");
    std::erase(inside_, &other);
    if (auto* group = other.GetComponent<Engine::SpriteRenderer>()) group->sortingOrder -= 1;
    for (auto& ref : SwapTargets)
        if (auto* r = ref.Get()) r->sortingOrder = OriginalSortOrder;
}

}  // namespace Pebblefen::World
