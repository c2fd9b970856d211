#pragma once
// A layout group that places its children on an arc of an ellipse around its centre: the first
// at StartAngle, each next one (MaxAngle - MinAngle) / (children - 1) degrees further. A single
// child sits at StartAngle. The island travel view arranges its islands with it.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace Pebblefen::Ui {

class RadialLayout : public Engine::LayoutGroup {
public:
    float xRadius = 0, yRadius = 0;                    // the ellipse's half-axes, canvas units
    float MinAngle = 0, MaxAngle = 0, StartAngle = 0;  // degrees

    void Arrange(Engine::GameObject& self, Engine::Vec2 size) override;
    Engine::Vec2 PreferredSize(const Engine::GameObject& self, Engine::Vec2 currentSize) const override;

    // The centres of `count` children from the group's centre (y up).
    std::vector<Engine::Vec2> Positions(int count) const;
};

}  // namespace Pebblefen::Ui
