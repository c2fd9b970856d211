// The small effects of templates: the pulse's swing, the rotation, the delayed close, the toggle
// links, and the gradient map's ramp texels and its recoloured sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "ui/AnimateRotate.h"
#include "ui/CanvasDelay.h"
#include "ui/DesaturatePixelsEffect.h"
#include "ui/GradientMapFilter.h"
#include "ui/ToggleAnimatorLink.h"
#include "ui/TogglePanels.h"
#include "ui/UIPulse.h"
#include "ui/UniversalToggleAnimator.h"

namespace {

using namespace Pebblefen;
using Engine::Color;

// Members are built in the order written: the runtime needs the clock, and the scene comes from
// the runtime.
class SmallEffects : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("UserInterface");
};

TEST_F(SmallEffects, ThePulseSwingsBetweenNineAndElevenTenthsWithAPeriodOfPi) {
    const double pi = std::numbers::pi;
    struct Sample {
        double time;
        float scale;
    };
    // The samples follow 1 + 0.1 × sin(2t): at π/4 the sine is 1 and the scale 1.1, at 3π/4 it is
    // -1 and the scale 0.9. The last one lies a full period after the first peak and must repeat
    // it.
    for (const Sample& s : {Sample{0, 1}, Sample{pi / 4, 1.1f}, Sample{pi / 2, 1}, Sample{3 * pi / 4, 0.9f},
                            Sample{pi, 1}, Sample{pi + pi / 4, 1.1f}})
        EXPECT_NEAR(Ui::UIPulse::ScaleAt(s.time, 2, 0.1f), s.scale, 1e-5f) << "at " << s.time;
    auto& heart = scene.CreateObject("Heart");
    heart.AddComponent<Ui::UIPulse>();
    // A single frame takes the time straight to the first peak. The component keeps its defaults,
    // so this also pins them to the speed and swing passed to ScaleAt above.
    runtime.RunFrame(pi / 4);
    EXPECT_NEAR(heart.GetTransform().localScale.x, 1.1f, 1e-4f);
    EXPECT_NEAR(heart.GetTransform().localScale.y, 1.1f, 1e-4f);
}

TEST_F(SmallEffects, RotationFollowsItsSpeedPerSecondWhileEnabled) {
    auto& wheel = scene.CreateObject("Wheel");
    auto& rotate = wheel.AddComponent<Ui::AnimateRotate>();
    rotate.RotationSpeed[2] = 90;
    // Ten frames of 0.05 s make half a second, and 90 degrees per second then gives 45.
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.05);
    EXPECT_NEAR(wheel.GetTransform().localRotation, 45, 1e-3f);
    rotate.RotationEnabled = false;
    // Had the rotation still been running, this second would have added another 90 degrees.
    runtime.RunFrame(1);
    EXPECT_NEAR(wheel.GetTransform().localRotation, 45, 1e-3f);
}

TEST_F(SmallEffects, TheDelayedCloseWaitsItsGameTimeOnce) {
    auto& outro = scene.CreateObject("Outro").AddComponent<Ui::CanvasDelay>();
    int done = 0;
    outro.OnDelayComplete.AddListener([&] { ++done; });
    // One frame before the click lets the component start, so that the delay is counted from the
    // click alone.
    runtime.RunFrame(0.1);
    outro.OnCloseButtonClicked();
    // These frames add up to 4.9 s, just short of the default delay. The two that follow reach 5.0
    // and 5.1 s; the second leaves room for rounding in the sum.
    for (int i = 0; i < 49; ++i) runtime.RunFrame(0.1);
    EXPECT_EQ(done, 0);
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    EXPECT_EQ(done, 1);
    // Far longer than the delay, so a close that repeated itself would raise the count to 2.
    runtime.RunFrame(10);
    EXPECT_EQ(done, 1);
}

