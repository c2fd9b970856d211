#pragma once
// The sprites the main camera sees, in draw order, with their screen placement: for drawing,
// for hit testing world objects and for finding them on screen.
#include <memory>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/ui/Painter.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/Sprite.h"

namespace Engine {

class Camera;
class SpriteLibrary;
class SpriteRenderer;

struct WorldSprite {
    SpriteRenderer* renderer = nullptr;
    std::shared_ptr<Sprite> sprite;
    Rect screenRect;        // before rotation
    DrawOptions options;    // rotation around the pivot, flips
    Rect Bounds() const;    // the screen box around the rotated picture
};

class WorldSprites {
public:
    void Build(const SceneManager& scenes, const Camera& camera, SpriteLibrary& sprites, const SortingLayers& layers);
    const std::vector<WorldSprite>& Items() const { return items_; }
    // The top-most sprite marked as a raycast target under a screen point, or null.
    const WorldSprite* Raycast(Vec2 screen) const;
    // Where one renderer's sprite is on screen.
    static std::optional<WorldSprite> Place(SpriteRenderer& renderer, const Camera& camera, SpriteLibrary& sprites);
    void Clear() { items_.clear(); }

private:
    std::vector<WorldSprite> items_;
};

}  // namespace Engine
