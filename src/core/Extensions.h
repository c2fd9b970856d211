#pragma once
// Small scene and geometry helpers of the game.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Game {

class Extensions {
public:
    // Microseconds since 1970-01-01 00:00:00 UTC, toward zero.
    static std::int64_t ToUnixTimeMicroseconds(Engine::UtcTime timestamp);

    // "Root/Child/Leaf": object names from the scene root down, no scene name. Task markers and
    // cards use it as the object's identifier, so renaming or moving an object changes it.
    static std::string GetPathInScene(const Engine::GameObject& gameObject);

    // The atIndex-th (from 0) child, in sibling order, among those whose own active flag is set;
    // null when there are fewer.
    static Engine::GameObject* FindActiveChild(const Engine::GameObject& parent, int atIndex);

    // Calls the action for each child by index, reading the child count again before each call,
    // so children added during the walk are visited too.
    static void ForEachChild(const Engine::GameObject& parent, const std::function<void(Engine::GameObject&)>& action);

    // Whether the camera's bounds, 1.5 units shorter at the top and at the bottom (same centre),
    // hold the point, borders included.
    static bool IsOnCamera(Engine::Vec2 worldPosition, Engine::Rect cameraBoundsInWorldSpace);

    // Even-odd ray casting: whether v lies inside the polygon p. An empty polygon holds nothing.
    static bool OverlapPoint(Engine::Vec2 v, const std::vector<Engine::Vec2>& p);

    // Sets every pixel strictly closer than `radius` to (x, y) to the colour (radius 3 sets 25
    // pixels) and returns the texture; the caller uploads the change. Texture needs
    // SetPixel(int, int, Engine::Color).
    template <class Texture>
    static Texture& DrawCircle(Texture& tex, Engine::Color color, int x, int y, int radius = 3) {
        for (int i = x - radius; i <= x + radius; ++i)
            for (int j = y - radius; j <= y + radius; ++j)
                if ((x - i) * (x - i) + (y - j) * (y - j) < radius * radius) tex.SetPixel(i, j, color);
        return tex;
    }
};

}  // namespace Pebblefen::Game