TEST_F(SmallEffects, TogglePanelsShowOneOfTwoAndTell) {
    auto& root = scene.CreateObject("Tabs");
    auto& toggle = root.AddComponent<Engine::Toggle>();
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& panels = root.AddComponent<Ui::TogglePanels>();
    panels.panelA = a.SelfRef();
    panels.panelB = b.SelfRef();
    std::vector<bool> told;
    panels.OnTogglePanel.AddListener([&](bool on) { told.push_back(on); });
    // Written to the field before the first frame, so the panels find the toggle off when they
    // start.
    toggle.isOn = false;
    runtime.RunFrame(0.01);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // The panels follow at once, without a frame in between.
    toggle.SetIsOn(true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // The first entry is the report of the starting state during the frame above, the second comes
    // from the switch.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(SmallEffects, ToggleLinksDriveTheAnimatorAndALockedToggleCannotSwitch) {
    auto& item = scene.CreateObject("Item");
    auto& toggle = item.AddComponent<Engine::Toggle>();
    auto& animator = item.AddComponent<Engine::Animator>();
    auto& link = item.AddComponent<Ui::ToggleAnimatorLink>();
    auto& saver = item.AddComponent<Ui::UniversalToggleAnimator>();
    // The links read the toggle when they start, which takes a frame.
    runtime.RunFrame(0.01);
    EXPECT_TRUE(animator.GetBool("IsOn"));  // the toggle's state at the start
    toggle.SetIsOn(false);
    EXPECT_FALSE(animator.GetBool("IsOn"));
    // Two components listen to the same toggle: one mirrors its state in IsOn, the other sets a
    // trigger for each direction.
    EXPECT_TRUE(animator.IsTriggerSet("UnSave"));
    toggle.SetIsOn(true);
    EXPECT_TRUE(animator.IsTriggerSet("Save"));
    link.SetLocked(true);
    EXPECT_TRUE(animator.GetBool("IsLocked"));
    EXPECT_FALSE(toggle.interactable);
    (void)saver;
    // Without an animator the links do nothing.
    auto& bare = scene.CreateObject("Bare");
    auto& bareToggle = bare.AddComponent<Engine::Toggle>();
    auto& bareLink = bare.AddComponent<Ui::ToggleAnimatorLink>();
    runtime.RunFrame(0.01);
    bareLink.SetLocked(true);
    // Without an animator the lock stops before it reaches the toggle, which therefore stays
    // usable.
    EXPECT_TRUE(bareToggle.interactable);
}

// The ramp, texel by texel, with the default colours.
struct RampCase {
    int texel;
    Color expected;
};
const Color kShadow{0.05f, 0.08f, 0.35f, 0.6f}, kMid{0.25f, 0.15f, 0.55f, 0.45f}, kHigh{0.5f, 0.75f, 0.95f, 0.25f};
// Blends each channel in a straight line, alpha included: k = 0 gives a and k = 1 gives b.
Color Mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
// Texel i stands for t = i / 255. Below one half the ramp goes from shadow to mid by 2t, above it
// from mid to high by 2t - 1. Texels 127 and 128 lie on either side of the join, at 254/255 of the
// first half and 1/255 of the second, so neither is exactly the mid colour.
const RampCase kRamp[] = {
    {0, kShadow},
    {64, Mix(kShadow, kMid, 128.0f / 255)},
    {127, Mix(kShadow, kMid, 254.0f / 255)},
    {128, Mix(kMid, kHigh, 2 * 128.0f / 255 - 1)},
    {200, Mix(kMid, kHigh, 2 * 200.0f / 255 - 1)},
    {255, kHigh},
};
class RampTexels : public SmallEffects, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampTexels, AreTheExactGradient) {
    auto& object = scene.CreateObject("Map");
    auto& filter = object.AddComponent<Ui::GradientMapFilter>();
    // Baked with no sprite, library or frame, since the ramp depends on the colours alone.
    filter.BakeGradient();
    const Color got = filter.RampTexels()[static_cast<std::size_t>(GetParam().texel)];
    const Color want = GetParam().expected;
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}
// Names each case after its texel, such as Texel64, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(Texels, RampTexels, ::testing::ValuesIn(kRamp),
                         [](const auto& p) { return "Texel" + std::to_string(p.param.texel); });

