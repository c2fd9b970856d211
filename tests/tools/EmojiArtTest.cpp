// Pictures from the emoji font: a glyph comes out in colour, a missing one is named, and an item
// drawn from it sits in its cell with a margin.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArtFonts.h"
#include "AtlasWriter.h"
#include "EmojiFont.h"

using namespace ArtGen;

namespace {

// Renders glyphs and one-cell atlases in memory and judges them by pixel counts, bounds and
// sampled alpha instead of a stored picture. Count tallies a canvas into this struct, and its
// colour counts cover only pixels already counted as opaque, so the tests compare them as shares
// of that total. OneItem builds a plan with a single sprite, and the same plan has to go to LayOut
// and to DrawAtlas. The failure tests look for wording inside the exception text. The last test
// works on sizes alone and opens no font.
struct Census {
    int opaque = 0, saturated = 0, pink = 0, green = 0;
};

Census Count(const PixelCanvas& picture) {
    Census c;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgba p = picture.At(x, y);
            // Faint pixels, such as antialiased edges, are left out so they neither count as
            // colour nor thin out the shares.
            if (p.a < 200) continue;
            ++c.opaque;
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            // The spread between the strongest and weakest channel stands for colour: (230, 120,
            // 150) spreads 110 and counts, while a grey such as (128, 128, 128) spreads 0.
            if (hi - lo > 60) ++c.saturated;
            // A pixel cannot be both pink and green, since one needs red above green and the other
            // green above red. Red must also beat blue, so a violet like (150, 80, 200) is not
            // pink.
            if (p.r > p.g + 60 && p.r > p.b) ++c.pink;
            if (p.g > p.r + 30 && p.g > p.b + 30) ++c.green;
        }
    return c;
}

TEST(EmojiArtTest, ATulipComesOutPinkAndGreen) {
    EmojiFont font(EmojiFont::DefaultPath);
    const PixelCanvas tulip = font.Render(0x1F337);
    // Trimmed to the flower, which fills much of its box at the font's own size.
    EXPECT_GT(tulip.Width(), 60);
    EXPECT_GT(tulip.Height(), 60);
    const Census c = Count(tulip);
    const int area = tulip.Width() * tulip.Height();
    EXPECT_GT(c.opaque, area / 4) << "not blank";
    EXPECT_GT(c.saturated, c.opaque / 2) << "coloured, not grey";
    EXPECT_GT(c.pink, c.opaque / 10) << "a pink flower";
    EXPECT_GT(c.green, c.opaque / 20) << "on a green stem";
}

TEST(EmojiArtTest, AGlyphTheFontLacksIsNamed) {
    EmojiFont font(EmojiFont::DefaultPath);
    EXPECT_FALSE(font.Has(0xE000));
    try {
        font.Render(0xE000);
        // FAIL leaves the test by returning, not by throwing, so the handler below is reached only
        // by an error from Render.
        FAIL() << "a private-use code point drew";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("U+E000"), std::string::npos) << e.what();
    }
}

TEST(EmojiArtTest, AMissingFontFileSaysWhichPackageHasIt) {
    try {
        EmojiFont font("/nonexistent/NotoColorEmoji.ttf");
        FAIL() << "opened a font that is not there";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-noto-color-emoji"), std::string::npos) << e.what();
    }
}

// With one column and one 128-pixel sprite the canvas is a single cell, so the tests below read
// canvas coordinates as cell coordinates.
AtlasPlan OneItem(Framing framing, EmojiPicture picture, const std::string& name = "Rose_0") {
    AtlasPlan plan;
    plan.file = "Items";
    plan.cell = 128;
    plan.columns = 1;
    SpritePlan sprite;
    sprite.name = name;
    sprite.kind = SpriteKind::Item;
    sprite.framing = framing;
    sprite.picture = std::move(picture);
    sprite.width = sprite.height = 128;
    plan.sprites.push_back(sprite);
    return plan;
}

