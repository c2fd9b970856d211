// Headless drawing: what a screenshot of the off-screen frame shows, and the window events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "UiTestSupport.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Display.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteShading.h"
#include "platform/ui/Texture.h"

using namespace Engine;

namespace {

// Colours are packed as 0xRRGGBBAA, with red in the highest byte and alpha in the lowest.
constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBackground = 0x202020FF, kMagenta = 0xFF00FFFF, kSeeThroughGreen = 0x00FF0040;

// Red, green, blue and alpha differ by at most `tolerance` (scaling and blending round).
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    // The shifts are 8, 16 and 24, which pick blue, green and red; the lowest byte, alpha, is not
    // compared.
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Each test starts with a headless display over the fixture's runtime and ui. Tests that need
// another kind reset this one first and then build their own in its place.
class Render : public UiTest::UiFixture {
protected:
    std::unique_ptr<Display> display;
    std::shared_ptr<Texture> shot;

    // The base comes first because the display is built on the runtime and ui that the fixture
    // provides.
    void SetUp() override {
        UiFixture::SetUp();
        DisplayOptions o;
        o.headless = true;  // 540 x 960: canvas units are half pixels
        display = std::make_unique<Display>(runtime, ui, o);
    }
    // The reverse of SetUp: the display goes before the fixture is torn down. Resetting is
    // harmless when a skipped test has left it null.
    void TearDown() override {
        display.reset();
        UiFixture::TearDown();
    }
    // Runs a frame, takes a screenshot and reads it back.
    void Snap() {
        // The ASSERTs below leave only this helper, not the test that called it, so a failed
        // screenshot is followed by the caller's pixel checks. The temporary file is removed once
        // it has been read back.
        Frame();
        std::string path = UiTest::TempPath("ui_render"), error;
        ASSERT_TRUE(display->Screenshot(path, error)) << error;
        shot = Texture::LoadPng(path, error);
        ASSERT_TRUE(shot) << error;
        std::remove(path.c_str());
    }
    // Without a screenshot this gives 0 instead of following a null pointer, so the test goes on
    // to report failed colours and does not crash.
    std::uint32_t At(int x, int y) const { return shot ? shot->PixelAt(x, y) : 0; }
    // Pixels in a box that are far from `color`.
    int CountUnlike(Rect box, std::uint32_t color) const {
        // The box is half open: its right and bottom edges are not counted. The wide tolerance of
        // 40 keeps faint smoothing at the edges of glyphs from counting as a different colour.
        int n = 0;
        for (int y = int(box.y); y < int(box.y + box.h); ++y)
            for (int x = int(box.x); x < int(box.x + box.w); ++x) n += !Near(At(x, y), color, 40);
        return n;
    }
};

// The background equals kBackground, so bare spots can be compared with it. An orthographic size
// of 4.8 shows 9.6 world units over the height, which is 100 pixels per unit at 960.
const char* kCamera =
    "  - {name: Cam, tag: MainCamera, components: [{type: Camera, backgroundColor: '#202020', orthographicSize: 4.8}]}\n";

TEST_F(Render, ScreenshotShowsRectsGroupsMasksAndText) {
    EXPECT_EQ(display->Size(), (Vec2{540, 960}));
    Load(
        std::string(kCamera) +
        UiTest::CanvasScene(
            "      - {name: Bar, rect: {anchor: [0, 1], pivot: [0, 1], size: [1080, 200]}, components: [{type: Image, color: '#FF0000'}]}\n"
            "      - {name: Green, rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [0, -300]}, components: [{type: Image, color: '#00FF00'}]}\n"
            "      - name: Faded\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [400, -300]}\n"
            "        components: [{type: CanvasGroup, alpha: 0.5}, {type: Image, color: '#0000FF'}]\n"
            "      - name: Window\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [0, -700]}\n"
            "        components: [{type: RectMask2D}]\n"
            "        children:\n"
            "          - {name: Wide, rect: {anchor: [0, 1], pivot: [0, 1], size: [800, 200]}, components: [{type: Image, color: '#0000FF'}]}\n"
            "      - name: Panel\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [800, 200], pos: [0, -1100]}\n"
            "        components: [{type: Image}]\n"
            "        children:\n"
            "          - {name: Label, rect: {stretch: true}, components: [{type: Text, text: 'Hello', fontSize: 120, fontStyle: Bold, alignment: MiddleCenter}]}\n"));
    // Canvas units halve to pixels, and pos y counts up from the top. Faded, at (400, -300) and
    // 200 x 200, covers x 200..300 and y 150..250. Window covers x 0..100 and y 350..450, while
    // its child alone would reach x = 400.
    Snap();
    EXPECT_TRUE(Near(At(270, 10), kRed));
    EXPECT_TRUE(Near(At(50, 200), kGreen));
    // Half of each: red and green are 0x20 / 2 = 0x10, blue is (0xFF + 0x20) / 2, about 0x90.
    EXPECT_TRUE(Near(At(250, 200), 0x101090FF, 6)) << std::hex << At(250, 200);  // blue at half over #202020
    EXPECT_TRUE(Near(At(50, 400), kBlue));
    EXPECT_TRUE(Near(At(150, 400), kBackground)) << "the mask cuts the wide image";
    EXPECT_TRUE(Near(At(300, 10), kRed));
    EXPECT_TRUE(Near(At(500, 900), kBackground));
    // The text: dark pixels in the middle of the white panel, none near its edges.
    EXPECT_GT(CountUnlike({100, 560, 200, 60}, kWhite), 200);
    // The panel starts at y = 550 and x = 0, so this strip is its left edge, and centred text must
    // leave it plain white.
    EXPECT_EQ(CountUnlike({0, 550, 30, 100}, kWhite), 0);
}

// The fonts' library loads with the first text drawn: a display that draws none (a headless
// run without screenshots of text) never opens it. In a process of its own, as the other tests
// open it.
TEST_F(Render, TheFontsLibraryOpensWithTheFirstTextDrawn) {
    // This style starts the test program anew for the child, which runs only this test. A plain
    // fork would inherit a library that an earlier test in the same process had already opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 1 means the library was open before any text, 2
    // that it stayed closed or too little text was drawn, 0 success. std::_Exit ends it at once,
    // without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            Load(std::string(kCamera) +
                 UiTest::CanvasScene("      - {name: Bar, rect: {stretch: true}, components: [{type: Image}]}\n"));
            Snap();
            if (FontLibrary::IsLoaded()) std::_Exit(1);
            Load(std::string(kCamera) +
                 UiTest::CanvasScene("      - {name: Label, rect: {stretch: true}, components: [{type: Text, text: "
                                     "'Hello', fontSize: 120, alignment: MiddleCenter}]}\n"));
            Snap();
            std::_Exit(FontLibrary::IsLoaded() && CountUnlike({100, 400, 340, 160}, kBackground) > 100 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Render, MissingArtIsAMagentaCheckerAndLoggedOnce) {
    int errors = 0;
    // The filter on the sprite's name keeps unrelated errors out of the count. The counter is
    // declared before the hook, so it outlives it.
    auto hook = Log::Listen([&](const LogEntry& e) {
        if (e.level == LogLevel::Error && e.message.find("Missing/Art") != std::string::npos) ++errors;
    });
    Load(
        std::string(kCamera) +
        UiTest::CanvasScene(
            "      - {name: Icon, rect: {anchor: [0, 1], pivot: [0, 1], size: [320, 320]}, components: [{type: Image, sprite: Missing/Art}]}\n"));
    Snap();
    // The second frame draws the same missing sprite again, which is what shows that the error is
    // not logged per frame.
    Snap();
    EXPECT_EQ(errors, 1);
    // The three samples lie in neighbouring squares of the 160 pixel icon: the two on the diagonal
    // share magenta and the one beside them is black.
    EXPECT_TRUE(Near(At(5, 5), kMagenta));
    EXPECT_TRUE(Near(At(85, 5), 0x000000FF));
    EXPECT_TRUE(Near(At(85, 85), kMagenta));
}

TEST_F(Render, WorldSpritesDrawUnderTheUiInSortingOrder) {
    // 100 x 100 screen pixels per world unit on a 960 high frame with orthographic size 4.8.
    sprites.Add("Test/Red", Sprite::Whole(Texture::FromPixels(2, 2, {kRed, kRed, kRed, kRed}), 2));
    sprites.Add("Test/Green", Sprite::Whole(Texture::FromPixels(2, 2, {kGreen, kGreen, kGreen, kGreen}), 2));
    // Front is listed before Back on purpose for this check: drawn in scene order, red would cover
    // green, so only the sorting layers can give the expected picture.
    Load(
        std::string(kCamera) +
        "  - {name: Front, position: [0.25, 0], components: [{type: SpriteRenderer, sprite: Test/Green, sortingLayerName: Characters}]}\n"
        "  - {name: Back, components: [{type: SpriteRenderer, sprite: Test/Red, sortingLayerName: Board}]}\n" +
        UiTest::CanvasScene(
            "      - {name: Hud, rect: {anchor: [0, 1], pivot: [0, 1], size: [1080, 960]}, components: [{type: Image}]}\n"));
    Snap();
    // Red spans x 220..320 and green 245..345, both y 430..530; the HUD covers y 0..480.
    EXPECT_TRUE(Near(At(230, 500), kRed));
    EXPECT_TRUE(Near(At(300, 500), kGreen)) << "the higher sorting layer draws in front";
    EXPECT_TRUE(Near(At(340, 500), kGreen));
    EXPECT_TRUE(Near(At(210, 500), kBackground));
    EXPECT_TRUE(Near(At(230, 450), kWhite)) << "the UI draws over the world";
}

TEST_F(Render, TheKeptPictureOfTheStillWorldShowsTheSamePixelsAsDrawingItPieceByPiece) {
    // Ground tiles of two kinds (the sand's edges blend over the water), a half-clear cover over
    // the whole screen, a turned sprite and one on top that moves.
    const std::uint32_t edge = 0xE0C08080, clear = 0x3060C060;
    sprites.Add("Test/Water_15",
                Sprite::Create(Texture::FromPixels(2, 2, {kBlue, kBlue, kBlue, kBlue}), {0, 0, 2, 2}, {0.5f, 0.5f}, 2));
    sprites.Add("Test/Sand_15",
                Sprite::Create(Texture::FromPixels(2, 2, {edge, kRed, edge, kRed}), {0, 0, 2, 2}, {0.5f, 0.5f}, 2));
    // At 0.1 pixels per unit the 2 x 2 texture spans 20 world units, far more than the 5.4 x 9.6
    // the camera shows. Being half clear, it makes every pixel depend on what was blended beneath
    // it.
    sprites.Add("Test/Cover", Sprite::Whole(Texture::FromPixels(2, 2, {clear, clear, kSeeThroughGreen, clear}), 0.1f));
    sprites.Add("Test/Turned", Sprite::Whole(Texture::FromPixels(2, 2, {kGreen, edge, kWhite, kRed}), 2));
    sprites.Add("Test/Top", Sprite::Whole(Texture::FromPixels(2, 2, {kWhite, kWhite, kWhite, kWhite}), 2));
    Load(
        std::string(kCamera) +
        "  - name: Grid\n"
        "    position: [-3, -5]\n"
        "    components: [{type: TileGrid, cellSize: [1, 1]}]\n"
        "    children: [{name: Ground, components: [{type: Tilemap, atlas: Test, tiles: [\"~# Water_15\", \"# Sand_15\"], "
        "rows: [\"~~~~~~\", \"~###~~\", \"~####~\", \"~~##~~\", \"~~~~~~\", \"~~~~~~\", \"~~~~~~\", \"~~~~~~\", "
        "\"~~~~~~\", \"~~~~~~\"], sortingOrder: -10}]}]\n"
        "  - {name: Cover, components: [{type: SpriteRenderer, sprite: Test/Cover, sortingOrder: -5}]}\n"
        "  - {name: Turned, position: [0.3, 1.1], rotation: 20, components: [{type: SpriteRenderer, sprite: Test/Turned}]}\n"
        "  - {name: Top, position: [-1, -1], components: [{type: SpriteRenderer, sprite: Test/Top, sortingOrder: 5}]}\n");
    Snap();
    ASSERT_EQ(display->KeptWorldPieces(), 0u) << "the first frame draws every piece";
    // Snap puts a new texture into shot, so this second owner keeps the first picture for the
    // comparison.
    const std::shared_ptr<Texture> drawn = shot;
    // The picture is kept only after the world has been still for a number of drawn frames.
    // Headless frames are not drawn unless read, so Draw is called directly, with two frames to
    // spare.
    for (int i = 0; i < Engine::SpriteShading::kStillFrames + 2; ++i) display->Draw();
    Snap();
    ASSERT_GT(display->KeptWorldPieces(), 0u) << "the still world is laid from the kept picture";
    int differ = 0;
    // Compared exactly, without the tolerance of Near: switching to the kept picture must not
    // change a single pixel of the 540 x 960 frame.
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) differ += drawn->PixelAt(x, y) != shot->PixelAt(x, y);
    EXPECT_EQ(differ, 0) << "pixels that differ from the frame drawn piece by piece";

