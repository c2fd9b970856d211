// The loading icon: one sprite whose picture is the sheet's frame for the time spent loading,
// turning only while something loads or a spin is held; the still icon without a usable sheet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/GameData.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteLibrary.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "ui/LoadingIconAnimator.h"

using namespace Pebblefen;
using Ui::LoadingIconAnimator;

namespace {

// A sheet of `columns` x `rows` cells of 8 x 8 pixels, cell i filled with the colour i + 1.
std::shared_ptr<Engine::Sprite> Sheet(int columns, int rows) {
    const int w = columns * 8, h = rows * 8;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint32_t>((y / 8) * columns + x / 8 + 1);
    return Engine::Sprite::Whole(Engine::Texture::FromPixels(w, h, px, "Sheet"));
}

class LoadingIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameData->StaticLoadingIcon = "Atlas/Ui/LoadingIcon";
        gameData->LoadingSpinnerSheet = "UI/Sheet";
        gameData->LoadingSpinnerColumns = 4;
        gameData->LoadingSpinnerFrameCount = 10;
        gameData->LoadingSpinnerFps = 8;
        sprites.Add("UI/Sheet", Sheet(4, 3));
        // The still icon: 32 pixels wide at 64 pixels per unit, so the 8-pixel frames come at 16.
        sprites.Add("Atlas/Ui/LoadingIcon",
                    Engine::Sprite::Create(Engine::Texture::FromPixels(32, 32, std::vector<std::uint32_t>(32 * 32)),
                                           {0, 0, 32, 32}, {0.5f, 0.5f}, 64));
    }
    // A frame of 1/16 s, then the animator's tick.
    void Frame() {
        runtime.RunFrame(0.0625);
        animator.Tick();
    }
    std::uint32_t ShownColour() const { return animator.FrameSprite()->GetTexture()->PixelAt(3, 3); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    LoadingIconAnimator animator{gameData, TestSupport::Lend(sprites), TestSupport::Lend(runtime)};
};

TEST_F(LoadingIconTest, TheGameDataIconIsTheOneAnimatedSpriteSizedLikeTheStillIcon) {
    animator.Initialize();
    ASSERT_TRUE(animator.IsAnimated());
    EXPECT_EQ(gameData->LoadingIcon(), LoadingIconAnimator::SpriteAddress);
    EXPECT_EQ(sprites.Find(LoadingIconAnimator::SpriteAddress), animator.FrameSprite());
    EXPECT_EQ(animator.FrameWidth(), 8);
    EXPECT_EQ(animator.FrameHeight(), 8) << "10 frames in 4 columns make 3 rows";
    EXPECT_FLOAT_EQ(animator.FrameSprite()->PixelsPerUnit(), 16);
    EXPECT_EQ(ShownColour(), 1u) << "frame 0 at first";
    animator.Dispose();
    EXPECT_EQ(gameData->LoadingIcon(), "Atlas/Ui/LoadingIcon");
    EXPECT_EQ(sprites.Find(LoadingIconAnimator::SpriteAddress), nullptr);
}

TEST_F(LoadingIconTest, ItTurnsOnlyWhileASpinIsHeldAndTakesFramesRowByRowFromTheTopLeft) {
    animator.Initialize();
    const auto texture = animator.FrameSprite()->GetTexture();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(animator.CurrentFrame(), 0) << "nothing loads: it stands still";
    {
        auto hold = animator.Spin();
        std::vector<int> frames;
        for (int i = 0; i < 12; ++i) {
            Frame();
            frames.push_back(animator.CurrentFrame());
        }
        // 8 frames a second at 1/16 s a frame: one new frame every second frame.
        EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}));
        EXPECT_EQ(animator.CurrentFrame(), 6);
    }
    Frame();
    Frame();
    EXPECT_EQ(animator.CurrentFrame(), 6) << "the hold is gone: it stops where it was";
    auto hold = animator.Spin();
    while (animator.CurrentFrame() != 5) Frame();
    EXPECT_EQ(ShownColour(), 6u) << "frame 5 is column 1 of the second row from the top";
    EXPECT_EQ(animator.FrameSprite()->GetTexture(), texture) << "no new texture after the start";
    hold.Release();
    hold.Release();
    EXPECT_EQ(animator.Pending(), 0) << "a hold lets go once";
}

// Legend: the sheet's address, its columns and frame count -> whether the icon animates.
struct SheetCase {
    const char* sheet;
    int columns;
    int frames;
    bool animated;
};

class UnusableSheetTest : public LoadingIconTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(UnusableSheetTest, WithoutAUsableSheetTheStillIconStays) {
    TestSupport::SetLogQuiet(true);
    gameData->LoadingSpinnerSheet = GetParam().sheet;
    gameData->LoadingSpinnerColumns = GetParam().columns;
    gameData->LoadingSpinnerFrameCount = GetParam().frames;
    animator.Initialize();
    TestSupport::SetLogQuiet(false);
    EXPECT_EQ(animator.IsAnimated(), GetParam().animated);
    EXPECT_EQ(gameData->LoadingIcon(),
              GetParam().animated ? LoadingIconAnimator::SpriteAddress : "Atlas/Ui/LoadingIcon");
}

INSTANTIATE_TEST_SUITE_P(Sheets, UnusableSheetTest,
                         ::testing::Values(SheetCase{"UI/Sheet", 4, 12, true}, SheetCase{"", 4, 10, false},
                                           SheetCase{"UI/Nowhere", 4, 10, false}, SheetCase{"UI/Sheet", 0, 10, false},
                                           SheetCase{"UI/Sheet", 4, 0, false}, SheetCase{"UI/Sheet", 64, 64, false}));

}  // namespace
