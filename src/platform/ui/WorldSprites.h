#pragma once
// The sprites the drawing cameras see, in draw order, with their screen placement: for drawing,
// for hit testing world objects and for finding them on screen. Each camera's sprites come
// after those of the cameras below it (Camera::Drawing), so an overlay camera's picture lies on
// top; a sprite wholly off the screen is left out. Tilemaps sort among the sprites by their own
// layer and order (under sprites of the same order) and give the tiles the camera sees, in runs
// of one texture drawn before a given sprite.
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
class Texture;
class Tilemap;

struct WorldSprite {
    SpriteRenderer* renderer = nullptr;
    const Camera* camera = nullptr;  // the camera that draws it
    std::shared_ptr<Sprite> sprite;
    Rect screenRect;      // before rotation
    DrawOptions options;  // rotation around the pivot, flips
    Rect Bounds() const;  // the screen box around the rotated picture
};

// One tile on screen.
struct WorldTile {
    Rect source;  // texture pixels
    Rect screen;
    Color tint;
};
// Tiles first .. first + count - 1 of one texture, drawn before sprite `before` (the count of
// sprites when after them all); an opaque run's tiles hide what lies under them.
struct WorldTileRun {
    std::shared_ptr<Texture> texture;
    std::size_t before = 0, first = 0, count = 0;
    bool opaque = false;
};

class WorldSprites {
public:
    void Build(const SceneManager& scenes, const std::vector<Camera*>& cameras, SpriteLibrary& sprites,
               const SortingLayers& layers);
    const std::vector<WorldSprite>& Items() const { return items_; }
    const std::vector<WorldTile>& Tiles() const { return tiles_; }
    const std::vector<WorldTileRun>& TileRuns() const { return runs_; }
    // The top-most sprite marked as a raycast target under a screen point, or null.
    const WorldSprite* Raycast(Vec2 screen) const;
    // The drawn entry of a renderer, or null when no camera draws it.
    const WorldSprite* Find(const SpriteRenderer& renderer) const;
    // Where one renderer's sprite is on screen.
    static std::optional<WorldSprite> Place(SpriteRenderer& renderer, const Camera& camera, SpriteLibrary& sprites);
    void Clear() {
        items_.clear();
        tiles_.clear();
        runs_.clear();
    }

private:
    struct Key {
        int layer, order;
        float y;
        std::size_t seq;
    };
    struct Entry {
        Key key;
        WorldSprite sprite;
        Tilemap* map = nullptr;  // a tilemap's place in the order instead of a sprite
    };
    void PlaceTiles(Tilemap& map, const Camera& camera, SpriteLibrary& sprites);
    std::vector<WorldSprite> items_;
    std::vector<WorldTile> tiles_;
    std::vector<WorldTileRun> runs_;
    // The renderers and tilemaps that are on, and one camera's sprites before they are sorted:
    // kept from frame to frame so that building a frame reuses their room.
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Tilemap*> maps_;
    std::vector<Entry> list_;
};

}  // namespace Engine
