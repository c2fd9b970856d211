#pragma once
// Small scene, geometry and collection helpers of the game.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class GameObject;
class ScrollRect;
}  // namespace Engine

namespace Pebblefen::Core {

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

    // What an orthographic camera sees, in world units (y up, so the rectangle's y is its bottom):
    // centred on the camera, orthographicSize above and below, as wide as the screen's aspect
    // makes that height.
    static Engine::Rect OrthographicBounds(const Engine::Camera& camera);

    // Even-odd ray casting: whether v lies inside the polygon p. An empty polygon holds nothing.
    static bool OverlapPoint(Engine::Vec2 v, const std::vector<Engine::Vec2>& p);

    // The screen rectangle that holds `object` and every descendant with a rectangle; none when
    // nothing of it is laid out.
    static std::optional<Engine::Rect> ScreenBoundsOf(const Engine::GameObject& object);
    // The smallest rectangle of `target`'s own space (x, y the bottom-left corner, y up, in its
    // units) that holds `source`'s four corners; an empty rectangle at the origin when the source
    // is missing or either of them is not laid out on a canvas.
    static Engine::Rect TransformBoundsTo(const Engine::GameObject* source, const Engine::GameObject& target);
    // A distance along the scroll view's axis (0 = x, 1 = y, 2 = z) as a fraction of its scroll
    // range (content size minus viewport size). 0 when there is nothing to scroll (content as
    // large as the viewport, no content, or the rectangle's missing z); another axis throws
    // std::out_of_range "Invalid Vector3 index!".
    static float NormalizeScrollDistance(const Engine::ScrollRect& scrollRect, int axis, float distance);
    // Scrolls vertically so that the target's centre comes to the viewport's centre (as far
    // as the range allows).
    static void ScrollToCenter(Engine::ScrollRect& scrollRect, const Engine::GameObject& target);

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

    // Removes and returns the last item: the list is used as a stack. Throws std::logic_error
    // "Attempting to pop item on empty list." when it is empty.
    template <class List>
    static typename List::value_type Dequeue(List& list) {
        if (list.empty()) throw std::logic_error("Attempting to pop item on empty list.");
        typename List::value_type item = std::move(list.back());
        list.pop_back();
        return item;
    }

    // Adds every entry of `source` whose key `target` lacks, in the source's order; keys the
    // target already has keep the target's value.
    template <class Map>
    static void Merge(Map& target, const Map& source) {
        for (const auto& [key, value] : source)
            if (target.find(key) == target.end()) target.emplace(key, value);
    }

    // The stored value, or `defaultValue` when the key is missing.
    template <class Map, class Key, class Value>
    static typename Map::mapped_type TryGetDefaultValue(const Map& dict, const Key& key, Value&& defaultValue) {
        auto it = dict.find(key);
        return it != dict.end() ? it->second : typename Map::mapped_type(std::forward<Value>(defaultValue));
    }
};

}  // namespace Pebblefen::Core