    // What moves is drawn where it now is, over the kept picture.
    Obj("Top").GetTransform().localPosition = {1.5f, -1};
    Snap();
    EXPECT_GT(display->KeptWorldPieces(), 0u);
    EXPECT_TRUE(Near(At(420, 580), kWhite)) << "the top sprite at its new place";
    EXPECT_TRUE(Near(drawn->PixelAt(170, 580), kWhite));
    // Here the wider tolerance makes the check stricter: the old spot must be clearly different
    // from white, not just slightly off.
    EXPECT_FALSE(Near(At(170, 580), kWhite, 40)) << "and gone from its old one";
}

TEST_F(Render, WithoutTheOffscreenDriverItDrawsOnASurfaceTheSameWay) {
    EXPECT_EQ(display->Backend(), "offscreen");
    display.reset();
    DisplayOptions o;
    o.headless = true;
    // A driver name that SDL doesn't know makes the off-screen start fail, which leads to the
    // surface backend.
    o.headlessDriver = "no-such-driver";
    o.width = 270;  // a quarter of the reference width
    o.height = 480;
    display = std::make_unique<Display>(runtime, ui, o);
    EXPECT_EQ(display->Backend(), "surface");
    Load(
        std::string(kCamera) +
        UiTest::CanvasScene(
            "      - {name: Bar, rect: {anchor: [0, 1], pivot: [0, 1], size: [1080, 200]}, components: [{type: Image, color: '#FF0000'}]}\n"));
    Snap();
    EXPECT_EQ(shot->Width(), 270);
    // The scale is 270 / 1080 = 0.25, so the bar of 200 units ends at y = 50; the samples lie 5
    // pixels to either side of that edge.
    EXPECT_TRUE(Near(At(100, 45), kRed));
    EXPECT_TRUE(Near(At(100, 55), kBackground));
}

