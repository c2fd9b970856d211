/*
 * Spreads a layout group's children along an ellipse and leaves the group's own size as it was.
 * Arrange asks Positions for one centre per child and gives each to the child at the same index,
 * so the order of the children is their order on the arc.
 */
#include "ui/RadialLayout.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {

PF_COMPONENT(RadialLayout, "RadialLayout",
             .Field("xRadius", &RadialLayout::xRadius)
                 .Field("yRadius", &RadialLayout::yRadius)
                 .Field("MinAngle", &RadialLayout::MinAngle)
                 .Field("MaxAngle", &RadialLayout::MaxAngle)
                 .Field("StartAngle", &RadialLayout::StartAngle));

std::vector<Engine::Vec2> RadialLayout::Positions(int count) const {
    std::vector<Engine::Vec2> out;
    if (count <= 0) return out;
    // One child has no step to take (and the arc's span no divisor).
    const float step = count > 1 ? (MaxAngle - MinAngle) / static_cast<float>(count - 1) : 0.0f;
    // With MinAngle 0, MaxAngle 180 and StartAngle 0, three children step by 90 degrees and stand
    // at 0, 90 and 180. A span of 360 puts the last child on top of the first.
    float angle = StartAngle;
    for (int i = 0; i < count; ++i) {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        out.push_back({std::cos(radians) * xRadius, std::sin(radians) * yRadius});
        angle += step;
    }
    return out;
}

void RadialLayout::Arrange(Engine::GameObject& self, Engine::Vec2) {
    const auto children = LayoutChildren(self);
    const auto at = Positions(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto& t = children[i]->GetTransform();
        // Positions measures from the group's centre to the child's centre, so the anchors and the
        // pivot must both be in the middle.
        t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = at[i];
    }
}

Engine::Vec2 RadialLayout::PreferredSize(const Engine::GameObject&, Engine::Vec2 currentSize) const {
    return currentSize;
}

}  // namespace Pebblefen::Ui
