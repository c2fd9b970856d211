// Images: what they ask the painter to draw, and sprites loaded through the resolver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Texture.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Records texture draws and filled rectangles.
struct RecordingPainter : Painter {
    // Held by reference, so a sprite added after the painter was built, as SetUp does, is still
    // found when an Image asks for it by address.
    SpriteLibrary& sprites;
    // One DrawTexture call adds one entry here and one to `angles`, so the same index means the
    // same call as long as a test clears both lists together.
    std::vector<std::pair<Rect, Rect>> draws;  // source, screen
    std::vector<Rect> fills;
    std::vector<float> angles;
    explicit RecordingPainter(SpriteLibrary& s) : sprites(s) {}
    // The colour is dropped: these tests compare where something is drawn, not how it is tinted.
    void FillRect(const Rect& screen, Color) override { fills.push_back(screen); }
    // Neither the texture nor its pixels are looked at, so a sprite may claim a larger picture
    // than its texture really holds.
    void DrawTexture(const Texture&, const Rect& source, const Rect& screen, Color, const DrawOptions& o) override {
        draws.push_back({source, screen});
        angles.push_back(o.angle);
    }
    void DrawText(const std::string&, const TextStyle&, const Rect&, Color) override {}
    void SetClip(const std::optional<Rect>&) override {}
    std::shared_ptr<Sprite> SpriteAt(const std::string& address) override { return sprites.Get(address); }
};