TEST_F(Render, HeadlessFramesAreLaidOutAndHitButDrawnOnlyWhenRead) {
    Load(
        std::string(kCamera) +
        UiTest::CanvasScene(
            "      - {name: Go, rect: {size: [400, 400]}, components: [{type: Image, color: '#00FF00'}, {type: Button}]}\n"
            "      - {name: Hint, rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200]}, components: [{type: Image}]}\n"));
    int clicks = 0;
    (void)Obj("Canvas/Go").GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Frame advances the runtime and the layout, but without a screenshot the headless display has
    // nothing to draw for.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(display->DrawnFrames(), 0u) << "nobody read those frames";

    // Each frame is still laid out: what a frame changes is in the next layout, and hit testing
    // finds the button where it is.
    Obj("Canvas/Hint").SetActive(false);
    Frame();
    for (const auto& e : ui.Frame().Elements()) EXPECT_NE(e.object->Name(), "Hint");
    // The centre of the screen, in window pixels, inside the button's 200 x 200 pixel square. The
    // click is counted after one more frame, still with nothing drawn.
    ui.Input().Click({270, 480});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(display->DrawnFrames(), 0u);

    Snap();
    // Snap runs a frame and then takes the screenshot; headless, only the second of these draws,
    // so the count goes from 0 to 1.
    EXPECT_EQ(display->DrawnFrames(), 1u) << "a screenshot draws the frame it reads, once";
    EXPECT_TRUE(Near(At(270, 480), kGreen));
    EXPECT_TRUE(Near(At(20, 20), kBackground)) << "the hidden image is not drawn";
}