TEST(EmojiArtTest, AnItemSitsCentredInItsCellWithAMargin) {
    ArtFonts fonts(EmojiFont::DefaultPath);
    const AtlasPlan plan = OneItem(Framing::Item, {{0x1F339}, "", std::nullopt});
    const PixelCanvas cell = DrawAtlas(plan, LayOut(plan), fonts);
    const PixelBox drawn = cell.OpaqueBounds(16);
    // Stops here on a blank cell, whose empty box would make the margin checks below meaningless.
    ASSERT_FALSE(drawn.Empty());
    EXPECT_GE(drawn.x, 4);
    EXPECT_GE(drawn.y, 4);
    EXPECT_LE(drawn.x + drawn.w, 124);
    EXPECT_LE(drawn.y + drawn.h, 126);  // the shadow falls a little lower
    EXPECT_GT(drawn.h, 90) << "large enough to read at half size";
    // Dividing by 2.0 keeps the half pixel of an odd width. A box at x 20 that is 91 wide has its
    // centre at 65.5, within the allowed 56 to 72.
    EXPECT_NEAR(drawn.x + drawn.w / 2.0, 64, 8);
    EXPECT_GT(Count(cell).saturated, Count(cell).opaque / 3);
}

TEST(EmojiArtTest, AProducerStandsOnAPlateItsItemsLack) {
    ArtFonts fonts(EmojiFont::DefaultPath);
    const AtlasPlan producer = OneItem(Framing::Producer, {{0x1F339}, "", std::nullopt});
    // Same picture as the producer, so a difference between the two cells can only come from the
    // framing. The sampled points mirror each other across the cell: 128 - 20 = 108.
    const AtlasPlan item = OneItem(Framing::Item, {{0x1F339}, "", std::nullopt});
    const PixelCanvas a = DrawAtlas(producer, LayOut(producer), fonts);
    const PixelCanvas b = DrawAtlas(item, LayOut(item), fonts);
    // Near the corners: the plate is solid, the plain item leaves the cell clear.
    EXPECT_EQ(a.At(20, 20).a, 255);
    EXPECT_EQ(a.At(108, 20).a, 255);
    EXPECT_EQ(b.At(20, 20).a, 0);
    EXPECT_EQ(b.At(108, 20).a, 0);
}

TEST(EmojiArtTest, ADrawingFailureNamesTheSprite) {
    ArtFonts fonts(EmojiFont::DefaultPath);
    const AtlasPlan plan = OneItem(Framing::Item, {{0xE000}, "", std::nullopt}, "Wood_4");
    try {
        DrawAtlas(plan, LayOut(plan), fonts);
        FAIL() << "drew a glyph the font lacks";
    } catch (const std::exception& e) {
        // The glyph error alone would not say which sprite asked for it, so the message has to
        // carry both the sprite's name and the code point.
        const std::string message = e.what();
        EXPECT_NE(message.find("Wood_4"), std::string::npos) << message;
        EXPECT_NE(message.find("U+E000"), std::string::npos) << message;
    }
}

TEST(EmojiArtTest, SpritesOfMixedSizesPackWithoutOverlapInsideTheTexture) {
    AtlasPlan plan;
    plan.cell = 64;
    plan.columns = 3;
    // Only the first pair is spelled out; it fixes the element type for the bare braces after it.
    for (auto [w, h] : {std::pair{300, 200}, {64, 64}, {64, 64}, {100, 20}, {64, 64}, {64, 64}, {64, 64}, {64, 64}}) {
        SpritePlan s;
        s.width = w;
        s.height = h;
        plan.sprites.push_back(s);
    }
    const AtlasLayout layout = LayOut(plan);
    // Three 64-pixel columns need only 192, so it is the 300-wide sprite that sets the texture's
    // width.
    EXPECT_EQ(layout.width, 300);
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const PixelBox& a = layout.frames[i];
        EXPECT_LE(a.x + a.w, layout.width);
        EXPECT_LE(a.y + a.h, layout.height);
        for (std::size_t j = i + 1; j < layout.frames.size(); ++j) {
            const PixelBox& b = layout.frames[j];
            // Boxes that merely touch count as apart: one at x 0 and 64 wide ends where one at x
            // 64 begins. Being clear on one axis is enough.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
}

}  // namespace
