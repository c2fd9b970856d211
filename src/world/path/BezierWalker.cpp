/*
 * Moves an object along joined cubic curves at an even speed. Equal steps of a curve's parameter
 * do not cover equal distances, so Measure samples the curves into a table of points and running
 * lengths, and PointAt looks a distance up in it. Execute advances the distance travelled and
 * places the object, while Update feeds it the frame's time. Length and PointAt call Measure
 * themselves, so no caller has to prepare the table.
 */
#include "world/path/BezierWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

namespace {
// The walker's fields, for it and for the walkers built on it.
template <class T>
void AddWalkerFields(Engine::ComponentRegistry::Builder<T>& b) {
    // The address of an inherited field has the base class's member type even when T is a derived
    // walker, so each one is cast to a member of T for the builder.
    b.Field("Points", static_cast<std::vector<Engine::Vec2> T::*>(&BezierWalker::Points))
        .Field("Speed", static_cast<float T::*>(&BezierWalker::Speed))
        .Field("Loop", static_cast<bool T::*>(&BezierWalker::Loop))
        .Field("Depth", static_cast<float T::*>(&BezierWalker::Depth));
}

[[maybe_unused]] const bool registered = [] {
    auto walker = Engine::ComponentRegistry::Global().Register<BezierWalker>("BezierWalker");
    AddWalkerFields(walker);
    auto fixed = Engine::ComponentRegistry::Global().Register<BezierWalkerWithSpeedZ>("BezierWalkerWithSpeedZ");
    AddWalkerFields(fixed);
    fixed.Field("FixedZ", &BezierWalkerWithSpeedZ::FixedZ);
    return true;
}();
}  // namespace

namespace {
constexpr int kSamplesPerCurve = 16;
}

Engine::Vec2 BezierWalker::Cubic(const Engine::Vec2* p, float t) {
    const float u = 1 - t;
    // The four weights add up to 1 for any t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

void BezierWalker::Measure() {
    if (measuredPoints_ == Points.size() && !samples_.empty()) return;
    measuredPoints_ = Points.size();
    samples_.clear();
    lengths_.clear();
    if (Points.empty()) return;
    samples_.push_back(Points.front());
    lengths_.push_back(0);
    // Neighbouring curves share an end point, hence the step of 3: 4 points make one curve and 7
    // make two. Points left over after the last full curve are ignored. Sampling starts at s = 1
    // because the curve's start is already in the table, so one curve gives 17 samples.
    for (std::size_t i = 0; i + 3 < Points.size(); i += 3)
        for (int s = 1; s <= kSamplesPerCurve; ++s) {
            const Engine::Vec2 p = Cubic(&Points[i], static_cast<float>(s) / kSamplesPerCurve);
            const Engine::Vec2 q = samples_.back();
            lengths_.push_back(lengths_.back() + std::hypot(p.x - q.x, p.y - q.y));
            samples_.push_back(p);
        }
}

float BezierWalker::Length() {
    Measure();
    return lengths_.empty() ? 0 : lengths_.back();
}

Engine::Vec2 BezierWalker::PointAt(float distance) {
    Measure();
    if (samples_.empty()) return {};
    if (distance <= 0 || samples_.size() == 1) return samples_.front();
    if (distance >= lengths_.back()) return samples_.back();
    // The checks above leave a distance strictly between 0 and the total, so the first greater
    // length exists and is never entry 0. With lengths 0, 2, 6 and distance 3, i is 2 and f is (3
    // - 2) / 4 = 0.25.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    const float span = lengths_[i] - lengths_[i - 1];
    const float f = span > 0 ? (distance - lengths_[i - 1]) / span : 0;
    const Engine::Vec2 a = samples_[i - 1], b = samples_[i];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

void BezierWalker::Execute(float deltaTime) {
    const float length = Length();
    travelled_ += Speed * deltaTime;
    // Wrapping keeps the overshoot: at length 10, a step to 10.5 goes on from 0.5 with Loop and
    // stops at 10 without it. A zero length skips fmod, whose result would be NaN.
    if (Loop && length > 0) travelled_ = std::fmod(travelled_, length);
    travelled_ = std::clamp(travelled_, 0.0f, length);
    if (Owner()) Engine::SetWorldPosition(*Owner(), PointAt(travelled_));
}

void BezierWalker::Update() {
    if (Owner() && GetScene()) Execute(static_cast<float>(GetRuntime().GetTime().deltaTime));
}

void BezierWalker::Rewind() {
    travelled_ = 0;
    if (Owner() && !Points.empty()) Engine::SetWorldPosition(*Owner(), Points.front());
}

void BezierWalkerWithSpeedZ::Execute(float deltaTime) {
    // The base step moves the object; the depth is written afterwards, so FixedZ wins over any
    // Depth set from outside since the last step.
    BezierWalker::Execute(deltaTime);
    Depth = FixedZ;
}

}  // namespace Pebblefen::World
