#pragma once
// The arithmetic of a trail of footprints, apart from the scene: the cells a route crosses, the
// pulse that runs along it and how each footprint turns. PathRenderer lays the trail with it.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {
class TileGrid;
}

namespace Pebblefen::World::PathTrail {

inline constexpr float SampleStep = 0.5f;       // world units between route samples
inline constexpr double SecondsPerCell = 0.15;  // the pulse's pace along the trail

// The centres of the cells the route's corners pass through, in walking order, each once:
// points every SampleStep from each corner towards the next (the next corner itself not taken).
// Fewer than 2 corners: no cells. `out` is cleared first and keeps its storage.
void GridRoute(const std::vector<Engine::Vec2>& corners, const Engine::TileGrid& grid, std::vector<Engine::Vec2>& out);

// The footprint under the pulse at fixed-step game time `time`, for a trail of `cells` cells:
// 0 to cells.
int Pulse(double time, std::size_t cells);

// Where footprint `index` sits in the pulse's band: 0, 1 or 2 (the gradient at 0, 0.5, 1), or -1
// for an ordinary footprint. `repeat` footprints lie between bands (0 or less: one band).
int BandSlot(std::size_t index, int pulse, int repeat, std::size_t cells);

// The turn of footprint `index` (degrees, `adjustment` added): along the route towards the next
// cell for 0 < index < last; none (0) for the others.
float Rotation(const std::vector<Engine::Vec2>& route, std::size_t index, float adjustment);

// The colour of an evenly spaced gradient at t in [0, 1] (no stops: white).
Engine::Color Gradient(const std::vector<Engine::Color>& stops, float t);

}  // namespace Pebblefen::World::PathTrail
