#pragma once
// What widgets and sprites draw on: the renderer implements it over SDL (a window or an
// off-screen surface); tests record the calls. All rectangles are screen pixels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class Sprite;
class Texture;

struct TextStyle {
    float pixelSize = 36;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;  // "<color=…>" tags colour their runs (RichText.h)
};

struct DrawOptions {
    float angle = 0;             // degrees clockwise on screen, around `center`
    std::optional<Vec2> center;  // in the destination rectangle; its centre when unset
    bool flipX = false, flipY = false;
};

// One corner of a textured mesh: a screen point and where it samples its texture (0..1 across the
// texture's width and height, from the top-left corner).
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void FillRect(const Rect& screen, Color color) = 0;
    // `source` in texture pixels from the top-left corner.
    virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& screen, Color tint,
                             const DrawOptions& options = {}) = 0;
    virtual void DrawText(const std::string& text, const TextStyle& style, const Rect& screen, Color color) = 0;
    // Triangles (three indices into `vertices` each) textured and tinted, in one call; a painter
    // that draws no meshes (a recording one) draws nothing.
    virtual void DrawMesh(const Texture& texture, const std::vector<MeshVertex>& vertices,
                          const std::vector<int>& indices, Color tint) {
        (void)texture;
        (void)vertices;
        (void)indices;
        (void)tint;
    }
    // The same for a mesh whose texels are all opaque: a painter may write it without blending
    // (cheaper where nothing under it shows).
    virtual void DrawOpaqueMesh(const Texture& texture, const std::vector<MeshVertex>& vertices,
                                const std::vector<int>& indices, Color tint) {
        DrawMesh(texture, vertices, indices, tint);
    }
    // The kept picture: a painter may keep one screen-sized picture of what was drawn between
    // BeginKept and EndKept (on a background of `background`, opaque), and lay it on the screen
    // again with DrawKept, as one opaque quad, in later frames. BeginKept is false when the
    // painter keeps none (then nothing changed and the caller draws directly); DrawKept is false
    // when the picture was lost (the renderer dropped it) or none was kept.
    virtual bool BeginKept(Color background) {
        (void)background;
        return false;
    }
    virtual void EndKept() {}
    virtual bool DrawKept() { return false; }
    // Later drawing is cut to `clip` (none: the whole screen).
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
    // The sprite at a content address (the placeholder when missing; null for "").
    virtual std::shared_ptr<Sprite> SpriteAt(const std::string& address) = 0;
};

}  // namespace Engine
