// Images: what they ask the painter to draw, and sprites loaded through the resolver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Texture.h"

using namespace Engine;

namespace {

// Records texture draws and filled rectangles.
struct RecordingPainter : Painter {
    SpriteLibrary& sprites;
    std::vector<std::pair<Rect, Rect>> draws;  // source, screen
    std::vector<Rect> fills;
    explicit RecordingPainter(SpriteLibrary& s) : sprites(s) {}
    void FillRect(const Rect& screen, Color) override { fills.push_back(screen); }
    void DrawTexture(const Texture&, const Rect& source, const Rect& screen, Color, const DrawOptions&) override {
        draws.push_back({source, screen});
    }
    void DrawText(const std::string&, const TextStyle&, const Rect&, Color) override {}
    void SetClip(const std::optional<Rect>&) override {}
    std::shared_ptr<Sprite> SpriteAt(const std::string& address) override { return sprites.Get(address); }
};

class Images : public UiTest::UiFixture {
protected:
    RecordingPainter painter{sprites};
    // Draws the canvas's one image "Canvas/Pic" and returns it.
    Image& DrawPic(const std::string& imageFields,
                   const std::string& rect = "{anchor: [0, 1], pivot: [0, 1], size: [400, 200]}") {
        Load(UiTest::CanvasScene("      - {name: Pic, rect: " + rect + ", components: [{type: Image" + imageFields +
                                 "}]}\n"));
        for (auto& e : ui.Frame().Elements()) e.graphic->Draw(painter, e);
        return *Obj("Canvas/Pic").GetComponent<Image>();
    }
    void SetUp() override {
        UiFixture::SetUp();
        // A 100 x 50 picture.
        sprites.Add("Art/Wide", Sprite::Create(Texture::FromPixels(1, 1, {0xFFFFFFFF}), {0, 0, 100, 50}, {0.5f, 0.5f},
                                               100, {10, 10, 10, 10}));
    }
};

TEST_F(Images, NoSpriteIsAPlainRectangle) {
    DrawPic("");
    EXPECT_EQ(painter.fills, (std::vector<Rect>{{0, 0, 400, 200}}));
    EXPECT_TRUE(painter.draws.empty());
}

TEST_F(Images, PreserveAspectFitsThePictureByThePivot) {
    DrawPic(", sprite: Art/Wide, preserveAspect: true", "{anchor: [0, 1], pivot: [0, 1], size: [200, 200]}");
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(painter.draws[0].second, (Rect{0, 0, 200, 100}));  // a top pivot keeps it at the top
    EXPECT_EQ(Image::AspectFit({0, 0, 200, 200}, {100, 50}, {0.5f, 0.5f}), (Rect{0, 50, 200, 100}));
    EXPECT_EQ(Image::AspectFit({0, 0, 200, 100}, {50, 100}, {1, 0.5f}), (Rect{150, 0, 50, 100}));
}

TEST_F(Images, SlicedUsesTheSpriteBordersAndHorizontalFillCutsTheRight) {
    DrawPic(", sprite: Art/Wide, imageType: Sliced");
    EXPECT_EQ(painter.draws.size(), 9u);
    painter.draws.clear();
    runtime.Scenes().UnloadAll();
    DrawPic(", sprite: Art/Wide, imageType: Filled, fillAmount: 0.25");
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(painter.draws[0], (std::pair<Rect, Rect>{{0, 0, 25, 50}, {0, 0, 100, 200}}));
}

TEST_F(Images, SpritesLoadFromTheResolvedFileOnceAndAtlasFramesShareTheTexture) {
    // A 4 x 2 PNG: left half red, right half blue.
    std::string path = UiTest::TempPath("ui_image");
    auto pixels = Texture::FromPixels(
        4, 2, {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF});
    ASSERT_EQ(IMG_SavePNG(pixels->Surface(), path.c_str()), 0);
    int resolved = 0;
    sprites.SetResolver([&](const std::string& address) {
        ++resolved;
        return address == "Art/Pair" ? path : std::string();
    });
    auto whole = sprites.Get("Art/Pair");
    ASSERT_TRUE(whole && !whole->IsPlaceholder());
    EXPECT_EQ(whole->Size(), (Vec2{4, 2}));
    EXPECT_EQ(whole->GetTexture()->PixelAt(3, 1), 0x0000FFFFu);
    EXPECT_EQ(sprites.Get("Art/Pair"), whole);
    EXPECT_EQ(resolved, 1);

    sprites.Add("Art/Pair#Blue", Sprite::Create(whole->GetTexture(), {2, 0, 2, 2}, {0.5f, 0}, 2));
    EXPECT_EQ(sprites.Get("Art/Pair#Blue")->GetTexture(), whole->GetTexture());
    EXPECT_EQ(sprites.Get("Art/Pair#Blue")->WorldSize(), (Vec2{1, 1}));

    EXPECT_TRUE(sprites.Get("Art/Nothing")->IsPlaceholder());
    EXPECT_TRUE(sprites.IsMissing("Art/Nothing"));
    std::remove(path.c_str());
}

TEST_F(Images, LibrariesOnOneDecodeCacheShareThePictureOfAFile) {
    std::string path = UiTest::TempPath("ui_image_shared");
    auto pixels = Texture::FromPixels(2, 1, {0xFF0000FF, 0x0000FFFF});
    ASSERT_EQ(IMG_SavePNG(pixels->Surface(), path.c_str()), 0);
    DecodeCache decoded;
    auto resolver = [&](const std::string&) { return path; };
    SpriteLibrary first(resolver, &decoded), second(resolver, &decoded);
    auto texture = first.Get("Art/A")->GetTexture();
    EXPECT_EQ(second.Get("Art/B")->GetTexture(), texture);
    EXPECT_EQ(decoded.Decodes<Texture>(path), 1u);
    std::remove(path.c_str());
}

}  // namespace
