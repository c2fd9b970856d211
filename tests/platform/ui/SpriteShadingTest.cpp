// What the world's drawing leaves out: everything under a sprite that covers the whole screen
// with opaque pixels (the island's still behind an open board), and nothing when the cover lets
// anything through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Painter.h"
#include "platform/ui/SpriteShading.h"
#include "platform/ui/Texture.h"

using namespace Engine;

namespace {

// Remembers the width of each texture it is asked to draw (the tests' textures differ by width)
// and how many tile meshes.
class RecordingPainter : public Painter {
public:
    std::vector<int> widths;
    int meshes = 0;
    void FillRect(const Rect&, Color) override {}
    void DrawTexture(const Texture& texture, const Rect&, const Rect&, Color, const DrawOptions&) override {
        widths.push_back(texture.Width());
    }
    void DrawText(const std::string&, const TextStyle&, const Rect&, Color) override {}
    void DrawMesh(const Texture&, const std::vector<MeshVertex>&, const std::vector<int>&, Color) override { ++meshes; }
    void SetClip(const std::optional<Rect>&) override {}
    std::shared_ptr<Sprite> SpriteAt(const std::string&) override { return nullptr; }
};

constexpr std::uint32_t kOpaque = 0x336699FF, kSeeThrough = 0x33669980;

// Legend: the cover's four pixels, its pixels per unit (0.1 covers the 10.8 x 19.2 units the
// camera shows; 1 does not), its renderer's colour, its rotation, and whether what lies under it
// is left out.
struct CoverCase {
    const char* name;
    std::vector<std::uint32_t> pixels;
    float pixelsPerUnit;
    const char* color;
    float rotation;
    bool hides;
};

class CoveredDrawing : public UiTest::UiFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredDrawing, OnlyAnOpaqueSpriteOverTheWholeScreenHidesWhatIsUnderIt) {
    const CoverCase& c = GetParam();
    // Widths tell the drawn pictures apart: under 4, the cover 2, over it 6.
    sprites.Add("Test/Under", Sprite::Whole(Texture::FromPixels(4, 1, {kOpaque, kOpaque, kOpaque, kOpaque}), 1));
    sprites.Add("Test/Cover", Sprite::Whole(Texture::FromPixels(2, 2, c.pixels), c.pixelsPerUnit));
    sprites.Add("Test/Over", Sprite::Whole(Texture::FromPixels(6, 1, std::vector<std::uint32_t>(6, kOpaque)), 1));
    sprites.Add("Test/Sand_15", Sprite::Create(Texture::FromPixels(16, 16, std::vector<std::uint32_t>(256, kOpaque)),
                                               {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - name: Grid\n"
        "    components: [{type: TileGrid, cellSize: [1, 1]}]\n"
        "    children: [{name: Ground, components: [{type: Tilemap, atlas: Test, tiles: [\"# Sand_15\"], rows: "
        "[\"###\"], sortingOrder: -10}]}]\n"
        "  - {name: Under, components: [{type: SpriteRenderer, sprite: Test/Under, sortingOrder: 0}]}\n"
        "  - {name: Cover, rotation: " +
        std::to_string(c.rotation) + ", components: [{type: SpriteRenderer, sprite: Test/Cover, color: '" + c.color +
        "', sortingOrder: 1}]}\n"
        "  - {name: Over, components: [{type: SpriteRenderer, sprite: Test/Over, sortingOrder: 2}]}\n");
    ui.Layout();
    ASSERT_EQ(ui.World().Items().size(), 3u);

    SpriteShading shading;
    RecordingPainter painter;
    shading.DrawWorld(painter, ui.World(), Vec2{1080, 1920});
    if (c.hides) {
        EXPECT_EQ(painter.widths, (std::vector<int>{2, 6})) << "the cover and what is over it";
        EXPECT_EQ(painter.meshes, 0) << "the ground under the cover";
    } else {
        EXPECT_EQ(painter.widths, (std::vector<int>{4, 2, 6}));
        EXPECT_EQ(painter.meshes, 1);
    }

    // Without the screen's size everything is drawn, as before.
    RecordingPainter all;
    shading.DrawWorld(all, ui.World());
    EXPECT_EQ(all.widths, (std::vector<int>{4, 2, 6}));
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredDrawing,
    ::testing::Values(CoverCase{"Opaque", {kOpaque, kOpaque, kOpaque, kOpaque}, 0.1f, "#FFFFFF", 0, true},
                      CoverCase{
                          "OnePixelSeeThrough", {kOpaque, kSeeThrough, kOpaque, kOpaque}, 0.1f, "#FFFFFF", 0, false},
                      CoverCase{"TintedHalfClear", {kOpaque, kOpaque, kOpaque, kOpaque}, 0.1f, "#FFFFFF80", 0, false},
                      CoverCase{"Rotated", {kOpaque, kOpaque, kOpaque, kOpaque}, 0.1f, "#FFFFFF", 10, false},
                      CoverCase{"SmallerThanTheScreen", {kOpaque, kOpaque, kOpaque, kOpaque}, 1, "#FFFFFF", 0, false}),
    [](const ::testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

TEST(TextureOpacity, APictureIsOpaqueOnlyWhereEveryPixelIs) {
    auto texture = Texture::FromPixels(2, 2, {kOpaque, kOpaque, kSeeThrough, kOpaque});
    EXPECT_TRUE(texture->IsOpaqueIn({0, 0, 2, 1}));
    EXPECT_FALSE(texture->IsOpaqueIn({0, 0, 2, 2}));
    EXPECT_TRUE(texture->IsOpaqueIn({1, 0, 1, 2}));
    EXPECT_FALSE(texture->IsOpaqueIn({5, 5, 2, 2})) << "outside";
    EXPECT_FALSE(texture->IsOpaqueIn({0, 0, 0, 0})) << "empty";
    texture->Update({kOpaque, kOpaque, kOpaque, kOpaque});
    EXPECT_TRUE(texture->IsOpaqueIn({0, 0, 2, 2})) << "read again after new pixels";
}

}  // namespace