TEST_F(SmallEffects, TheGradientMapRecoloursACopyOfTheSpriteKeepingItsAlpha) {
    auto sprites = std::make_shared<Engine::SpriteLibrary>();
    // Black, white and a see-through mid grey.
    auto texture = Engine::Texture::FromPixels(3, 1, {0x000000FFu, 0xFFFFFFFFu, 0x80808040u}, "Rock");
    sprites->Add("Art/Rock", Engine::Sprite::Whole(texture));
    auto& rock = scene.CreateObject("Rock");
    auto& renderer = rock.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = "Art/Rock";
    auto& filter = rock.AddComponent<Ui::GradientMapFilter>();
    // The library must be there before the first frame, in which the filter makes the copy and
    // switches the renderer to it.
    filter.Construct(Di::Optional<Engine::SpriteLibrary>(sprites));
    runtime.RunFrame(0.01);
    ASSERT_EQ(renderer.sprite, "Art/Rock#GradientMap");
    auto mapped = sprites->Find("Art/Rock#GradientMap");
    ASSERT_TRUE(mapped);
    const auto& ramp = filter.RampTexels();
    // Black has brightness 0 and reads texel 0. The bytes checked next are 0.05 × 0.6 × 255 =
    // 7.65, rounded to 08, then 12.24 to 0C and 53.55 to 36.
    EXPECT_EQ(mapped->GetTexture()->PixelAt(0, 0), Ui::GradientMapFilter::MapPixel(0x000000FFu, ramp));
    // Black takes 60 % of the shadow colour: (0.05, 0.08, 0.35) × 0.6.
    EXPECT_EQ(mapped->GetTexture()->PixelAt(0, 0), 0x080C36FFu);
    // Pixels are packed as RGBA with alpha in the lowest byte, so the mask picks out the alpha
    // that must survive the recolouring.
    EXPECT_EQ(mapped->GetTexture()->PixelAt(2, 0) & 0xFF, 0x40u);
    EXPECT_EQ(texture->PixelAt(1, 0), 0xFFFFFFFFu);  // the original is left as it was
    filter.BakeGradient();                           // again: from the original, not the copy
    // A second pass over the copy would start from 080C36 instead of black and give different
    // bytes.
    EXPECT_EQ(sprites->Find("Art/Rock#GradientMap")->GetTexture()->PixelAt(0, 0), 0x080C36FFu);
}

TEST_F(SmallEffects, DesaturationGreysTheWorldsSpritesWhileEnabledAndGivesThemBack) {
    auto sprites = std::make_shared<Engine::SpriteLibrary>();
    sprites->Add("Art/Tree", Engine::Sprite::Whole(Engine::Texture::FromPixels(2, 1, {0xFF0000FFu, 0x00FF0080u})));
    auto& tree = scene.CreateObject("Tree");
    auto& renderer = tree.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = "Art/Tree";
    auto& camera = scene.CreateObject("Camera");
    // The camera is off while the effect is added and given its library, so the effect is first
    // enabled with the library in place.
    camera.SetActive(false);
    camera.AddComponent<Ui::DesaturatePixelsEffect>().Construct(Di::Optional<Engine::SpriteLibrary>(sprites));
    camera.SetActive(true);
    runtime.RunFrame(0.01);
    ASSERT_EQ(renderer.sprite, "Art/Tree#Desaturated");
    const auto grey = sprites->Find("Art/Tree#Desaturated")->GetTexture();
    // The weight times 255 gives 54.2, or 36 in hexadecimal, in all three channels; for green
    // below it is 182.4, or B6.
    EXPECT_EQ(grey->PixelAt(0, 0), 0x363636FFu);  // red: 0.2126 of full brightness
    EXPECT_EQ(grey->PixelAt(1, 0), 0xB6B6B680u);  // green: 0.7152, its alpha kept
    camera.SetActive(false);
    // The sprite's own name is back as soon as the camera goes off, without a further frame.
    EXPECT_EQ(renderer.sprite, "Art/Tree");
}

}  // namespace