TEST_F(Render, AWindowDrawsEveryFrame) {
    // The headless display must be gone before a window is opened in its place.
    display.reset();
    // SDL's own software drawing, so that no GPU driver is loaded for the test.
    struct SoftwareOnly {
        // SDL reads these hints when the window and its renderer are created, so this object has
        // to exist before the Display. Its destructor also runs when the test returns early
        // through GTEST_SKIP, so the hints don't reach later tests.
        SoftwareOnly() {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        ~SoftwareOnly() {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
    } softwareOnly;
    DisplayOptions o;
    // Without this, each frame could wait for the screen's refresh.
    o.vsync = false;
    try {
        display = std::make_unique<Display>(runtime, ui, o);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    EXPECT_EQ(display->Backend(), "window");
    Load(std::string(kCamera) +
         UiTest::CanvasScene(
             "      - {name: Go, rect: {size: [400, 400]}, components: [{type: Image, color: '#00FF00'}]}\n"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(display->DrawnFrames(), 3u);
    Snap();
    // Three frames are already drawn. In a window the frame inside Snap is the fourth and the
    // screenshot draws the fifth, where a headless display would add only one.
    EXPECT_EQ(display->DrawnFrames(), 5u) << "the frame before the screenshot, then the screenshot's own";
    EXPECT_TRUE(Near(At(270, 480), kGreen));
}

TEST_F(Render, APreparedPictureIsUploadedAndLetGoInAWindowAndLeftAloneHeadless) {
    const std::string path = UiTest::TempPath("ui_render_prepared");
    {
        // The picture has to come from a file, because only then can its decoded pixels be dropped
        // and read again later. The block ends the life of the texture that made the file.
        auto made = Texture::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0x00FF00FF));
        ASSERT_EQ(IMG_SavePNG(made->Surface(), path.c_str()), 0) << IMG_GetError();
    }
    std::string error;
    // OpenPng, unlike the LoadPng used for screenshots, is expected to leave the pixels undecoded
    // until they are needed, and the check after the headless Prepare relies on that.
    auto picture = Texture::OpenPng(path, error);
    ASSERT_NE(picture, nullptr) << error;
    display->Prepare(*picture);
    EXPECT_FALSE(picture->IsDecoded()) << "headless, nothing is drawn until a screenshot";

    display.reset();
    struct SoftwareOnly {
        SoftwareOnly() {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        ~SoftwareOnly() {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
    } softwareOnly;
    DisplayOptions o;
    o.vsync = false;
    try {
        display = std::make_unique<Display>(runtime, ui, o);
    } catch (const std::runtime_error& e) {
        std::remove(path.c_str());
        GTEST_SKIP() << "no window here: " << e.what();
    }
    display->Prepare(*picture);
    EXPECT_FALSE(picture->IsDecoded()) << "uploaded, then its decoded pixels went";
    // This is asked after the pixels were dropped, so the answer has to come from something
    // remembered about the picture; the check after Snap confirms that nothing was decoded again
    // along the way.
    EXPECT_TRUE(picture->IsOpaqueIn({0, 0, 2, 2})) << "its opaque pixels are still known";
    ui.Sprites().Add("Test/Prepared", Sprite::Whole(picture));
    Load(std::string(kCamera) +
         UiTest::CanvasScene("      - {name: Pic, rect: {size: [400, 400]}, components: [{type: Image, sprite: "
                             "Test/Prepared}]}\n"));
    Snap();
    EXPECT_TRUE(Near(At(270, 480), kGreen)) << "drawn from the renderer's copy";
    EXPECT_FALSE(picture->IsDecoded()) << "without decoding it again";
    std::remove(path.c_str());
}

TEST_F(Render, APictureDrawnInAWindowLetsItsDecodedPixelsGoOnceUploaded) {
    const std::string path = UiTest::TempPath("ui_render_drawn");
    {
        auto made = Texture::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0x00FF00FF));
        ASSERT_EQ(IMG_SavePNG(made->Surface(), path.c_str()), 0) << IMG_GetError();
    }
    std::string error;
    auto picture = Texture::OpenPng(path, error);
    ASSERT_NE(picture, nullptr) << error;
    // The counterpart to the picture from the file: same colour and size, but built in memory. It
    // must keep its pixels after being drawn.
    auto made = Texture::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0x00FF00FF));
    display.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    DisplayOptions o;
    o.vsync = false;
    try {
        display = std::make_unique<Display>(runtime, ui, o);
    } catch (const std::runtime_error& e) {
        display.reset();
    }
    // The hints matter only while the display is being created, and an exception has been caught
    // by now, so this one place resets them on both paths, before the skip below can return.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!display) {
        std::remove(path.c_str());
        GTEST_SKIP() << "no window here";
    }
    ui.Sprites().Add("Test/Drawn", Sprite::Whole(picture));
    ui.Sprites().Add("Test/Made", Sprite::Whole(made));
    Load(std::string(kCamera) +
         UiTest::CanvasScene("      - {name: Made, rect: {size: [40, 40]}, components: [{type: Image, sprite: "
                             "Test/Made}]}\n"
                             "      - {name: Pic, rect: {size: [400, 400]}, components: [{type: Image, sprite: "
                             "Test/Drawn}]}\n"));
    Snap();
    EXPECT_TRUE(Near(At(270, 480), kGreen));
    EXPECT_FALSE(picture->IsDecoded()) << "the renderer's copy is drawn from";
    EXPECT_TRUE(made->IsDecoded()) << "pixels made in code have no file to come back from";
    // A second frame shows that the first upload is reused; had it been lost, the picture would be
    // decoded again and the next check would fail.
    Snap();
    EXPECT_TRUE(Near(At(270, 480), kGreen)) << "drawn again without decoding it";
    EXPECT_FALSE(picture->IsDecoded());
    // This read decodes the file again, so it has to come after the checks that the picture is not
    // decoded and before the file is removed.
    EXPECT_EQ(picture->PixelAt(1, 1), 0x00FF00FFu) << "read on the CPU, it is decoded again";
    std::remove(path.c_str());
}

