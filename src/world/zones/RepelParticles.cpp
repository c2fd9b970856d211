/*
 * Animates the children outwards from the centre whenever the object is enabled. Enabling resets
 * the clock and gives each child a direction by its index; each update then derives position,
 * scale and opacity from the time shown.
 */
#include "world/zones/RepelParticles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::World {

PF_COMPONENT(RepelParticles, "RepelParticles", .Field("Spread", &RepelParticles::Spread));

void RepelParticles::OnEnable() {
    shownFor_ = 0;
    // The sparks spread evenly round the centre, each on its own ray.
    const auto& children = Owner()->Children();
    directions_.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Four children get angles of 0, 90, 180 and 270 degrees.
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(children.size());
        directions_.push_back({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    }
    // Puts the sparks back at the centre at once, instead of leaving them where the last burst
    // ended.
    Update();
}

void RepelParticles::Update() {
    // Read before the clock advances, so the call from OnEnable draws exactly t = 0.
    const float t = static_cast<float>(std::clamp(shownFor_ / BurstSeconds, 0.0, 1.0));
    shownFor_ += GetRuntime().GetTime().deltaTime;
    const auto& children = Owner()->Children();
    // Out fast, then slowing: an ease-out of the spread.
    const float reach = Spread * (1 - (1 - t) * (1 - t));
    // Halfway, at t = 0.5, a Spread of 1.6 gives a reach of 1.2, scale 0.75 and alpha 0.5.
    // Children added since OnEnable have no direction and are left out.
    for (std::size_t i = 0; i < children.size() && i < directions_.size(); ++i) {
        children[i]->GetTransform().localPosition = directions_[i] * reach;
        children[i]->GetTransform().localScale = Engine::Vec2{1, 1} * (1 - 0.5f * t);
        if (auto* sprite = children[i]->GetComponent<Engine::SpriteRenderer>()) sprite->color.a = 1 - t;
    }
}

}  // namespace Pebblefen::World
