// What the world's drawing leaves out: everything under a sprite that covers the whole screen
// with opaque pixels (the island's still behind an open board), and nothing when the cover lets
// anything through; and what stays still, kept as one picture while it does.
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

// Records what it draws, into its kept picture or onto the screen, by texture width.
class KeepingPainter : public RecordingPainter {
public:
    bool keeps = true;      // it has a kept picture to offer
    bool lost = false;      // the renderer dropped the picture: the next DrawKept fails
    int made = 0;           // pictures kept
    int laid = 0;           // kept pictures laid on the screen
    std::vector<int> kept;  // what the last kept picture holds
    bool BeginKept(Color) override {
        if (!keeps) return false;
        keeping_ = true;
        held_ = true;
        kept.clear();
        return true;
    }
    void EndKept() override {
        keeping_ = false;
        ++made;
    }
    bool DrawKept() override {
        if (lost) {
            lost = held_ = false;
            return false;
        }
        if (!held_) return false;
        ++laid;
        return true;
    }
    void DrawTexture(const Texture& texture, const Rect& r, const Rect& s, Color c, const DrawOptions& o) override {
        if (keeping_)
            kept.push_back(texture.Width());
        else
            RecordingPainter::DrawTexture(texture, r, s, c, o);
    }
    void DrawMesh(const Texture& t, const std::vector<MeshVertex>& v, const std::vector<int>& i, Color c) override {
        if (keeping_)
            kept.push_back(-1);
        else
            RecordingPainter::DrawMesh(t, v, i, c);
    }
    void Reset() {
        widths.clear();
        meshes = 0;
    }

private:
    bool keeping_ = false, held_ = false;
};

// The ground (one tile run), a half-clear backdrop over the whole screen (width 2), a small
// sprite (width 4) and one on top (width 6) that the tests move.
class StillDrawing : public UiTest::UiFixture {
protected:
    SpriteShading shading;
    KeepingPainter painter;
    const Vec2 screen{1080, 1920};
    const Color background{0.1f, 0.2f, 0.3f, 1};

    void SetUp() override {
        UiFixture::SetUp();
        sprites.Add("Test/Backdrop",
                    Sprite::Whole(Texture::FromPixels(2, 2, std::vector<std::uint32_t>(4, kSeeThrough)), 0.1f));
        sprites.Add("Test/Under", Sprite::Whole(Texture::FromPixels(4, 1, std::vector<std::uint32_t>(4, kOpaque)), 1));
        sprites.Add("Test/Top", Sprite::Whole(Texture::FromPixels(6, 1, std::vector<std::uint32_t>(6, kOpaque)), 1));
        sprites.Add("Test/Sand_15",
                    Sprite::Create(Texture::FromPixels(16, 16, std::vector<std::uint32_t>(256, kOpaque)),
                                   {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
        Load(
            "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
            "  - name: Grid\n"
            "    components: [{type: TileGrid, cellSize: [1, 1]}]\n"
            "    children: [{name: Ground, components: [{type: Tilemap, atlas: Test, tiles: [\"# Sand_15\"], rows: "
            "[\"###\"], sortingOrder: -10}]}]\n"
            "  - {name: Backdrop, components: [{type: SpriteRenderer, sprite: Test/Backdrop, sortingOrder: -5}]}\n"
            "  - {name: Under, components: [{type: SpriteRenderer, sprite: Test/Under, sortingOrder: 0}]}\n"
            "  - {name: Top, components: [{type: SpriteRenderer, sprite: Test/Top, sortingOrder: 5}]}\n");
    }
    // Lays out and draws `count` frames; the top sprite moves before each when `moving`.
    void Frames(int count, bool moving = false) {
        for (int i = 0; i < count; ++i) {
            if (moving) Obj("Top").GetTransform().localPosition.x += 0.01f;
            ui.Layout();
            painter.Reset();
            shading.DrawWorld(painter, ui.World(), screen, background);
        }
    }
};

TEST_F(StillDrawing, WhatStaysStillIsKeptOnceAndLaidAsOnePictureWhileTheRestIsDrawnOverIt) {
    // Until the pieces have drawn the same for a while, everything is drawn as usual.
    Frames(SpriteShading::kStillFrames, true);
    EXPECT_EQ(painter.made, 0);
    EXPECT_EQ(painter.widths, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(painter.meshes, 1);

    // Then the still ones (the ground, the backdrop and the small sprite) go into the picture
    // once; the moving sprite stays out of it and is drawn over it in every frame.
    Frames(1, true);
    EXPECT_EQ(painter.made, 1);
    EXPECT_EQ(painter.kept, (std::vector<int>{-1, 2, 4}));
    EXPECT_EQ(painter.widths, (std::vector<int>{6}));
    EXPECT_EQ(shading.KeptPieces(), 3u);
    Frames(10, true);
    EXPECT_EQ(painter.made, 1) << "kept once";
    EXPECT_EQ(painter.laid, 11);
    EXPECT_EQ(painter.widths, (std::vector<int>{6}));
    EXPECT_EQ(painter.meshes, 0);

    // The top sprite comes to rest: after a while it joins the picture.
    Frames(SpriteShading::kStillFrames + 1);
    EXPECT_EQ(painter.made, 2);
    EXPECT_EQ(painter.kept, (std::vector<int>{-1, 2, 4, 6}));
    EXPECT_TRUE(painter.widths.empty());
}

TEST_F(StillDrawing, AChangeInsideThePictureDrawsItAgainWithoutWhatChanged) {
    Frames(SpriteShading::kStillFrames + 1);
    ASSERT_EQ(painter.made, 1);
    ASSERT_EQ(painter.kept, (std::vector<int>{-1, 2, 4, 6}));
    // The small sprite moves: the picture keeps only what lies under it, and it and the top
    // sprite are drawn over.
    Obj("Under").GetTransform().localPosition.x += 0.5f;
    Frames(1);
    EXPECT_EQ(painter.made, 2);
    EXPECT_EQ(painter.kept, (std::vector<int>{-1, 2}));
    EXPECT_EQ(painter.widths, (std::vector<int>{4, 6}));
    // A lost picture is drawn again; its pieces are never missing from the screen.
    painter.lost = true;
    Frames(1);
    EXPECT_EQ(painter.made, 3);
    EXPECT_EQ(painter.kept, (std::vector<int>{-1, 2}));
    EXPECT_EQ(painter.widths, (std::vector<int>{4, 6}));
}

TEST_F(StillDrawing, LessThanAScreenOfPixelsOrAPainterWithoutAPictureDrawsEverythingAsBefore) {
    // Without the backdrop the still pieces cover less than the screen: nothing is kept.
    Obj("Backdrop").SetActive(false);
    Frames(SpriteShading::kStillFrames + 5);
    EXPECT_EQ(painter.made, 0);
    EXPECT_EQ(painter.widths, (std::vector<int>{4, 6}));
    EXPECT_EQ(painter.meshes, 1);

    Obj("Backdrop").SetActive(true);
    painter.keeps = false;
    Frames(SpriteShading::kStillFrames + 5);
    EXPECT_EQ(painter.made, 0);
    EXPECT_EQ(painter.widths, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(shading.KeptPieces(), 0u);

    // Nor without the screen's background colour.
    painter.keeps = true;
    painter.Reset();
    shading.DrawWorld(painter, ui.World(), screen);
    EXPECT_EQ(painter.made, 0);
    EXPECT_EQ(painter.widths, (std::vector<int>{2, 4, 6}));
}

}  // namespace