TEST_F(Render, WindowEventsBecomeApplicationEvents) {
    // The surface backend runs without an SDL video driver, so pushed events would not arrive.
    if (display->Backend() == "surface") GTEST_SKIP() << "no event queue without a video driver";
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // SDL_PushEvent copies the event into its queue, so the same variable can be changed and
    // pushed again. The display takes the events up in the next frame.
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(runtime.Application().IsPaused());
    // Both events wait in the queue for the same frame. Restoring ends the pause and losing focus
    // does not bring it back: the two states are separate.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_FALSE(runtime.Application().IsPaused());
    EXPECT_FALSE(runtime.Application().IsFocused());

    // A phone's back button and Escape press the back key, a held key once.
    int backs = 0;
    ui.Back().Listen([&] { ++backs; });
    // Each key is pushed as a first press and then as a repeat, six events in all. The repeats and
    // the letter key don't count, which leaves 2.
    for (const SDL_Keycode key : {SDLK_AC_BACK, SDLK_ESCAPE, SDLK_a}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        SDL_PushEvent(&k);
        k.key.repeat = 1;
        SDL_PushEvent(&k);
    }
    Frame();
    EXPECT_EQ(backs, 2);

    bool quitHeard = false;
    // A quit event has two effects, both checked after one frame: the listener is called and the
    // runtime remembers that quitting was requested.
    runtime.Application().OnQuit([&] { quitHeard = true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(quitHeard);
    EXPECT_TRUE(runtime.QuitRequested());
}

}  // namespace
