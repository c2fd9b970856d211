/*
 * Draws an image as a plain block, a nine-slice, or a whole or partly filled picture. Draw picks
 * the sprite, then the route: no sprite named or set gives a rectangle, Sliced hands its pieces to
 * the painter, and the rest goes through the optional aspect fit, the fill cut and the rotation in
 * that order. The field readers and registration at the end let scene files set the same
 * properties.
 */
#include "platform/ui/Image.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/Painter.h"
#include "platform/ui/UiElement.h"

namespace Engine {

// A 200 x 100 picture in a 100 x 100 rectangle has ratio 2, above 1, so it keeps the width and
// becomes 50 high; a pivot of 0.5 moves it down by 25. An empty size or rectangle returns
// unchanged, which avoids dividing by zero.
Rect Image::AspectFit(const Rect& rect, Vec2 size, Vec2 pivot) {
    if (size.x <= 0 || size.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float ratio = size.x / size.y;
    Rect r = rect;
    if (ratio > rect.w / rect.h) {
        r.h = rect.w / ratio;
        // Screen y grows down: a pivot at the bottom (0) keeps the picture at the bottom.
        r.y += (rect.h - r.h) * (1 - pivot.y);
    } else {
        r.w = rect.h * ratio;
        r.x += (rect.w - r.w) * pivot.x;
    }
    return r;
}

// Cuts both rectangles by the same share, so the picture is cropped and not squeezed. With
// fillAmount 0.25 and fillOrigin 1, a width of 200 becomes 50 and x moves right by 150.
bool Image::CutToFill(Rect& src, Rect& dst) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return false;
    if (fillMethod == FillMethod::Horizontal) {
        float sw = src.w * amount, dw = dst.w * amount;
        if (fillOrigin == 1) {
            src.x += src.w - sw;
            dst.x += dst.w - dw;
        }
        src.w = sw;
        dst.w = dw;
    } else {
        float sh = src.h * amount, dh = dst.h * amount;
        if (fillOrigin == 0) {  // from the bottom: keep the lower part
            src.y += src.h - sh;
            dst.y += dst.h - dh;
        }
        src.h = sh;
        dst.h = dh;
    }
    return true;
}

void Image::Draw(Painter& painter, const UiElement& e) {
    Color c = DrawColor(e.alpha);
    if (c.a <= 0) return;
    // A sprite set by code that has since been destroyed falls back to the one at the content
    // address.
    std::shared_ptr<Sprite> s = override_ && !override_->IsDestroyed() ? override_ : painter.SpriteAt(sprite);
    if (!s || !s->GetTexture() || s->GetTexture()->IsDestroyed()) {
        // A plain colour block: a filled one (a progress bar) covers only its filled share.
        if (sprite.empty() && !override_) {
            Rect r = e.screenRect;
            if (imageType == ImageType::Filled) {
                // There is no picture to crop here, so only the cut screen rectangle is used.
                Rect unused = r;
                if (!CutToFill(unused, r)) return;
            }
            painter.FillRect(r, c);
        }
        return;
    }
    const Texture& tex = *s->GetTexture();
    Rect src = s->TextureRect();
    Rect dst = e.screenRect;
    // A placeholder is not sliced; it goes on to be drawn as one picture.
    if (imageType == ImageType::Sliced && !s->IsPlaceholder()) {
        SpriteBorder b = border.IsZero() ? s->Border() : border;
        float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        // One sprite pixel at 100 pixels per unit is one canvas unit.
        float scale = e.PixelScale() * (100.0f / s->PixelsPerUnit()) / multiplier;
        for (auto& piece : NineSlicePieces(src, b, dst, scale, fillCenter))
            painter.DrawTexture(tex, piece.source, piece.screen, c);
        return;
    }
    if (preserveAspect) {
        Vec2 pivot = GetTransform().pivot;
        // Fitting comes before the fill cut, so the share is taken of the fitted picture and not
        // of the whole rectangle. Objects without a rect transform centre the picture.
        dst = AspectFit(dst, s->Size(), GetTransform().isRect ? pivot : Vec2{0.5f, 0.5f});
    }
    if (imageType == ImageType::Filled && !CutToFill(src, dst)) return;
    // A simple picture turns with its object and the objects above it (a sign tilted in the
    // wind); its rectangle stays where the layout put it, turned about its centre.
    DrawOptions options;
    // Rotations add up along the parents: 10 degrees on the object and 5 on its parent lower the
    // drawing angle by 15.
    if (imageType == ImageType::Simple && Owner())
        for (const GameObject* o = Owner(); o; o = o->Parent()) options.angle -= o->GetTransform().localRotation;
    painter.DrawTexture(tex, src, dst, c, options);
}

namespace {
// Accepts four numbers in the order left, bottom, right, top, a list of one number for all sides,
// or a map with those names. A list of any other length is reported as an error.
void ReadBorder(Image& img, const Value& v, BuildContext&) {
    if (v.IsList() && v.Items().size() == 4) {
        auto& i = v.Items();
        img.border = {i[0].AsFloat("border"), i[1].AsFloat("border"), i[2].AsFloat("border"), i[3].AsFloat("border")};
    } else if (v.IsList() && v.Items().size() == 1) {
        float all = v.Items()[0].AsFloat("border");
        img.border = {all, all, all, all};
    } else if (v.IsMap()) {
        img.border = {float(v.GetDouble("left")), float(v.GetDouble("bottom")), float(v.GetDouble("right")),
                      float(v.GetDouble("top"))};
    } else {
        v.Fail("border", "expected [left, bottom, right, top]");
    }
}

[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<Image>("Image");
    Graphic::AddFields(b);
    b.Field("sprite", &Image::sprite)
        .Custom("imageType",
                [](Image& i, const Value& v, BuildContext&) {
                    i.imageType = ReadEnum<ImageType>(
                        v, "imageType",
                        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
                })
        .Field("preserveAspect", &Image::preserveAspect)
        .Custom("border", ReadBorder)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("fillCenter", &Image::fillCenter)
        .Custom("fillMethod",
                [](Image& i, const Value& v, BuildContext&) {
                    i.fillMethod = ReadEnum<FillMethod>(
                        v, "fillMethod", {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
                })
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
    return true;
}();
}  // namespace

}  // namespace Engine
