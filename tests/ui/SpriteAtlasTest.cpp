// Sprite atlases: frame lookup from the frame list, and what a frame list may not say.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "framework/ui/SpriteAtlas.h"

using Pebblefen::Framework::Ui::SpriteAtlas;

namespace {

// Gives one opaque white pixel per position, for example 2048 for 64x32. The frame tests depend on
// the size alone, never on the picture.
std::shared_ptr<Engine::Texture> Blank(int w, int h) {
    return Engine::Texture::FromPixels(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xffffffffu));
}

TEST(SpriteAtlasTest, FramesAreLookedUpByNameWithTheirRectPivotAndBorder) {
    auto doc = Engine::ParseYaml(R"(
texture: Sheet.png
pixelsPerUnit: 50
frames:
  Wood_0: {rect: [0, 0, 16, 16]}
  panel: {rect: [16, 0, 32, 24], pivot: [0.5, 0], border: [4, 5, 6, 7]}
)",
                                 "Sheet.atlas.yaml");
    // The texture is handed in, so the frame list is read for its frames only; other tests here
    // pass lists with no texture entry at all.
    auto atlas = SpriteAtlas::FromFrames(doc, Blank(64, 32), "Atlas/Sheet");

    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"Wood_0", "panel"}));
    auto panel = atlas->GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    // A rect is x, y, width, height: this frame spans x 16 to 48 and y 0 to 24, inside the 64x32
    // texture.
    EXPECT_EQ(panel->TextureRect(), (Engine::Rect{16, 0, 32, 24}));
    EXPECT_EQ(panel->Pivot(), (Engine::Vec2{0.5f, 0}));
    EXPECT_EQ(panel->Border(), (Engine::SpriteBorder{4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(panel->PixelsPerUnit(), 50);
    EXPECT_EQ(panel->Name(), "panel");
    // Wood_0 gives no pivot and gets the centre.
    EXPECT_EQ(atlas->GetSprite("Wood_0")->Pivot(), (Engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(atlas->GetSprite("Wood_9"), nullptr);
}

TEST(SpriteAtlasTest, DestroyingAHandedOutSpriteLeavesTheAtlasWhole) {
    auto atlas = SpriteAtlas::FromFrames(Engine::ParseYaml("frames: {a: {rect: [0, 0, 8, 8]}}", "A.atlas.yaml"),
                                         Blank(8, 8), "A");
    // Sprites are handed to many callers, so destroying one must not spoil the next lookup of the
    // same name.
    atlas->GetSprite("a")->Destroy();
    EXPECT_FALSE(atlas->GetSprite("a")->IsDestroyed());
}

TEST(SpriteAtlasTest, LoadsTheShippedFormatFromFile) {
    auto atlas = SpriteAtlas::Load(AssetTest::FixtureRoot() / "Art" / "Items.atlas.yaml", "Atlas/Items");
    EXPECT_EQ(atlas->GetTexture()->Width(), 64);
    EXPECT_EQ(atlas->GetSprite("hat_red")->TextureRect(), (Engine::Rect{48, 0, 16, 16}));
}

// Legend: a frame list (for a 32x32 texture) -> the error it gives.
struct BadFrames {
    const char* yaml;
    const char* error;
};

class SpriteAtlasErrorTest : public ::testing::TestWithParam<BadFrames> {};

TEST_P(SpriteAtlasErrorTest, NamesTheFileLineAndField) {
    auto doc = Engine::ParseYaml(GetParam().yaml, "Bad.atlas.yaml");
    try {
        // Must throw. FAIL records the failure and returns without throwing a DataError, so the
        // handler below cannot swallow it.
        SpriteAtlas::FromFrames(doc, Blank(32, 32), "Bad");
        FAIL() << "no error";
    } catch (const Engine::DataError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteAtlasErrorTest,
    ::testing::Values(BadFrames{"frames:\n  a: {rect: [24, 0, 16, 16]}\n",
                                "Bad.atlas.yaml:2: field 'rect': the frame of 'a' lies outside the 32x32 texture"},
                      BadFrames{"frames:\n  a: {rect: [0, 0, 0, 16]}\n",
                                "Bad.atlas.yaml:2: field 'rect': width and height must be above 0"},
                      BadFrames{"frames:\n  a: {rect: [0, 0, 16]}\n",
                                "Bad.atlas.yaml:2: field 'rect': expected a list of 4 numbers"},
                      BadFrames{"frames:\n  a: {rect: [0, 0, 8, 8], pivit: [0, 0]}\n",
                                "Bad.atlas.yaml:2: field 'pivit': unknown field in a frame"},
                      BadFrames{"frames:\n  a: {rect: [0, 0, 8, 8], border: [1, -1, 0, 0]}\n",
                                "Bad.atlas.yaml:2: field 'border': edges must not be negative"},
                      BadFrames{"texture: a.png\n", "Bad.atlas.yaml:1: field 'frames': missing field"}));

}  // namespace

namespace {

TEST(SpriteAtlasCacheTest, LoadsThroughTheCacheShareTheAtlasAndItsTexture) {
    Engine::DecodeCache cache;
    const auto file = AssetTest::FixtureRoot() / "Art" / "Items.atlas.yaml";
    auto atlas = SpriteAtlas::Load(file, "Atlas/Items", &cache);
    // File and name together identify a cached atlas: the same pair gives the same object for as
    // long as somebody holds it.
    EXPECT_EQ(SpriteAtlas::Load(file, "Atlas/Items", &cache), atlas);
    // Under another name it is an atlas of its own, cut from the same texture.
    auto renamed = SpriteAtlas::Load(file, "Atlas/Renamed", &cache);
    EXPECT_NE(renamed, atlas);
    EXPECT_EQ(renamed->Name(), "Atlas/Renamed");
    EXPECT_EQ(renamed->GetTexture(), atlas->GetTexture());
    // Two atlases were made from this picture, yet it was decoded once.
    EXPECT_EQ(cache.Decodes<Engine::Texture>(AssetTest::FixtureRoot() / "Art" / "Items.png"), 1u);
    // Without the cache every load reads the files again.
    EXPECT_NE(SpriteAtlas::Load(file, "Atlas/Items")->GetTexture(), atlas->GetTexture());

    // The texture goes with its last holder: sprites cut from it keep it.
    auto sprite = atlas->GetSprite("hat_red");
    // A weak pointer watches the texture without keeping it alive, which a shared one would do and
    // so spoil the checks below.
    std::weak_ptr<Engine::Texture> texture = atlas->GetTexture();
    atlas.reset();
    renamed.reset();
    // Both atlases are released, and the one sprite still keeps the texture.
    EXPECT_FALSE(texture.expired());
    sprite.reset();
    // Expiry proves that the cache holds no owning reference either.
    EXPECT_TRUE(texture.expired());
    SpriteAtlas::Load(file, "Atlas/Items", &cache);
    // The first load decoded, the second shared its result, and this one came after all holders
    // were gone, so it decoded again. The count outlives the atlas it counted.
    EXPECT_EQ(cache.Decodes<SpriteAtlas>(file, "Atlas/Items"), 2u);
}

}  // namespace
