#pragma once
// The sprites the drawing cameras see, in draw order, with their screen placement: for drawing,
// for hit testing world objects and for finding them on screen. Each camera's sprites come
// after those of the cameras below it (Camera::Drawing), so an overlay camera's picture lies on
// top; a sprite wholly off the screen is left out.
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
    const Camera* camera = nullptr;  // the camera that draws it
    std::shared_ptr<Sprite> sprite;
    Rect screenRect;      // before rotation
    DrawOptions options;  // rotation around the pivot, flips
    Rect Bounds() const;  // the screen box around the rotated picture
};

class WorldSprites {
public:
    void Build(const SceneManager& scenes, const std::vector<Camera*>& cameras, SpriteLibrary& sprites,
               const SortingLayers& layers);
    const std::vector<WorldSprite>& Items() const { return items_; }
    // The top-most sprite marked as a raycast target under a screen point, or null.
    const WorldSprite* Raycast(Vec2 screen) const;
    // The drawn entry of a renderer, or null when no camera draws it.
    const WorldSprite* Find(const SpriteRenderer& renderer) const;
    // Where one renderer's sprite is on screen.
    static std::optional<WorldSprite> Place(SpriteRenderer& renderer, const Camera& camera, SpriteLibrary& sprites);
    void Clear() { items_.clear(); }

private:
    std::vector<WorldSprite> items_;
};

}  // namespace Engine
