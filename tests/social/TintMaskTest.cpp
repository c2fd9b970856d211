/*
 * Checks how a sprite is recoloured through a mask, from a single pixel up to a UI image. The
 * blend of one packed pixel comes first, then the mapping that lines a mask up with a sprite lying
 * elsewhere in another atlas, then the painter, which builds the composited picture and hands the
 * same one out again for the same request. The last test drives the image's companion component,
 * which needs its painter set before SetSprite can composite and otherwise shows the plain sprite.
 */
#include "social/TintMaskPainter.h"

#include "social/TintMask.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Social {
namespace {

// Built from whole bytes over 255, so a pixel that takes the full tint comes back as exactly
// 0xB79AD6.
constexpr Engine::Color Lilac{0xB7 / 255.0f, 0x9A / 255.0f, 0xD6 / 255.0f, 1};
// In bytes this is FF, CC, 99: 0.8 × 255 = 204 and 0.6 × 255 = 153.
constexpr Engine::Color Skin{1.0f, 0.8f, 0.6f, 1};

TEST(TintMaskPainterTest, MaskPixelsPickTheTintOrTheSkinColour) {
    struct Case {
        const char* what;
        std::uint32_t sprite, mask;
        Engine::Color tint, skin;
        std::uint32_t expected;
    };
    // Pixels are packed red first and alpha last. The shadow row scales the three lilac channels
    // alike, to about 0.36 (183 becomes 66), so the hue holds while the pixel darkens. In the
    // halfway row the mask's alpha 0x80 gives a share of 128/255, which leaves 127 of the white,
    // hence 7F. The red channel row has full alpha but no red and gets no tint, so both channels
    // take part in the share.
    const Case cases[] = {
        {"unmasked keeps the sprite under a white skin", 0x5096D2FF, 0x00000000, Lilac, Engine::Color::White(),
         0x5096D2FF},
        {"unmasked takes the skin colour", 0xFFFFFFFF, 0x000000FF, Lilac, Skin, 0xFFCC99FF},
        {"fully masked mid-tone takes the tint as it is", 0x5096D2FF, 0xFFFFFFFF, Lilac, Engine::Color::White(),
         0xB79AD6FF},
        {"a masked shadow stays darker", 0x203040FF, 0xFFFFFFFF, Lilac, Engine::Color::White(), 0x42374DFF},
        {"a half-transparent mask pixel mixes halfway", 0xFFFFFFFF, 0xFFFFFF80, Engine::Color::Black(),
         Engine::Color::White(), 0x7F7F7FFF},
        {"the mask's red channel is the share", 0xFFFFFFFF, 0x00FFFFFF, Engine::Color::Black(), Engine::Color::White(),
         0xFFFFFFFF},
        {"the sprite's alpha stays", 0x5096D240, 0xFFFFFFFF, Lilac, Engine::Color::White(), 0xB79AD640},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TintMaskPainter::Pixel(c.sprite, c.mask, c.tint, c.skin), c.expected) << c.what;
}

// A 4×2 sprite at (2, 1) of an 8×4 texture and its mask at (0, 2) of a 4×4 one: the mask's
// texture coordinate is u × (2, 1) + (−0.5, −0.25), the same pixel of the mask sprite.
TEST(TintMaskPainterTest, AMaskInAnotherAtlasLinesUpPixelForPixel) {
    // The atlas is one even grey, so a differing pixel in the result can only come from the mask.
    std::vector<std::uint32_t> atlas(8 * 4, 0x808080FF);
    auto spriteTexture = Engine::Texture::FromPixels(8, 4, atlas);
    std::vector<std::uint32_t> maskPixels(4 * 4, 0x00000000);
    maskPixels[2 * 4 + 1] = 0xFFFFFFFF;  // the mask sprite's pixel (1, 0)
    maskPixels[3 * 4 + 3] = 0xFFFFFFFF;  // and (3, 1)
    auto maskTexture = Engine::Texture::FromPixels(4, 4, maskPixels);
    auto sprite = Engine::Sprite::Create(spriteTexture, {2, 1, 4, 2}, {0.5f, 0}, 64, {}, "top_1");
    auto mask = Engine::Sprite::Create(maskTexture, {0, 2, 4, 2}, {0.5f, 0}, 64, {}, "top_1_tintmask");

    // Across, the sprite spans u 0.25 to 0.75 and the mask 0 to 1: 0.25 × 2 − 0.5 = 0 and 0.75 × 2
    // − 0.5 = 1. Down, v runs against the row order, so the mask's rows 2 and 3 are v 0 to 0.5,
    // and the sprite's 0.25 maps to 0.25 − 0.25 = 0.
    const auto mapping = TintMaskPainter::MaskMapping(*sprite, *mask);
    ASSERT_TRUE(mapping);
    EXPECT_FLOAT_EQ(mapping->ScaleX, 2.0f);
    EXPECT_FLOAT_EQ(mapping->ScaleY, 1.0f);
    EXPECT_FLOAT_EQ(mapping->OffsetX, -0.5f);
    EXPECT_FLOAT_EQ(mapping->OffsetY, -0.25f);

    TintMaskPainter tintMask;
    auto tinted = tintMask.Tinted(sprite, mask, Engine::Color::Black(), Engine::Color::White());
    ASSERT_TRUE(tinted);
    // The picture is cut to the sprite's 4×2 pixels and keeps its pivot and scale, so it can take
    // the sprite's place without moving or resizing anything.
    EXPECT_EQ(tinted->Size(), (Engine::Vec2{4, 2}));
    EXPECT_EQ(tinted->Pivot(), (Engine::Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(tinted->PixelsPerUnit(), 64);
    const auto& texture = *tinted->GetTexture();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool marked = (x == 1 && y == 0) || (x == 3 && y == 1);
            EXPECT_EQ(texture.PixelAt(x, y), marked ? 0x000000FFu : 0x808080FFu) << x << "," << y;
        }
    // Asked again, the same picture; another tint, another one.
    EXPECT_EQ(tintMask.Tinted(sprite, mask, Engine::Color::Black(), Engine::Color::White()), tinted);
    EXPECT_NE(tintMask.Tinted(sprite, mask, Lilac, Engine::Color::White()), tinted);
    // Three requests above, two pictures kept: the repeated one added nothing.
    EXPECT_EQ(tintMask.Kept(), 2u);
}

TEST(TintMaskPainterTest, WithoutAMaskTheSpriteItselfWithoutASpriteNothing) {
    auto texture = Engine::Texture::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0x5096D2FF));
    auto sprite = Engine::Sprite::Whole(texture);
    TintMaskPainter tintMask;
    EXPECT_EQ(tintMask.Tinted(sprite, nullptr, Lilac, Engine::Color::White()), sprite);
    EXPECT_EQ(tintMask.Tinted(nullptr, sprite, Lilac, Engine::Color::White()), nullptr);
    EXPECT_EQ(tintMask.Kept(), 0u);
}

