#pragma once
// A coloured rectangle, or a sprite tinted by the colour. Sliced images stretch a bordered
// sprite without stretching its corners; filled images show a part of the sprite (a bar). A
// simple image's picture turns with its object and the objects above it (rotation, degrees
// counter-clockwise), about its rectangle's centre; sliced and filled ones stay level.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    std::string sprite;  // content address; empty draws a plain rectangle
    // Named so in files too: a component entry's "type" is the component's own type.
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;
    // Nine-slice borders in sprite pixels; all zero uses the sprite's own.
    SpriteBorder border;
    float pixelsPerUnitMultiplier = 1;  // larger draws the borders thinner
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 from the left / bottom, 1 from the right / top
    float fillAmount = 1;

    // A sprite made by code (a downloaded picture, an atlas frame); it wins over `sprite`.
    void SetSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
    const std::shared_ptr<Sprite>& OverrideSprite() const { return override_; }

    void Draw(Painter& painter, const UiElement& element) override;

    // The part of `rect` a sprite of `size` fills keeping its shape, placed by `pivot` (y up
    // fractions; rect in screen pixels, y down).
    static Rect AspectFit(const Rect& rect, Vec2 size, Vec2 pivot);

private:
    // Cuts a source and a screen rectangle to the filled share (`fillAmount`, `fillMethod`,
    // `fillOrigin`); false when nothing is filled.
    bool CutToFill(Rect& src, Rect& dst) const;

    std::shared_ptr<Sprite> override_;
};

}  // namespace Engine