// Gives the tests a canvas with one Image and a painter that records instead of drawing. The
// records pile up over frames, so a test that draws twice clears them in between.
class Images : public UiTest::UiFixture {
protected:
    // `sprites` belongs to the base fixture, which is constructed before this member, so the
    // reference is already good here.
    RecordingPainter painter{sprites};
    // Draws the canvas's one image "Canvas/Pic" and returns it.
    Image& DrawPic(const std::string& imageFields,
                   const std::string& rect = "{anchor: [0, 1], pivot: [0, 1], size: [400, 200]}") {
        // `imageFields` is pasted straight behind "type: Image", so it must be empty or begin with
        // ", ". The default rectangle hangs from the canvas's top-left corner and shows on screen
        // as {0, 0, 400, 200}.
        Load(UiTest::CanvasScene("      - {name: Pic, rect: " + rect + ", components: [{type: Image" + imageFields +
                                 "}]}\n"));
        // Runs one frame and lets its elements draw into the recorder. Nothing is cleared here, so
        // a second DrawPic in one test needs the old scene unloaded and the old records cleared
        // first.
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
    // Without a sprite the Image takes the FillRect path with its whole rectangle, and DrawTexture
    // is not called at all.
    EXPECT_EQ(painter.fills, (std::vector<Rect>{{0, 0, 400, 200}}));
    EXPECT_TRUE(painter.draws.empty());
}

TEST_F(Images, PreserveAspectFitsThePictureByThePivot) {
    DrawPic(", sprite: Art/Wide, preserveAspect: true", "{anchor: [0, 1], pivot: [0, 1], size: [200, 200]}");
    ASSERT_EQ(painter.draws.size(), 1u);
    // The smaller of 200/100 and 200/50 wins, so the picture is doubled to 200 x 100 and 100 units
    // of height are left over.
    EXPECT_EQ(painter.draws[0].second, (Rect{0, 0, 200, 100}));  // a top pivot keeps it at the top
    // The pivot shares out the spare room: of 100 spare units, a middle pivot leaves 50 above the
    // picture, hence y 50.
    EXPECT_EQ(Image::AspectFit({0, 0, 200, 200}, {100, 50}, {0.5f, 0.5f}), (Rect{0, 50, 200, 100}));
    // Here the height is the tight side: 100/100 gives scale 1, the picture stays 50 wide, and a
    // pivot of 1 in x pushes all 150 spare units to its left.
    EXPECT_EQ(Image::AspectFit({0, 0, 200, 100}, {50, 100}, {1, 0.5f}), (Rect{150, 0, 50, 100}));
}

TEST_F(Images, SlicedUsesTheSpriteBordersAndHorizontalFillCutsTheRight) {
    DrawPic(", sprite: Art/Wide, imageType: Sliced");
    // Borders on all four sides cut the sprite into three columns and three rows, which makes nine
    // draws.
    EXPECT_EQ(painter.draws.size(), 9u);
    painter.draws.clear();
    // The first canvas has to go before the next DrawPic, or two objects would answer to
    // "Canvas/Pic" and both would draw.
    runtime.Scenes().UnloadAll();
    DrawPic(", sprite: Art/Wide, imageType: Filled, fillAmount: 0.25");
    ASSERT_EQ(painter.draws.size(), 1u);
    // Source and screen are cut by the same share, 25 of 100 and 100 of 400, so the visible part
    // keeps its scale instead of the whole picture being squeezed.
    EXPECT_EQ(painter.draws[0], (std::pair<Rect, Rect>{{0, 0, 25, 50}, {0, 0, 100, 200}}));
}

// A progress bar drawn as a plain colour block shows only its filled share: a quarter from the
// left, a quarter from the bottom, nothing at zero.
TEST_F(Images, APlainFilledBlockCoversOnlyItsFilledShare) {
    struct Case {
        const char* fields;
        std::vector<Rect> fills;
    };
    // Without a method the fill runs from the left: 0.25 of 400 is 100 wide. Vertical from origin
    // 0 keeps the bottom 0.25 of 200, which is 50 high starting at y 150. The zero row expects no
    // FillRect call, not a rectangle of no width.
    const Case cases[] = {
        {", imageType: Filled, fillAmount: 0.25", {{0, 0, 100, 200}}},
        {", imageType: Filled, fillAmount: 0.25, fillMethod: Vertical, fillOrigin: 0", {{0, 150, 400, 50}}},
        {", imageType: Filled, fillAmount: 0", {}},
        {", imageType: Filled, fillAmount: 1", {{0, 0, 400, 200}}},
    };
    for (const auto& c : cases) {
        // Clearing the records and unloading the scene make the rows independent of each other and
        // of their order.
        painter.fills.clear();
        runtime.Scenes().UnloadAll();
        DrawPic(c.fields);
        EXPECT_EQ(painter.fills, c.fills) << c.fields;
    }
}

// A simple picture turns by its own and its parents' rotations (clockwise on screen for a
// negative sum); a sliced one stays level.
TEST_F(Images, ASimplePictureTurnsWithItsObjectAndParents) {
    DrawPic(", sprite: Art/Wide");
    // The starting point: one draw, level. The assert stops the test if the later angles would
    // have nothing sound to compare with.
    ASSERT_EQ(painter.angles, std::vector<float>{0});
    auto& canvas = Obj("Canvas");
    auto& pic = Obj("Canvas/Pic");
    // Turned on the live objects after loading, so the next frame must pick the rotations up
    // without a reload.
    canvas.GetTransform().localRotation = 10;
    pic.GetTransform().localRotation = 20;
    painter.draws.clear();
    painter.angles.clear();
    for (auto& e : ui.Frame().Elements()) e.graphic->Draw(painter, e);
    ASSERT_EQ(painter.angles.size(), 1u);
    // The object's 20 and the canvas's 10 add up to 30, and the painter gets the sum with its sign
    // turned.
    EXPECT_FLOAT_EQ(painter.angles[0], -30);
    EXPECT_EQ(painter.draws[0].second, (Rect{0, 0, 400, 200})) << "the rectangle stays where the layout put it";
    // The same component switches its type in place. The rotations of 10 and 20 still stand, so
    // the zeros below come from the slicing alone.
    pic.GetComponent<Image>()->imageType = ImageType::Sliced;
    painter.angles.clear();
    for (auto& e : ui.Frame().Elements()) e.graphic->Draw(painter, e);
    // One angle for each of the nine pieces. If the pieces were turned one by one about their own
    // middles, they would come apart.
    EXPECT_EQ(painter.angles, std::vector<float>(9, 0.0f));
}

TEST_F(Images, SpritesLoadFromTheResolvedFileOnceAndAtlasFramesShareTheTexture) {
    // A 4 x 2 PNG: left half red, right half blue.
    std::string path = UiTest::TempPath("ui_image");
    // Pixels are given row by row from the top as 0xRRGGBBAA, so 4 x 2 needs eight values.
    auto pixels = Texture::FromPixels(
        4, 2, {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF});
    // Written to a real file so that Get has to go through the resolver and decode it.
    ASSERT_EQ(IMG_SavePNG(pixels->Surface(), path.c_str()), 0);
    int resolved = 0;
    // Counts how often the library asks. An empty answer means that the address has no file, which
    // leads to the placeholder checked at the end.
    sprites.SetResolver([&](const std::string& address) {
        ++resolved;
        return address == "Art/Pair" ? path : std::string();
    });
    auto whole = sprites.Get("Art/Pair");
    ASSERT_TRUE(whole && !whole->IsPlaceholder());
    EXPECT_EQ(whole->Size(), (Vec2{4, 2}));
    // The last column of the last row lies in the blue half, so this catches swapped channels as
    // well as mirrored rows.
    EXPECT_EQ(whole->GetTexture()->PixelAt(3, 1), 0x0000FFFFu);
    // The same shared sprite comes back, and the count below shows that the resolver was not asked
    // a second time.
    EXPECT_EQ(sprites.Get("Art/Pair"), whole);
    EXPECT_EQ(resolved, 1);

    // The frame covers the right 2 x 2 half of the loaded picture. At 2 pixels to a world unit it
    // measures 1 x 1 in the world, and it holds the texture itself, not a copy.
    sprites.Add("Art/Pair#Blue", Sprite::Create(whole->GetTexture(), {2, 0, 2, 2}, {0.5f, 0}, 2));
    EXPECT_EQ(sprites.Get("Art/Pair#Blue")->GetTexture(), whole->GetTexture());
    EXPECT_EQ(sprites.Get("Art/Pair#Blue")->WorldSize(), (Vec2{1, 1}));

    // An unknown address still gives a sprite that can be drawn, and the library remembers it as
    // missing.
    EXPECT_TRUE(sprites.Get("Art/Nothing")->IsPlaceholder());
    EXPECT_TRUE(sprites.IsMissing("Art/Nothing"));
    std::remove(path.c_str());
}

TEST_F(Images, LibrariesOnOneDecodeCacheShareThePictureOfAFile) {
    std::string path = UiTest::TempPath("ui_image_shared");
    auto pixels = Texture::FromPixels(2, 1, {0xFF0000FF, 0x0000FFFF});
    ASSERT_EQ(IMG_SavePNG(pixels->Surface(), path.c_str()), 0);
    // Declared before the two libraries that point to it, so it is destroyed after them.
    DecodeCache decoded;
    // Whatever the address, the answer is the same file. "Art/A" and "Art/B" are thus two names
    // for one picture, and sharing has to go by path, not by address.
    auto resolver = [&](const std::string&) { return path; };
    SpriteLibrary first(resolver, &decoded), second(resolver, &decoded);
    auto texture = first.Get("Art/A")->GetTexture();
    EXPECT_EQ(second.Get("Art/B")->GetTexture(), texture);
    EXPECT_EQ(decoded.Decodes<Texture>(path), 1u);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// Writes a PNG of `width` x `height`, every pixel `rgba`.
void WritePng(const std::string& path, int width, int height, std::uint32_t rgba) {
    auto pixels = Texture::FromPixels(width, height, std::vector<std::uint32_t>(width * height, rgba));
    // A gtest ASSERT needs a function returning void. When it fails it leaves this helper, not the
    // test that called it.
    ASSERT_EQ(IMG_SavePNG(pixels->Surface(), path.c_str()), 0);
}

// Replaces whatever the file held before. Binary mode keeps the bytes exactly as given, line ends
// included.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A PNG's signature and IHDR chunk head with the given size, nothing after it.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
    // The length is passed because the literal holds zero bytes that would otherwise end it early:
    // 8 bytes of signature, 4 of chunk length (13) and 4 of chunk name make 16.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers are stored with the highest byte first, so a width of 4 becomes 00 00 00 04.
    // With both sizes the head is 24 bytes long.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
    return s;
}

}  // namespace

