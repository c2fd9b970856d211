/*
 * Turns a route's corners into distinct grid cells and works out, for one footprint of that list,
 * its place in the moving pulse, its turn and its colour. BandSlot takes the number Pulse gives,
 * and no state is kept between calls.
 */
#include "world/path/PathTrail.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TileGrid.h"

namespace Pebblefen::World::PathTrail {

void GridRoute(const std::vector<Engine::Vec2>& corners, const Engine::TileGrid& grid, std::vector<Engine::Vec2>& out) {
    out.clear();
    if (corners.size() < 2) return;
    auto add = [&](Engine::Vec2 point) {
        const Engine::Vec2 centre = grid.GetCellCenterWorld(grid.WorldToCell(point));
        // A cell crossed twice keeps its first place in the walking order.
        if (std::find(out.begin(), out.end(), centre) == out.end()) out.push_back(centre);
    };
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const Engine::Vec2 from = corners[i], to = corners[i + 1];
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) continue;
        for (int step = 0;; ++step) {
            const float at = SampleStep * static_cast<float>(step);
            if (at >= length) break;
            add({from.x + dx * at / length, from.y + dy * at / length});
        }
    }
}

int Pulse(double time, std::size_t cells) {
    if (cells == 0) return 0;
    const double period = static_cast<double>(cells) * SecondsPerCell;
    const double phase = std::fmod(std::max(time, 0.0), period) / period;
    // Rounding up gives 0 at the start of a round, then 1 to `cells`: 4 cells take 0.6 s, so at
    // 0.2 s the value 1.33 becomes 2.
    return static_cast<int>(std::ceil(phase * static_cast<double>(cells)));
}

int BandSlot(std::size_t index, int pulse, int repeat, std::size_t cells) {
    // At least 1, so the remainders never divide by zero. With repeat 5 and pulse 7, b is 2:
    // footprints 1 and 6 get slot 0, 2 and 7 slot 1, 3 and 8 slot 2.
    const long long r = repeat > 0 ? repeat : static_cast<long long>(std::max<std::size_t>(cells, 1));
    const long long a = static_cast<long long>(index) % r;
    const long long b = static_cast<long long>(pulse) % r;
    if (a == b - 1) return 0;
    if (a == b) return 1;
    if (a == b + 1) return 2;
    return -1;
}

float Rotation(const std::vector<Engine::Vec2>& route, std::size_t index, float adjustment) {
    if (index == 0 || index + 1 >= route.size()) return 0;
    // Points from the next cell back to this one: a step to the right gives 180 degrees before the
    // adjustment.
    float dx = route[index].x - route[index + 1].x, dy = route[index].y - route[index + 1].y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 1e-5f) dx = dy = 0;
    constexpr float kDegrees = 57.29577951308232f;
    return std::atan2(dy, dx) * kDegrees + adjustment;
}

Engine::Color Gradient(const std::vector<Engine::Color>& stops, float t) {
    if (stops.empty()) return Engine::Color::White();
    if (stops.size() == 1) return stops.front();
    t = std::clamp(t, 0.0f, 1.0f);
    const float at = t * static_cast<float>(stops.size() - 1);
    // Capped so that t = 1 blends the last pair fully instead of reading past the end.
    const std::size_t i = std::min(static_cast<std::size_t>(at), stops.size() - 2);
    const float f = at - static_cast<float>(i);
    const Engine::Color& a = stops[i];
    const Engine::Color& b = stops[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

}  // namespace Pebblefen::World::PathTrail
