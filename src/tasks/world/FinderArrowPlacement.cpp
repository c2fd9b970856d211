/*
 * Works out whether a finder arrow shows, and where. PlaceFinderArrow takes the line from the
 * screen point to the target, drops targets in view, and uses IntersectView for the distance to
 * the box.
 */
#include "tasks/world/FinderArrowPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pebblefen::Tasks {

// The height is cut by kFinderArrowBand at top and bottom, so a target in those strips counts as
// off screen.
bool IsOnCamera(const FinderArrowView& view, Engine::Vec2 target) {
    return std::fabs(target.x - view.Centre.x) <= view.HalfSize.x &&
           std::fabs(target.y - view.Centre.y) <= view.HalfSize.y - kFinderArrowBand;
}

// Clips the line against each axis in turn and returns the near crossing, which is negative when
// from lies inside the box. t is written only on success.
bool IntersectView(const FinderArrowView& view, Engine::Vec2 from, Engine::Vec2 direction, float& t) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const float origin[2] = {from.x, from.y};
    const float dir[2] = {direction.x, direction.y};
    const float lo[2] = {view.Centre.x - view.HalfSize.x, view.Centre.y - view.HalfSize.y};
    const float hi[2] = {view.Centre.x + view.HalfSize.x, view.Centre.y + view.HalfSize.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: dividing would blow up, so it only checks that the start
        // lies between them.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / dir[axis];
        float t2 = (hi[axis] - origin[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0) return false;
    }
    if (!std::isfinite(tNear)) return false;  // no direction at all
    t = tNear;
    return true;
}

FinderArrowPlacement PlaceFinderArrow(const FinderArrowView& view, Engine::Vec2 target) {
    FinderArrowPlacement placement;
    const Engine::Vec2 from = view.ScreenPoint;
    const Engine::Vec2 delta = target - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const Engine::Vec2 d = length <= 1e-5f ? Engine::Vec2{} : Engine::Vec2{delta.x / length, delta.y / length};
    float t = 0;
    if (IsOnCamera(view, target) || !IntersectView(view, from, d, t)) return placement;
    placement.Shown = true;
    placement.Angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
    // t is negative from inside, so subtracting steps towards the target. From the centre of a box
    // with half sizes 5 and 10, direction (0.6, 0.8) gives t = -8.33 and the position (5, 6.67).
    placement.Position = {from.x - d.x * t, from.y - d.y * t};
    return placement;
}

}  // namespace Pebblefen::Tasks