// The image's companion: with a sprite and its mask the image shows the painted picture in
// white; a missing mask shows the sprite itself, and the colours are kept for the next paint.
TEST(TintMaskTest, TheImageShowsThePaintedPictureOnlyWithBothPictures) {
    auto object = Engine::GameObject::Create("Layer");
    auto& image = object->AddComponent<Engine::Image>();
    // Set to something other than white, so that the white expected later can only come from
    // SetSprite.
    image.color = Lilac;
    auto& tintMask = object->AddComponent<TintMask>();
    auto painter = std::make_shared<TintMaskPainter>();
    tintMask.Material = painter;
    tintMask.InitializeMaterial();

    auto texture = Engine::Texture::FromPixels(2, 1, {0xFFFFFFFF, 0xFFFFFFFF});
    auto sprite = Engine::Sprite::Whole(texture);
    // Marks the left pixel only, so one picture shows both the tint and the skin colour.
    auto mask = Engine::Sprite::Whole(Engine::Texture::FromPixels(2, 1, {0xFFFFFFFF, 0x00000000}));

    tintMask.SetSprite(sprite, nullptr, Engine::Color::Black(), Skin);
    EXPECT_EQ(image.OverrideSprite(), sprite);
    EXPECT_FALSE(tintMask.MaskDrawn());
    EXPECT_EQ(tintMask.SkinColor(), Skin);

    tintMask.SetSprite(sprite, mask, Engine::Color::Black(), Skin);
    ASSERT_TRUE(tintMask.MaskDrawn());
    ASSERT_TRUE(image.OverrideSprite());
    EXPECT_NE(image.OverrideSprite(), sprite);
    EXPECT_EQ(image.color, Engine::Color::White());
    EXPECT_EQ(image.OverrideSprite()->GetTexture()->PixelAt(0, 0), 0x000000FFu) << "marked: the tint";
    EXPECT_EQ(image.OverrideSprite()->GetTexture()->PixelAt(1, 0), 0xFFCC99FFu) << "unmarked: the skin";

    // Without a painter nothing is composited: the plain sprite.
    tintMask.Material = nullptr;
    // The image showed a painted picture until now, so this also checks that the old composite
    // gives way to the sprite.
    tintMask.SetSprite(sprite, mask, Engine::Color::Black(), Skin);
    EXPECT_FALSE(tintMask.MaskDrawn());
    EXPECT_EQ(image.OverrideSprite(), sprite);
}

}  // namespace
}  // namespace Pebblefen::Social
