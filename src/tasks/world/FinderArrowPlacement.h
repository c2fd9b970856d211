#pragma once
// Where a finder arrow goes, worked out from the camera's view alone: a target inside the view
// needs no arrow (the view's top and bottom 1.5 units do not count as inside, since the bars
// cover them); for one outside, the arrow stands where the line from the middle of the screen
// towards the target meets the view's border, and turns to point along that line.
#include "platform/engine/Math.h"

namespace Pebblefen::Tasks {

struct FinderArrowView {
    Engine::Vec2 Centre;       // the camera's position: the middle of the visible rectangle
    Engine::Vec2 HalfSize;     // half its width and height (world units)
    Engine::Vec2 ScreenPoint;  // the world point under the middle of the safe area
};

struct FinderArrowPlacement {
    bool Shown = false;     // false: the target is on screen (or no border point was found)
    Engine::Vec2 Position;  // on the view's border, towards the target
    float Angle = 0;        // degrees, counter-clockwise from +x, towards the target
};

// The band at the top and at the bottom of the view where a target still gets an arrow.
inline constexpr float kFinderArrowBand = 1.5f;

// Whether `target` is on screen for the arrows.
bool IsOnCamera(const FinderArrowView& view, Engine::Vec2 target);
// The near parameter t of the ray from `from` along `direction` through the visible rectangle
// (slab method; negative when `from` lies inside); false when the ray misses it.
bool IntersectView(const FinderArrowView& view, Engine::Vec2 from, Engine::Vec2 direction, float& t);
FinderArrowPlacement PlaceFinderArrow(const FinderArrowView& view, Engine::Vec2 target);

}  // namespace Pebblefen::Tasks
