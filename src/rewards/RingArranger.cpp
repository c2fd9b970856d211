/*
 * Recomputes the position of each child from its index on every call, so added or removed children
 * are spread anew and a position set elsewhere is overwritten.
 */
#include "rewards/RingArranger.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(RingArranger, "RingArranger",
             .Field("Radius", &RingArranger::Radius)
                 .Field("HeightModifier", &RingArranger::HeightModifier)
                 .Field("Alpha", &RingArranger::Alpha));

void RingArranger::UpdateArrangement() {
    auto* object = Owner();
    if (!object) return;
    const auto& children = object->Children();
    const std::size_t n = children.size();
    for (std::size_t k = 0; k < n; ++k) {
        Engine::GameObject* child = children[k].get();
        if (!child) continue;
        // Four children with Radius 1 and HeightModifier 0.5 stand at about (1, 0), (0, 0.5), (-1,
        // 0), (0, -0.5). A null child still counts in n and leaves its place empty.
        const double theta = static_cast<double>(k) * 2 * std::numbers::pi / static_cast<double>(n);
        child->GetTransform().localPosition = {static_cast<float>(std::cos(theta) * Radius),
                                               static_cast<float>(std::sin(theta) * Radius * HeightModifier)};
        // Replaces the sprite's own alpha, so fade the ring through Alpha.
        if (auto* sprite = child->GetComponent<Engine::SpriteRenderer>()) sprite->color.a = Alpha;
    }
}

}  // namespace Pebblefen::Rewards