TEST(OpenedPictures, TakeTheirSizeFromTheHeaderAndDecodeOnFirstUseOnly) {
    const std::string path = UiTest::TempPath("ui_image_lazy");
    WritePng(path, 3, 2, 0x00FF00FF);
    std::string error;
    // Opening reads the size from the header and leaves the pixels in the file. Failure is a null
    // texture with the reason in `error`.
    auto texture = Texture::OpenPng(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_FALSE(texture->IsDecoded());

    // The first read of a pixel is what triggers the decoding.
    EXPECT_EQ(texture->PixelAt(2, 1), 0x00FF00FFu);
    EXPECT_TRUE(texture->IsDecoded());
    // Decoded once: the pixels stay although the file is gone now.
    std::remove(path.c_str());
    ASSERT_NE(texture->Surface(), nullptr);
    EXPECT_EQ(texture->PixelAt(0, 0), 0x00FF00FFu);
}

TEST(OpenedPictures, AnUpdateBeforeTheFirstDrawKeepsTheNewPixels) {
    const std::string path = UiTest::TempPath("ui_image_update");
    WritePng(path, 2, 1, 0xFF0000FF);
    std::string error;
    auto texture = Texture::OpenPng(path, error);
    ASSERT_NE(texture, nullptr) << error;
    // The new pixels arrive while the file is still undecoded. The first read afterwards must not
    // decode the file's red over them.
    texture->Update({0x0000FFFF, 0x0000FFFF});
    EXPECT_EQ(texture->PixelAt(1, 0), 0x0000FFFFu);
    EXPECT_EQ(texture->Version(), 2u);
    std::remove(path.c_str());
}

TEST(LaterPixels, ArePaintedOnceWhenFirstReadAndNotBefore) {
    auto texture = Texture::FromPixels(2, 1, {0xFF0000FF, 0xFF0000FF});
    ASSERT_NE(texture, nullptr);
    int paints = 0;
    // The function is kept, not run. The version rises at once all the same, since that is how a
    // renderer learns that its upload is out of date.
    texture->UpdateLater([&] {
        ++paints;
        return std::vector<std::uint32_t>{0x00FF00FF, 0x0000FF80};
    });
    EXPECT_EQ(texture->Version(), 2u) << "renderers upload the new version";
    EXPECT_FALSE(texture->IsDecoded());
    EXPECT_FALSE(texture->IsOpaqueIn({0, 0, 1, 1})) << "the old pixels say nothing of the new";
    EXPECT_EQ(paints, 0);
    // This first read runs the painting; the reads after it use the stored result, so the count
    // stays at 1.
    EXPECT_EQ(texture->PixelAt(1, 0), 0x0000FF80u);
    EXPECT_EQ(texture->PixelAt(0, 0), 0x00FF00FFu);
    // The rectangle covers the first pixel alone, whose alpha is FF. The second has alpha 80 and
    // would make the answer false.
    EXPECT_TRUE(texture->IsOpaqueIn({0, 0, 1, 1}));
    EXPECT_EQ(paints, 1);
    // Painting adds no version of its own, otherwise the renderer would upload the same pixels
    // twice.
    EXPECT_EQ(texture->Version(), 2u);
}

TEST(LaterPixels, AreReplacedUnpaintedByALaterUpdate) {
    auto texture = Texture::FromPixels(1, 1, {0xFF0000FF});
    int paints = 0;
    // Makes a painting that counts its runs. The colour is copied into it because it runs after
    // this call has returned; the counter is shared by reference.
    auto paint = [&](std::uint32_t colour) {
        return [&paints, colour] {
            ++paints;
            return std::vector<std::uint32_t>{colour};
        };
    };
    texture->UpdateLater(paint(0x00FF00FF));
    // Takes the place of the green painting, which nobody has read and which is therefore dropped
    // without running.
    texture->UpdateLater(paint(0x0000FFFF));
    EXPECT_EQ(texture->PixelAt(0, 0), 0x0000FFFFu);
    texture->UpdateLater(paint(0x00FF00FF));
    // Pixels given directly beat a painting still waiting, so the green one does not turn up at
    // the next read.
    texture->Update({0xFFFFFFFF});
    EXPECT_EQ(texture->PixelAt(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(paints, 1) << "only the pixels somebody read were painted";
    // A painting of the wrong size leaves the pixels as they were.
    texture->UpdateLater([] { return std::vector<std::uint32_t>{1, 2}; });
    EXPECT_EQ(texture->PixelAt(0, 0), 0xFFFFFFFFu);
    texture->UpdateLater(paint(0x00FF00FF));
    // Destroying drops the waiting painting too, and a read then gives 0.
    texture->Destroy();
    EXPECT_EQ(texture->PixelAt(0, 0), 0u);
    EXPECT_EQ(paints, 1) << "a destroyed texture paints nothing";
}

TEST(ReleasedPictures, AreDecodedAgainWhenReadAndStillTellTheirOpaquePixels) {
    const std::string path = UiTest::TempPath("ui_image_release");
    {
        // Two opaque pixels and a transparent one, so that the opacity checks below have both
        // answers to find.
        auto made = Texture::FromPixels(3, 1, {0xFF0000FF, 0x00FF00FF, 0x0000FF00});
        ASSERT_EQ(IMG_SavePNG(made->Surface(), path.c_str()), 0) << IMG_GetError();
    }
    std::string error;
    auto texture = Texture::OpenPng(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_FALSE(texture->ReleasePixels()) << "nothing decoded, nothing to free";
    // Asking for the surface decodes the file but does not count as a reader that needs the pixels
    // kept. That is why the release below succeeds here and fails after PixelAt.
    ASSERT_NE(texture->Surface(), nullptr);
    const auto version = texture->Version();
    EXPECT_TRUE(texture->ReleasePixels());
    EXPECT_FALSE(texture->IsDecoded());
    EXPECT_EQ(texture->Version(), version) << "the renderer's upload stays good";
    EXPECT_TRUE(texture->KnowsOpacity());
    // Covers the red and green pixels, both opaque. One step to the right takes in the blue one
    // with alpha 0, and the answer turns to false.
    EXPECT_TRUE(texture->IsOpaqueIn({0, 0, 2, 1}));
    EXPECT_FALSE(texture->IsOpaqueIn({1, 0, 2, 1}));
    EXPECT_FALSE(texture->IsDecoded()) << "the mask answers without decoding";

    EXPECT_EQ(texture->PixelAt(1, 0), 0x00FF00FFu) << "decoded again";
    EXPECT_FALSE(texture->ReleasePixels()) << "read on the CPU: its pixels stay";
    EXPECT_EQ(texture->PixelAt(0, 0), 0xFF0000FFu);
    std::remove(path.c_str());
}

// A reader that copied what it needed gives the pixels back: a picture the renderer holds is let
// go at once, one not uploaded yet at its upload; a later read decodes the same pixels again.
TEST(ReleasedPictures, AReaderDoneWithAPictureLetsItsPixelsGo) {
    const std::string path = UiTest::TempPath("ui_image_release_done");
    WritePng(path, 2, 1, 0xFF0000FF);
    std::string error;
    auto uploaded = Texture::OpenPng(path, error);
    ASSERT_NE(uploaded, nullptr) << error;
    ASSERT_NE(uploaded->Surface(), nullptr);
    // Surface followed by a release is what an upload does, so from here on the picture counts as
    // held by the renderer.
    ASSERT_TRUE(uploaded->ReleasePixels());
    EXPECT_EQ(uploaded->PixelAt(1, 0), 0xFF0000FFu) << "decoded again for the reader";
    // Withdraws the claim that PixelAt made on the pixels.
    uploaded->DoneReading();
    EXPECT_FALSE(uploaded->IsDecoded()) << "the renderer holds it: let go at once";
    EXPECT_TRUE(uploaded->IsOpaqueIn({0, 0, 2, 1}));
    EXPECT_EQ(uploaded->PixelAt(0, 0), 0xFF0000FFu);

    auto fresh = Texture::OpenPng(path, error);
    ASSERT_NE(fresh, nullptr) << error;
    EXPECT_EQ(fresh->PixelAt(0, 0), 0xFF0000FFu);
    fresh->DoneReading();
    EXPECT_TRUE(fresh->IsDecoded()) << "not uploaded yet: its upload needs the pixels";
    // After PixelAt alone this release would be refused, as in the test above; DoneReading is what
    // allows it.
    EXPECT_TRUE(fresh->ReleasePixels()) << "the reader no longer keeps them";

    // There is no file to decode these pixels from again, so letting them go would lose them.
    auto made = Texture::FromPixels(1, 1, {0x0000FFFF});
    EXPECT_EQ(made->PixelAt(0, 0), 0x0000FFFFu);
    made->DoneReading();
    EXPECT_TRUE(made->IsDecoded()) << "pixels made in code stay";
    std::remove(path.c_str());
}

TEST(ReleasedPictures, PixelsMadeInCodeAreNeverReleased) {
    const std::string path = UiTest::TempPath("ui_image_release_update");
    WritePng(path, 1, 1, 0xFF0000FF);
    std::string error;
    auto updated = Texture::OpenPng(path, error);
    ASSERT_NE(updated, nullptr) << error;
    // From here on the file no longer matches the picture, so its pixels can't be won back by
    // decoding.
    updated->Update({0x0000FFFF});
    EXPECT_FALSE(updated->ReleasePixels()) << "the file would give the old pixels back";
    auto made = Texture::FromPixels(1, 1, {0x0000FFFF});
    EXPECT_FALSE(made->ReleasePixels());
    auto painted = Texture::OpenPng(path, error);
    ASSERT_NE(painted->Surface(), nullptr);
    // The waiting painting replaces the file's pixels just as Update does, even though the file
    // was decoded before.
    painted->UpdateLater([] { return std::vector<std::uint32_t>{0x0000FFFF}; });
    EXPECT_FALSE(painted->ReleasePixels());
    // Both refused releases left the new pixels in place: blue, not the red still in the file.
    EXPECT_EQ(updated->PixelAt(0, 0), 0x0000FFFFu);
    EXPECT_EQ(painted->PixelAt(0, 0), 0x0000FFFFu);
    std::remove(path.c_str());
}

struct BrokenPicture {
    // Becomes part of the file name and of the test name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    std::string bytes;  // the file's content; empty: no file at all
    // A piece of the expected message, not the whole of it.
    const char* reason;
};

class BrokenPictures : public ::testing::TestWithParam<BrokenPicture> {};

TEST_P(BrokenPictures, AreRefusedWhenOpenedWithTheirReason) {
    // (The running test's name holds a '/', so the file is named after the row alone.)
    const std::string path =
        ::testing::TempDir() + "ui_image_broken_" + GetParam().name + "_" + std::to_string(::getpid()) + ".png";
    // Clears a leftover of an earlier run; the "missing" row writes no file and depends on there
    // being none.
    std::remove(path.c_str());
    if (!GetParam().bytes.empty()) WriteBytes(path, GetParam().bytes);
    std::string error;
    EXPECT_EQ(Texture::OpenPng(path, error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    std::remove(path.c_str());
}

// The first 20 bytes end right after the width, so the height is missing. 1u << 31 is 2147483648,
// one more than a signed 32-bit int and a PNG size can hold.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPictures,
    ::testing::Values(BrokenPicture{"missing", "", "cannot open"},
                      BrokenPicture{"text", "texture: MergeTiles.png\nframes: {}\n", "is not a PNG"},
                      BrokenPicture{"cut_short", PngHead(4, 4).substr(0, 20), "is not a PNG"},
                      BrokenPicture{"zero_wide", PngHead(0, 4), "unusable size 0x4"},
                      BrokenPicture{"huge", PngHead(4, 1u << 31), "unusable size"}),
    [](const ::testing::TestParamInfo<BrokenPicture>& row) { return std::string(row.param.name); });

TEST(OpenedPictures, AFileSpoiledAfterOpeningLogsOnceAndDrawsNothing) {
    TestSupport::LogCapture log;
    const std::string resized = UiTest::TempPath("ui_image_resized");
    const std::string spoiled = UiTest::TempPath("ui_image_spoiled");
    WritePng(resized, 4, 4, 0xFFFFFFFF);
    WritePng(spoiled, 4, 4, 0xFFFFFFFF);
    std::string error;
    auto a = Texture::OpenPng(resized, error);
    auto b = Texture::OpenPng(spoiled, error);
    ASSERT_TRUE(a && b) << error;
    WritePng(resized, 8, 4, 0xFFFFFFFF);                // frames cut for 4 x 4 would be wrong
    // The header still says 4 x 4, so this picture fails for its content and not for a changed
    // size.
    WriteBytes(spoiled, PngHead(4, 4) + "not pixels");  // the header alone

    for (const auto& texture : {a, b}) {
        // Surface tries to decode and fails, then PixelAt asks again. The failure has to be
        // remembered, or the two pictures would log four lines instead of two.
        EXPECT_EQ(texture->Surface(), nullptr);
        EXPECT_EQ(texture->PixelAt(1, 1), 0u);
        EXPECT_EQ(texture->Width(), 4) << "the size the frames were checked against";
    }
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "its size changed to 8x4 after it was opened as 4x4"));
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 2) << "one line each, however often drawn";
    std::remove(resized.c_str());
    std::remove(spoiled.c_str());
}
