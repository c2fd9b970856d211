#pragma once
// A traveller along a spline of cubic curves at a set speed: Points holds the curves' ends and
// handles (p0, h1, h2, p1, h3, h4, p2, …), Execute moves the object by Speed world units a
// second along the curve, measured by length, and stops at the end (or starts again with Loop).
// The world is flat, so a traveller's depth is a number of its own (Depth) for whoever sorts by it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::World {

class BezierWalker : public Engine::Component {
public:
    std::vector<Engine::Vec2> Points;
    float Speed = 1;
    bool Loop = false;
    float Depth = 0;

    // One step of `deltaTime` seconds; the frame calls it with the frame's game time.
    virtual void Execute(float deltaTime);
    void Update() override;
    // Back to the spline's start.
    void Rewind();

    float Travelled() const { return travelled_; }
    float Length();
    // The point `distance` along the spline (clamped to its ends).
    Engine::Vec2 PointAt(float distance);
    bool AtEnd() { return !Loop && travelled_ >= Length(); }

private:
    void Measure();
    static Engine::Vec2 Cubic(const Engine::Vec2* p, float t);

    float travelled_ = 0;
    std::vector<float> lengths_;  // cumulative, per sample
    std::vector<Engine::Vec2> samples_;
    std::size_t measuredPoints_ = 0;
};

// A spline traveller kept at one depth whatever its spline says.
class BezierWalkerWithSpeedZ : public BezierWalker {
public:
    float FixedZ = 0;
    void Execute(float deltaTime) override;
};

}  // namespace Pebblefen::World
